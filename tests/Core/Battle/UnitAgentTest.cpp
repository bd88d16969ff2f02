// Units and their agents: hits through resistance and shield, the thrown attack's order of
// resolution and what it does when one side is gone, healing and mana bounds, the death
// sequence, item runners by priority, and the factory's choice of template.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Battle/BattleTestSupport.h"
#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/PetUnit.h"
#include "Core/Battle/Unit/UnitAgentFactory.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "platform/core/Time.h"

namespace {

using namespace battletest;

// Puts units and their agents through hits, throws, heals and falls, and reads the outcome from
// three places: the unit's own numbers, the agent's battle state such as shield and counter
// damage, and what the recording views were told. An agent given a held launcher keeps its attack
// in flight until the test lands it; without one the attack resolves inside the call. The
// battle-end flag is shared by a test's agents, so setting it silences them together. Waits such
// as the death sequence advance by stepping the runtime, never by real time.
constexpr int Frames2s = 120;

// On a hit, before it lands: the unit gains 2 resistance.
class ResistOnHit : public MainAbility {
 public:
  ResistOnHit() : MainAbility(AbilityBehaviourType::BattleDamaged) {}
  // Adds no fields of its own, so the JSON in the thrown-hit test needs nothing beyond the type
  // name.
  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& event, AbilityBehaviourType, UnitType) override {
    // The cast is to a reference, so an event of another kind throws std::bad_cast instead of
    // quietly skipping the resistance.
    dynamic_cast<IBattleUnitEvent&>(event).IncreaseDamageResistance(2);
    return true;
  }
};

class UnitAgentTest : public BattleTest {
 protected:
  // Registration has to come before a test parses JSON that names the ability. The framework
  // builds a new fixture for each test, so the same name is registered again every time.
  UnitAgentTest() {
    platform::PolymorphicRegistry<MainAbility>::Global().Register<ResistOnHit>("TestResistOnHit");
    platform::PolymorphicRegistry<Ability>::Global().Register<ResistOnHit>("TestResistOnHit");
  }

  // The launcher sits on a child of the agent's node and the agent is handed its address. Throws
  // then wait in InFlight until the test calls Land or runs the arrival itself.
  HeldLauncher& GiveLauncher(UnitAgent& agent) {
    auto& launcher = agent.GetNode().CreateChild("Throws")->AddComponent<HeldLauncher>();
    agent._throwingWeaponEventPool = &launcher;
    return launcher;
  }
};

