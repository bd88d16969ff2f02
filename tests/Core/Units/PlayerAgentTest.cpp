// The player's agent: masteries raise its damage, critical values, counter damage, healing,
// shield and resistance by their bought percentages; its items sound for the moment they
// activated at; its death sounds once.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Battle/Unit/PlayerAgent.h"
#include "Core/Units/UnitsTestSupport.h"

namespace {

using namespace unitstest;
using Vorlen::Core::PlayerAgent;

class PlayerAgentTest : public UnitsTest {
 protected:
  Spawned<PlayerAgent> SpawnPlayer(std::shared_ptr<Unit> unit, const VorlenDataAsset* data) {
    return SpawnAs<PlayerAgent>(std::move(unit), false, [&](PlayerAgent& agent) {
      agent._dataAsset = data;
      agent._playerDeathSound = "player_die";
      agent._audioController = &MakeAudio(agent.GetNode());
    });
  }
};

TEST_F(PlayerAgentTest, MasteriesRaiseWhatThePlayerDealsAndGains) {
  VorlenDataAsset& bought = Masteries({{MasteryType::IncreaseDamageRatio, 10},
                                       {MasteryType::IncreaseCriticalRatio, 5},
                                       {MasteryType::IncreaseCriticalDamage, 50},
                                       {MasteryType::IncreaseRestoreHpRatio, 20},
                                       {MasteryType::IncreaseProtectRatio, 50},
                                       // Another kind that must not leak into any of these.
                                       {MasteryType::IncreasePetAbility, 90}});
  struct Case {
    const char* Name;
    std::function<void(PlayerAgent&, UnitAgent& foe)> Act;
    // Read after the act: the player's HP, max HP, shield, resistance, and the foe's HP lost.
    int Hp, MaxHp, Shield, Resistance, FoeLost;
    const char* LastEffect;  // what the player's effect view showed last, or "" for nothing
  };
  const Case cases[] = {
      // 7 + 0.7 = 7.7 -> 8.
      {"damage", [](PlayerAgent& p, UnitAgent& f) { p.Attack(&f, DamageData("x", 7, 0.f, 2.f)); }, 50, 100, 0, 0, 8, ""},
      // 0.96 + 0.05 beats every roll; 10 -> 11, times 1.5 + 0.5.
      {"critical", [](PlayerAgent& p, UnitAgent& f) { p.Attack(&f, DamageData("x", 10, 0.96f, 1.5f)); }, 50, 100, 0, 0, 22, ""},
      // The foe's counter of 7 comes back raised to 8 (7.7 up).
      {"counter", [](PlayerAgent& p, UnitAgent& f) { p.IncreaseCounterDamage(7); EXPECT_EQ(p.GetCounterDamage(true), 8); EXPECT_EQ(p.GetCounterDamage(true), 0); },
       50, 100, 0, 0, 0, ""},
      {"heal", [](PlayerAgent& p, UnitAgent&) { EXPECT_EQ(p.RestoreHp(10), 12); }, 62, 100, 0, 0, 0, "2:12"},
      // An HP loss passed as a heal is not raised, and shows as damage.
      {"loss", [](PlayerAgent& p, UnitAgent&) { EXPECT_EQ(p.RestoreHp(-5), -5); }, 45, 100, 0, 0, 0, "0:-5"},
      {"nothing", [](PlayerAgent& p, UnitAgent&) { EXPECT_EQ(p.RestoreHp(0), 0); }, 50, 100, 0, 0, 0, "0:0"},
      // 5 -> 6: max HP 106, remaining HP up by 6 twice.
      {"max hp", [](PlayerAgent& p, UnitAgent&) { EXPECT_EQ(p.IncreaseHp(5), 6); }, 62, 106, 0, 0, 0, "3:6"},
      {"shield", [](PlayerAgent& p, UnitAgent&) { EXPECT_EQ(p.IncreaseShield(4), 6); }, 50, 100, 6, 0, 0, "7:6"},
      // 3 + 1.5 = 4.5 -> 5.
      {"resistance", [](PlayerAgent& p, UnitAgent&) { p.IncreaseDamageResistance(3); }, 50, 100, 0, 5, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto unit = MakeUnit(100);
    unit->IncreaseRemainHp(-50);
    Spawned<PlayerAgent> player = SpawnPlayer(unit, &bought);
    Fighter foe = Spawn(MakeUnit(100), true);
    c.Act(*player.TheAgent, *foe.Agent);
    EXPECT_EQ(unit->RemainHp(), c.Hp);
    EXPECT_EQ(unit->Hp, c.MaxHp);
    EXPECT_EQ(player.TheAgent->Shield(), c.Shield);
    EXPECT_EQ(player.TheAgent->DamageResistance, c.Resistance);
    EXPECT_EQ(100 - foe.TheUnit->RemainHp(), c.FoeLost);
    EXPECT_EQ(player.Views->Effects.empty() ? "" : player.Views->Effects.back(), std::string(c.LastEffect));
  }

  // Without the game data asset nothing is raised.
  Spawned<PlayerAgent> plain = SpawnPlayer(MakeUnit(100), nullptr);
  Fighter foe = Spawn(MakeUnit(100), true);
  plain.TheAgent->Attack(foe.Agent, DamageData("x", 7, 0.f, 2.f));
  EXPECT_EQ(plain.TheAgent->RestoreHp(10), 10);
  EXPECT_EQ(plain.TheAgent->IncreaseShield(4), 4);
  EXPECT_EQ(foe.TheUnit->RemainHp(), 93);
}

TEST_F(PlayerAgentTest, AnItemSoundsForTheMomentItActivatedAtOnly) {
  auto& shieldItem = items.Make("buckler");
  ItemDefinitions::AddProbe(shieldItem, "guard", Ready | End);
  shieldItem.ActivateSound.Add(Ready, "shield");  // none for End
  auto& dud = items.Make("dud");
  ItemDefinitions::AddProbe(dud, "dud", Ready, false);  // runs, activates nothing
  dud.ActivateSound.Add(Ready, "heal");
  auto& combo = items.Make("combo");
  ItemDefinitions::AddProbe(combo, "combo", Damaged);
  combo.ActivateSound.Add(Ready | Damaged, "throw");  // a key for two moments matches neither alone
  auto pack = OpenBackpack();
  Place(*pack, shieldItem, 0);
  Place(*pack, dud, 1);
  Place(*pack, combo, 2);
  Spawned<PlayerAgent> player = SpawnPlayer(MakeUnit(100, 0, 0, pack), nullptr);

  player.TheAgent->ProcessItemEvent(Ready);
  player.TheAgent->ProcessItemEvent(End);
  player.TheAgent->ProcessItemEvent(Damaged);
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"guard@buckler", "dud@dud", "guard@buckler", "combo@combo"}));
  EXPECT_EQ(Played(), std::vector<std::string>{"shield"});
}

TEST_F(PlayerAgentTest, ThePlayersDeathSoundsOnceThoughItsHpIsWrittenAgainBelowZero) {
  auto unit = MakeUnit(30);
  Spawned<PlayerAgent> player = SpawnPlayer(unit, nullptr);
  runtime.Step();
  player.TheAgent->OnDamaged(40, false, UnitType::Enemy);
  player.TheAgent->RestoreHp(-3);  // an HP loss while already fallen
  player.TheAgent->IncreaseRemainHpValue(2);
  EXPECT_EQ(unit->RemainHp(), -11);
  EXPECT_EQ(player.Views->Statuses, std::vector<UnitViewStatus>{UnitViewStatus::Dead});
  EXPECT_EQ(Played(), std::vector<std::string>{"player_die"});
  runtime.Step(121);
  EXPECT_FALSE(player.TheAgent->IsInitialized()) << "released 2 s after its death";
  EXPECT_EQ(Played().size(), 1u);
}

}  // namespace