TEST_F(UnitAgentTest, AHitLosesTheResistanceThenComesOffTheShieldBeforeHp) {
  struct Case {
    const char* Name;
    int Shield, Resistance, Hit;
    int ShieldAfter, HpAfter;
    // Written as kind:amount. The amount is what remains after resistance but before the shield,
    // so it can exceed the hp lost.
    const char* Shown;
    // Counts a shield being used up. A unit that had no shield to lose reports 0, even though its
    // shield also ends at 0.
    int ShieldOffs;
  };
  // First row: 8 less 2 resistance is 6, the shield takes 5 of it and hp drops by 1 to 99. In the
  // second, 8 against 10 stops at 0 and does not turn into a heal.
  const Case cases[] = {
      {"through shield into hp", 5, 2, 8, 0, 99, "0:6", 1},
      {"all resisted", 0, 10, 8, 0, 100, "0:0", 0},
      {"no shield", 0, 0, 8, 0, 92, "0:8", 0},
      {"shield holds", 10, 0, 4, 6, 100, "0:4", 0},
      {"shield used up exactly", 5, 0, 5, 0, 100, "0:5", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Fighter f = Spawn(MakeUnit(100, c.Shield));
    runtime.Step();
    f.Agent->IncreaseDamageResistance(c.Resistance);
    f.Agent->OnDamaged(c.Hit, false, UnitType::Enemy);
    EXPECT_EQ(f.Agent->Shield(), c.ShieldAfter);
    EXPECT_EQ(f.TheUnit->RemainHp(), c.HpAfter);
    EXPECT_EQ(f.Agent->DamageResistance, 0) << "every processed hit resets the resistance";
    EXPECT_EQ(f.Views->Effects, std::vector<std::string>{c.Shown});
    EXPECT_EQ(f.Views->ShieldOffs, c.ShieldOffs);
  }
}

TEST_F(UnitAgentTest, AHitShowsItsKindAndIsIgnoredAfterTheBattleOrOnAFallenUnit) {
  Fighter f = Spawn(MakeUnit(10));
  f.Agent->OnDamaged(3, true, UnitType::Enemy);
  f.Agent->OnDamaged(2, false, UnitType::Pet);
  f.Agent->OnDamaged(1, true, UnitType::Pet);
  // For an enemy's hit the flag chooses kind 1 over kind 0; a pet's hit is kind 6 with the flag
  // after the slash. The three hits take 3, 2 and 1 from 10, leaving 4.
  EXPECT_EQ(f.Views->Effects, (std::vector<std::string>{"1:3", "6/0:2", "6/1:1"}));
  EXPECT_EQ(f.TheUnit->RemainHp(), 4);

  battleEnd.SetValue(true);
  f.Agent->IncreaseDamageResistance(1);
  f.Agent->OnDamaged(3, false, UnitType::Enemy);
  EXPECT_EQ(f.TheUnit->RemainHp(), 4);
  EXPECT_EQ(f.Agent->DamageResistance, 1) << "an ignored hit leaves the resistance waiting";
  battleEnd.SetValue(false);

  // 10 less the waiting 1 is 9, and 4 - 9 = -5: remaining hp is not clamped at zero.
  f.Agent->OnDamaged(10, false, UnitType::Enemy);
  EXPECT_EQ(f.TheUnit->RemainHp(), -5) << "the waiting resistance takes 1 off";
  // The unit is already below zero, so this hit is dropped; otherwise it would read -15.
  f.Agent->OnDamaged(10, false, UnitType::Enemy);
  EXPECT_EQ(f.TheUnit->RemainHp(), -5);
}

TEST_F(UnitAgentTest, AThrownHitLandsOnArrivalInItsOrder) {
  auto& sword = items.Make("sword");
  auto attackerPack = OpenBackpack();
  ::EquipItem& placed = Place(*attackerPack, sword, 0);
  auto& spikes = items.Make("spikes", 0.f);
  spikes.Abilities.push_back(platform::FromJson<std::unique_ptr<MainAbility>>(nlohmann::json::parse(R"({"type": "TestResistOnHit"})")));
  auto defenderPack = OpenBackpack();
  Place(*defenderPack, spikes, 0);

  Fighter attacker = Spawn(MakeUnit(50, 4), false);
  Fighter defender = Spawn(MakeUnit(50, 0, 0, defenderPack), true);
  // The attacker was spawned without a backpack, so the pack must be in place before
  // InitBattleItemEvent reads it.
  attacker.TheUnit->Backpack = attackerPack;
  attacker.Agent->InitBattleItemEvent();
  HeldLauncher& launcher = GiveLauncher(*attacker.Agent);
  std::vector<std::string> hits;
  attacker.Agent->RegisterCallbackHitEvent([&](const std::string& id, int damage) { hits.push_back(id + ":" + std::to_string(damage)); });
  defender.Agent->IncreaseCounterDamage(7);

  // A ratio of 0 rules out a critical, which keeps the roll at exactly 10 for the sums below.
  attacker.Agent->Attack(defender.Agent, DamageData(placed.EntityId, 10, 0.f, 2.f));
  ASSERT_EQ(launcher.InFlight.size(), 1u);
  EXPECT_EQ(launcher.InFlight[0].Target, &defender.Agent->GetNode());
  EXPECT_EQ(attacker.Views->Statuses, std::vector<UnitViewStatus>{UnitViewStatus::Attack});
  EXPECT_EQ(defender.TheUnit->RemainHp(), 50) << "nothing lands before the throw arrives";

  // The 10 rolled loses the 2 resistance gained on the way in, so the defender goes from 50 to 42.
  // The counter of 7 loses 4 to the attacker's shield and takes the other 3 from its 50 hp.
  launcher.Land();
  // The defender's on-hit resistance applies to this very hit; its counter goes through the
  // attacker's own shield; the listeners hear the rolled damage.
  EXPECT_EQ(defender.TheUnit->RemainHp(), 42);
  // A counter is spent by the hit it answers and does not carry over to the next.
  EXPECT_EQ(defender.Agent->CounterDamage, 0);
  EXPECT_EQ(attacker.Agent->Shield(), 0);
  EXPECT_EQ(attacker.TheUnit->RemainHp(), 47);
  EXPECT_EQ(hits, std::vector<std::string>{placed.EntityId + ":10"});
}

TEST_F(UnitAgentTest, ACriticalRollMultipliesAndRoundsUpWhenThrown) {
  struct Case {
    float Ratio;
    float Multiplier;
    int Damage;
    int Landed;
    UnitViewStatus Shown;
  };
  // A ratio of 1.1 lies above any chance of 1, so the critical is certain without fixing the
  // random seed. In the last row 7 * 1.5 = 10.5 is rounded up to 11.
  const Case cases[] = {
      {0.f, 2.f, 7, 7, UnitViewStatus::Attack},
      {1.1f, 2.f, 7, 14, UnitViewStatus::Critical},
      {1.1f, 1.5f, 7, 11, UnitViewStatus::Critical},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Multiplier);
    Fighter attacker = Spawn(MakeUnit(50));
    Fighter defender = Spawn(MakeUnit(50), true);
    // These attackers have no launcher, so the damage is already done when Attack returns.
    attacker.Agent->Attack(defender.Agent, DamageData("x", c.Damage, c.Ratio, c.Multiplier));
    EXPECT_EQ(defender.TheUnit->RemainHp(), 50 - c.Landed);
    EXPECT_EQ(attacker.Views->Statuses.back(), c.Shown);
  }
}

TEST_F(UnitAgentTest, AThrowLandsNowhereWhenEitherSideIsGoneAndNothingIsThrownAfterTheBattle) {
  for (bool destroyDefender : {true, false}) {
    SCOPED_TRACE(destroyDefender ? "defender destroyed" : "attacker destroyed");
    Fighter attacker = Spawn(MakeUnit(50));
    Fighter defender = Spawn(MakeUnit(50), true);
    HeldLauncher& launcher = GiveLauncher(*attacker.Agent);
    int heard = 0;
    attacker.Agent->RegisterCallbackHitEvent([&](const std::string&, int) { ++heard; });
    defender.Agent->IncreaseCounterDamage(5);
    attacker.Agent->Attack(defender.Agent, DamageData("x", 10, 0.f, 2.f));
    ASSERT_EQ(launcher.InFlight.size(), 1u);
    // Taken out before anything is destroyed, because the launcher hangs under the attacker's node
    // and cannot be relied on once that node goes.
    std::function<void()> arrival = std::move(launcher.InFlight[0].OnArrive);
    platform::Destroy(destroyDefender ? &defender.Agent->GetNode() : &attacker.Agent->GetNode());
    runtime.Step();
    arrival();
    EXPECT_EQ(heard, 0);
    // The counter of 5 must not strike either, so both units keep their 50. They are read through
    // the fighters' own pointers, which outlast the agents.
    EXPECT_EQ(attacker.TheUnit->RemainHp(), 50);
    EXPECT_EQ(defender.TheUnit->RemainHp(), 50);
  }

  Fighter attacker = Spawn(MakeUnit(50));
  Fighter defender = Spawn(MakeUnit(50), true);
  HeldLauncher& launcher = GiveLauncher(*attacker.Agent);
  // A null target is tried while the battle still runs and a real one after it has ended, so each
  // refusal has its own cause. Neither may throw or even show an attack status.
  attacker.Agent->Attack(nullptr, DamageData("x", 10, 0.f, 2.f));
  battleEnd.SetValue(true);
  attacker.Agent->Attack(defender.Agent, DamageData("x", 10, 0.f, 2.f));
  EXPECT_TRUE(launcher.InFlight.empty());
  EXPECT_TRUE(attacker.Views->Statuses.empty());
}

TEST_F(UnitAgentTest, HealingStopsAtMaximumHpWhileManaHasNoCeiling) {
  Fighter f = Spawn(MakeUnit(20, 0, 5));
  f.TheUnit->IncreaseRemainHp(-10);
  // The maximum grows by 5 and remaining hp by twice that: 10 + 10 = 20, still below the new 25.
  // The full unit below has room for only 5 and stops at 25.
  EXPECT_EQ(f.Agent->IncreaseHp(5), 5);
  EXPECT_EQ(f.TheUnit->RemainHp(), 20);
  EXPECT_EQ(f.TheUnit->Hp, 25);
  f.Agent->IncreaseHp(0);
  Fighter full = Spawn(MakeUnit(20));
  full.Agent->IncreaseHp(5);
  EXPECT_EQ(full.TheUnit->RemainHp(), 25);
  EXPECT_EQ(full.TheUnit->Hp, 25);
  EXPECT_EQ(full.Views->Effects, std::vector<std::string>{"3:5"});

  f.Views->Effects.clear();
  // The return value and the view carry the amount asked for, 100, though only 5 fits between 20
  // and 25.
  EXPECT_EQ(f.Agent->RestoreHp(100), 100);
  EXPECT_EQ(f.TheUnit->RemainHp(), 25);
  EXPECT_EQ(f.Agent->RestoreHp(-4), -4);
  EXPECT_EQ(f.TheUnit->RemainHp(), 21);
  // Held to the maximum as well: 21 + 50 ends at 25.
  f.Agent->IncreaseRemainHpValue(50);
  EXPECT_EQ(f.TheUnit->RemainHp(), 25);
  EXPECT_EQ(f.Views->Effects, (std::vector<std::string>{"2:100", "0:-4"})) << "a loss shows as damage; the plain gain shows nothing";

  f.Views->Effects.clear();
  EXPECT_TRUE(f.Agent->UseMana(5));
  // A cost above what remains is refused whole, with nothing deducted.
  EXPECT_FALSE(f.Agent->UseMana(1));
  EXPECT_EQ(f.TheUnit->RemainMana(), 0);
  f.Agent->RestoreMana(8);
  EXPECT_EQ(f.TheUnit->RemainMana(), 8);
  f.Agent->IncreaseBattleMana(2);
  // Battle mana started at the unit's 5 and gains 2; the same 2 also goes to remaining mana, 8 + 2
  // = 10.
  EXPECT_EQ(f.TheUnit->BattleMana, 7);
  EXPECT_EQ(f.TheUnit->RemainMana(), 10);
  EXPECT_EQ(f.Views->ManaDrawn, 10);
  // The gauge is scaled by battle mana, so the amount drawn can be larger than the scale.
  EXPECT_EQ(f.Views->ManaScale, 7);
  EXPECT_EQ(f.TheUnit->Mana(), 5) << "battle mana is not lasting mana";
  EXPECT_EQ(f.Agent->IncreaseShield(3), 3);
  f.Agent->IncreaseShield(4);
  EXPECT_EQ(f.Views->Effects, (std::vector<std::string>{"5:8", "4:2", "7:3", "7:7"})) << "the shield shows its new total";
}

TEST_F(UnitAgentTest, InitializeStartsTheBattleFreshWithoutTouchingRemainingMana) {
  auto unit = MakeUnit(30, 6, 5);
  unit->IncreaseRemainMana(-3);
  Fighter f = Spawn(unit);
  // Both callbacks fail the test if they ever run. The attack and the death at the end give each
  // one its chance to fire.
  f.Agent->RegisterCallbackHitEvent([](const std::string&, int) { FAIL() << "cleared by Initialize"; });
  f.Agent->CallbackUnitDeathEvent = [] { FAIL() << "cleared by Initialize"; };
  // Lifts the shield to 16, so the 6 read later can only come from the second Initialize.
  f.Agent->IncreaseShield(10);
  f.Agent->Initialize(unit, &battle);
  runtime.Step();
  EXPECT_EQ(f.Agent->Shield(), 6);
  EXPECT_EQ(unit->BattleMana, 5);
  EXPECT_EQ(unit->RemainMana(), 2);
  EXPECT_TRUE(f.Views->GaugeShown);
  EXPECT_EQ(f.Views->ShieldShown, 6);
  EXPECT_EQ(f.Views->ManaDrawn, 2);
  f.Agent->Attack(Spawn(MakeUnit(10), true).Agent, DamageData("x", 1, 0.f, 2.f));
  // 100 is more than the 6 shield and 30 hp together, so the unit surely falls; the frames after
  // it go just past the two-second wait.
  f.Agent->OnDamaged(100, false, UnitType::Enemy);
  runtime.Step(Frames2s + 1);
}

TEST_F(UnitAgentTest, AFallenUnitLeavesTheFieldTwoSecondsOfGameTimeLaterOnceEvenIfHealed) {
  Fighter f = Spawn(MakeUnit(10));
  int released = 0;
  f.Agent->CallbackUnitDeathEvent = [&] { ++released; };
  runtime.Step();
  f.Agent->OnDamaged(10, false, UnitType::Enemy);
  EXPECT_EQ(f.Views->Statuses, std::vector<UnitViewStatus>{UnitViewStatus::Dead});
  EXPECT_FALSE(f.Views->GaugeShown);
  EXPECT_FLOAT_EQ(f.Views->HpGauge, 0.f);

  // A heal does not stop the sequence, and falling again does not start a second one.
  f.Agent->RestoreHp(5);
  EXPECT_TRUE(f.Agent->IsAlive());
  {
    // The hold lasts to the end of this block. Its 300 frames would be 5 s, well over the wait, if
    // game time were running.
    platform::PauseHold hold;
    runtime.Step(300);
  }
  EXPECT_EQ(f.Agent->GetUnit(), f.TheUnit.get()) << "the wait runs on game time";
  f.Agent->OnDamaged(9, false, UnitType::Enemy);
  // Counted from the first fall, 110 frames stop short of the 120 and the next 12 carry it past.
  runtime.Step(Frames2s - 10);
  EXPECT_EQ(released, 0);
  runtime.Step(12);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(f.Agent->GetUnit(), nullptr);
  EXPECT_FALSE(f.Agent->GetNode().ActiveSelf());
  EXPECT_FALSE(f.Agent->IsAlive());
  EXPECT_EQ(f.Agent->Hp(), 0);
  // Both falls happened at the same game time, so a second sequence would end at about the same
  // moment as the first. The count still being 1 is what rules it out.
  runtime.Step(Frames2s * 2);
  EXPECT_EQ(released, 1);
  EXPECT_EQ(f.TheUnit->RemainHp(), -4) << "the unit outlives its agent";
}

TEST_F(UnitAgentTest, AnAgentDestroyedDuringItsDeathWaitIsLeftAlone) {
  Fighter f = Spawn(MakeUnit(10));
  int released = 0;
  f.Agent->CallbackUnitDeathEvent = [&] { ++released; };
  runtime.Step();
  f.Agent->OnDamaged(10, false, UnitType::Enemy);
  // The callback must stay silent although the frames below run beyond the time at which it was
  // due.
  platform::Destroy(&f.Agent->GetNode());
  runtime.Step(Frames2s + 5);
  EXPECT_EQ(released, 0);
}

TEST_F(UnitAgentTest, RunnersFireBySmallestPriorityAndPetItemsOnlyOnAPet) {
  auto& slow = items.Make("slow", 0.f, 0, 0, 30);
  ItemDefinitions::AddProbe(slow, "ready", Ready);
  auto& fast = items.Make("fast", 0.f, 0, 0, 1);
  ItemDefinitions::AddProbe(fast, "ready", Ready);
  // Priority 0 is the smallest of the three, so this runner would come first in the player's log
  // if it were not left out.
  auto& pet = items.Make("pet whistle", 0.f, 0, 0, 0, VorlenItemCategory::Pet);
  ItemDefinitions::AddProbe(pet, "ready", Ready);
  auto backpack = OpenBackpack();
  // The slow item takes the earlier slot, so firing in placement order would give the wrong log.
  Place(*backpack, slow, 0);
  Place(*backpack, fast, 1);
  Place(*backpack, pet, 2);
  Fighter player = Spawn(MakeUnit(10, 0, 0, backpack));
  ASSERT_EQ(player.Agent->ItemEvents.size(), 3u);
  player.Agent->ProcessItemEvent(Ready);
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"ready@fast", "ready@slow"}));

  Vorlen::GameAssets::PetData petData;
  petData.Hp = 40;
  // The front runner is the whistle's because the list is ordered by priority, 0 before 1 and 30.
  // The pet shares that runner with the player's agent.
  auto petUnit = std::make_shared<PetUnit>(petData, player.Agent->ItemEvents.front());
  Fighter petAgent = Spawn(petUnit);
  petAgent.Agent->ItemEvents = {petUnit->ItemEvent};
  ProbeLog().clear();
  petAgent.Agent->ProcessItemEvent(Ready);
  EXPECT_EQ(ProbeLog(), std::vector<std::string>{"ready@pet whistle"});

  ProbeLog().clear();
  player.Agent->OnDamaged(10, false, UnitType::Enemy);
  player.Agent->ProcessItemEvent(Ready);
  EXPECT_TRUE(ProbeLog().empty()) << "a fallen unit's items do nothing";
  EXPECT_EQ(player.Agent->GetBattleItemEvent("no such item"), nullptr);
}

TEST_F(UnitAgentTest, UnitsKeepTheirStatsAndBoundsAcrossBattles) {
  Unit unit(20, 3, 5, UnitRole::Attack, nullptr);
  EXPECT_EQ(unit.RemainHp(), 20);
  EXPECT_EQ(unit.RemainMana(), 5);
  // Battle mana stays 0 on a bare unit; it is filled when an agent is initialised with it.
  EXPECT_EQ(unit.BattleMana, 0);
  unit.IncreaseRemainHp(-25);
  EXPECT_EQ(unit.RemainHp(), -5) << "no lower bound";
  // The remaining hp rises by the same 10 as the maximum, even from below zero: -5 + 10 = 5.
  unit.IncreaseMaxHp(10);
  EXPECT_EQ(unit.Hp, 30);
  EXPECT_EQ(unit.RemainHp(), 5);
  unit.IncreaseMana(2);
  EXPECT_EQ(unit.Mana(), 7);
  EXPECT_EQ(unit.RemainMana(), 7);
  unit.IncreaseRemainMana(-7);
  // Refills to the lasting mana, which is 7 after the increase, not to the 5 the unit began with.
  unit.FullChargeMana();
  EXPECT_EQ(unit.RemainMana(), 7);
  EXPECT_EQ(unit.UnitType(), UnitType::Player);
}

TEST_F(UnitAgentTest, TheFactoryPicksATemplateBySideAndMonsterCategory) {
  platform::Node* factoryNode = platform::Node::Create("Factory");
  auto& factory = factoryNode->AddComponent<UnitAgentFactory>();
  std::vector<std::string> built;
  // The name is copied into the returned template because the argument is gone by the time the
  // factory calls it; the log is shared by reference.
  auto templateNamed = [&built](std::string name) {
    return [&built, name](platform::Node& node) {
      built.push_back(name);
      node.AddComponent<UnitAgent>();
    };
  };
  factory._playerUnitAgentTemplate = templateNamed("player");
  factory._petUnitAgentTemplate = templateNamed("pet");
  factory._monsterUnitAgentTemplate = templateNamed("normal");
  factory._monsterEliteUnitAgentTemplate = templateNamed("elite");
  // Runs but adds no agent, so the factory has to answer null even though a template was found.
  factory._monsterBossUnitAgentTemplate = [&built](platform::Node&) { built.push_back("boss without agent"); };

  MonsterDataAsset monster;
  monster.Hp = 70;
  monster.Shield = 2;
  monster.Mana = 3;
  monster.Role = UnitRole::Support;
  struct Case {
    MonsterCategory Category;
    bool Agent;
    const char* Built;
  };
  // The last two rows both give null but differ in the log: Boss ran its template, None has no
  // template to run.
  const Case cases[] = {{MonsterCategory::Normal, true, "normal"},
                        {MonsterCategory::Elite, true, "elite"},
                        {MonsterCategory::Boss, false, "boss without agent"},
                        {MonsterCategory::None, false, nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Category));
    built.clear();
    monster.Category = c.Category;
    EnemyUnit enemy(monster);
    EXPECT_EQ(enemy.UnitType(), UnitType::Enemy);
    EXPECT_EQ(enemy.Hp, 70);
    EXPECT_EQ(enemy.Shield, 2);
    EXPECT_EQ(enemy.Mana(), 3);
    EXPECT_EQ(enemy.Role, UnitRole::Support);
    UnitAgent* agent = factory.CreateUnitAgent(enemy);
    EXPECT_EQ(agent != nullptr, c.Agent);
    if (agent != nullptr) {
      // The factory leaves the new agent at the root; placing it under a parent is up to the
      // caller.
      EXPECT_EQ(agent->GetNode().Parent(), nullptr);
    }
    EXPECT_EQ(built, c.Built ? std::vector<std::string>{c.Built} : std::vector<std::string>{});
  }
  built.clear();
  EXPECT_NE(factory.CreateUnitAgent(Unit(10, 0, 0, UnitRole::Attack, nullptr)), nullptr);
  Vorlen::GameAssets::PetData petData;
  EXPECT_NE(factory.CreateUnitAgent(PetUnit(petData, nullptr)), nullptr);
  EXPECT_EQ(built, (std::vector<std::string>{"player", "pet"}));
  // Steps a frame with the agents built above, whose templates set no views and no battle-end
  // flag.
  runtime.Step();
}

}  // namespace
