// The chain kinds: what each effect changes on the unit, its own runner or the runner handed in,
// scaled by the count where it should be; the vampiric listener; bonus that grows between
// firings; heals on chain activations; and target activation that fires chain items at once
// and always ends, also when it is handed its own runner or two items activate each other.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Ability/KindsTestSupport.h"
#include "platform/util/Log.h"

namespace {

using namespace kindstest;

// Sends chain abilities through real item runners and reads what they leave behind. Records
// written as JSON become item definitions, which are placed in a backpack; the unit is spawned
// with that backpack, and only then are its runners looked up and fired with ProgressAbility.
// Results are read from the unit, the runners, the hub's recording view, or the probe log that the
// test abilities write to. That log is shared, so a test that fires more than once clears it in
// between. Items that attack get equal low and high damage wherever a test expects exact numbers.
constexpr auto Ready = AbilityBehaviourType::BattleReady;
constexpr auto Play = AbilityBehaviourType::BattlePlay;

class ChainKindsTest : public KindsTest {
 protected:
  // A chain ability record: kind, condition type, settings; every chain item passes its test.
  static std::string Chain(const std::string& kind, const std::string& conditionType, const std::string& settings = "") {
    // The settings bring no comma of their own, so one is put in front only when there are any; an
    // empty string then still gives valid JSON. No behaviourType is written, so each kind keeps
    // its own default moment.
    return R"({"type": ")" + kind + R"(", "chainConditionType": ")" + conditionType + "\"" + (settings.empty() ? "" : ", " + settings) +
           R"(, "chainCondition": {"type": "ChainAbilityConditionItemExist"}})";
  }

  // The hub on cell 0 looks at cells 1.. with its chain cells; one chain item lies on each.
  struct Board {
    // Hub.Who carries the agent that every runner of the board is fired with. The runner pointers
    // here own nothing: the agent's ItemEvents hold the runners, so the pointers are good only
    // while the agent lives, unless a test keeps a shared pointer itself.
    Armed Hub;
    std::vector<BattleItemEvent*> Chained;
  };
  // The hub must be placed first, because runners are found by placement order: equip item 0 is
  // the hub and item i + 1 is chained[i]. Three chained items give chain cells {1, 2, 3}. The
  // backpack is filled before the unit is spawned with it, and the runners are asked for after
  // that.
  Board Build(VorlenItemDataAsset& hub, const std::vector<VorlenItemDataAsset*>& chained, int hp = 100) {
    auto backpack = OpenBackpack();
    std::vector<int> chainCells;
    for (std::size_t i = 0; i < chained.size(); ++i) chainCells.push_back(static_cast<int>(i) + 1);
    Place(*backpack, hub, 0, chainCells);
    for (std::size_t i = 0; i < chained.size(); ++i) Place(*backpack, *chained[i], static_cast<int>(i) + 1);
    Fighter who = Spawn(MakeUnit(hp, UnitRole::Attack, 0, 0, backpack));
    // The view stays null here because ShowOn needs the runner that this line looks up; the next
    // line fills it in. Only the hub gets a recording view, so floating numbers shown by chain
    // items are not recorded.
    Board board{{who, who.Agent->GetBattleItemEvent(backpack->EquipItems().at(0)->EntityId), nullptr}, {}};
    board.Hub.View = &ShowOn(*board.Hub.Runner);
    for (std::size_t i = 0; i < chained.size(); ++i)
      board.Chained.push_back(who.Agent->GetBattleItemEvent(backpack->EquipItems().at(i + 1)->EntityId));
    return board;
  }

  // Uses only the runner and the agent, never the view, so an Armed put together by hand with a
  // null view can be fired too.
  static bool Fire(const Armed& armed, AbilityBehaviourType moment) {
    return armed.Runner->ProgressAbility(*armed.Who.Agent, moment, UnitType::Player);
  }

  // What differs from a fresh battle, as "who.value=number" in a fixed order.
  static std::string Changes(const Board& board, int startHp) {
    // Each part is written with a space after it, and the last space is cut off at the end.
    // Nothing changed gives an empty string, which is why pop_back is guarded: calling it on an
    // empty string is undefined.
    std::ostringstream out;
    const UnitAgent& agent = *board.Hub.Who.Agent;
    if (agent.Shield() != 0) out << "unit.shield=" << agent.Shield() << " ";
    if (agent.CounterDamage != 0) out << "unit.counter=" << agent.CounterDamage << " ";
    if (agent.DamageResistance != 0) out << "unit.resistance=" << agent.DamageResistance << " ";
    if (agent.RemainHp() != startHp) out << "unit.hp=" << agent.RemainHp() << " ";
    // Low damage is compared with the item's own definition, the other values with what a fresh
    // runner starts from: bonus 0, speed 1, critical 0, multiplier 2. The float comparisons are
    // exact, which works because the cases use steps such as 0.5 and 0.25 that binary floats hold
    // without error.
    auto runner = [&out](const char* name, const BattleItemEvent& r) {
      if (r.LowDamage != r.Item().ItemData->LowDamage) out << name << ".low=" << r.LowDamage << " ";
      if (r.BonusDamage != 0) out << name << ".bonus=" << r.BonusDamage << " ";
      if (r.AccelerationRatio != 1.f) out << name << ".speed=" << r.AccelerationRatio << " ";
      if (r.CriticalRatio != 0.f) out << name << ".critical=" << r.CriticalRatio << " ";
      if (r.CriticalDamageRatio != 2.f) out << name << ".multiplier=" << r.CriticalDamageRatio << " ";
    };
    runner("own", *board.Hub.Runner);
    // Three names, so a board passed to Changes may have at most three chain items; a fourth would
    // read past the end of the array.
    const char* names[] = {"c1", "c2", "c3"};
    for (std::size_t i = 0; i < board.Chained.size(); ++i) runner(names[i], *board.Chained[i]);
    for (const std::string& shown : board.Hub.View->Shown) out << "shown " << shown << " ";
    std::string text = out.str();
    if (!text.empty()) text.pop_back();
    return text;
  }
};

TEST_F(ChainKindsTest, EachEffectChangesItsOwnReceiverScaledByTheCountWhereItShould) {
  struct Case {
    std::string Json;
    const char* Changes;
  };
  // Each case starts at 50 of 100 hp with three chain items. Scaled by the count: resistance 1 + 2
  // x 3 = 7, hp 50 + 4 x 3 = 62, own speed 1 + 0.5 x 3 = 2.5. The target kinds ignore the count,
  // so under Count the own runner gets a single step: 1 + 0.5 = 1.5. The shield based on remaining
  // hp is not scaled either, and its limit is inclusive: a ratio of 0.5 passes 0.5 and fails 0.4.
  // A low of 5 is the item's default high damage.
  const Case cases[] = {
      // Count hands the own runner once, with the number of chain items (3).
      {Chain("ChainAbilityIncreaseShield", "Count", R"("increaseShield": 2)"), "unit.shield=6 shown IncreaseShield:6"},
      {Chain("ChainAbilityIncreaseCounterDamage", "Count", R"("counterDamage": 2)"), "unit.counter=6"},
      {Chain("ChainAbilityIncreaseDamageResistance", "Count", R"("baseResistance": 1, "chainResistance": 2)"), "unit.resistance=7"},
      {Chain("ChainAbilityRestoreHp", "Count", R"("restoreHp": 4)"), "unit.hp=62"},
      {Chain("ChainAbilityIncreaseItemAcceleration", "Count", R"("acceleration": 0.5)"), "own.speed=2.5"},
      {Chain("ChainAbilityIncreaseItemBonusDamage", "Count", R"("bonusDamage": 2)"), "own.bonus=6"},
      {Chain("ChainAbilityIncreaseTargetBonusDamage", "Count", R"("bonusDamage": 2)"), "own.bonus=2"},
      {Chain("ChainAbilityIncreaseTargetAcceleration", "Count", R"("acceleration": 0.5)"), "own.speed=1.5"},
      {Chain("ChainAbilityIncreaseShieldBasedOnRemainHp", "Count", R"("hpRemainRatio": 0.5, "increaseShield": 4)"),
       "unit.shield=4 shown IncreaseShield:4"},
      {Chain("ChainAbilityIncreaseShieldBasedOnRemainHp", "Count", R"("hpRemainRatio": 0.4, "increaseShield": 4)"), ""},
      {Chain("ChainAbilityAlwaysMaximumDamage", "Count"), "own.low=5"},
      // Each hands every chain item's runner, with 1.
      {Chain("ChainAbilityAlwaysMaximumDamage", "Each"), "c1.low=5 c2.low=5 c3.low=5"},
      {Chain("ChainAbilityIncreaseTargetBonusDamage", "Each", R"("bonusDamage": 2)"), "c1.bonus=2 c2.bonus=2 c3.bonus=2"},
      {Chain("ChainAbilityIncreaseTargetAcceleration", "Each", R"("acceleration": 0.5)"), "c1.speed=1.5 c2.speed=1.5 c3.speed=1.5"},
      {Chain("ChainAbilityIncreaseTargetCriticalDamage", "Each", R"("criticalDamageRatio": 0.5)"),
       "c1.multiplier=2.5 c2.multiplier=2.5 c3.multiplier=2.5"},
      {Chain("ChainAbilityIncreaseTargetCriticalRatio", "Each", R"("criticalRatio": 0.25)"),
       "c1.critical=0.25 c2.critical=0.25 c3.critical=0.25"},
      {Chain("ChainAbilityIncreaseItemAcceleration", "Each", R"("acceleration": 0.5)"), "own.speed=2.5"},
      {Chain("ChainAbilityIncreaseShield", "Each", R"("increaseShield": 2)"),
       "unit.shield=6 shown IncreaseShield:2 shown IncreaseShield:2 shown IncreaseShield:2"},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    const std::string tag = std::to_string(n++);
    VorlenItemDataAsset& hub = Item("hub" + tag, {}, c.Json);
    std::vector<VorlenItemDataAsset*> chained;
    for (int i = 0; i < 3; ++i) chained.push_back(&Item("blade" + tag + "_" + std::to_string(i), {}));
    Board board = Build(hub, chained);
    // Half the hp is taken away so that a heal has room to show and the remaining ratio is exactly
    // 0.5. Changes is therefore given 50 as the starting hp.
    board.Hub.Who.TheUnit->IncreaseRemainHp(-50);
    // The kinds do not all act at the same moment, so it is read back from the ability. The chain
    // ability is the last in the runner's list, and these hubs have no main ability.
    const AbilityBehaviourType moment = board.Hub.Runner->Abilities().back()->BehaviourType;
    board.Hub.Runner->ProgressAbility(*board.Hub.Who.Agent, moment, UnitType::Player);
    EXPECT_EQ(Changes(board, 50), c.Changes);
  }
}

TEST_F(ChainKindsTest, AVampiricWeaponHealsByItsShareOfTheChainItemsHitsOnly) {
  // Low and high are both 25, so every hit is exactly 25. The condition lets only the item tagged
  // Dagger through, which leaves the club as the chain item that must not heal.
  VorlenItemDataAsset& fang = Item("fang", {R"({"type": "AbilityAttack"})"},
                                   R"({"type": "ChainAbilityApplyVampiricWeapon", "chainConditionType": "Each", "vampiricRatio": 0.1,
                                       "chainCondition": {"type": "ChainAbilityConditionTag", "tag": "Dagger"}})",
                                   25, 25);
  VorlenItemDataAsset& dagger = Item("dagger", {R"({"type": "AbilityAttack"})"}, "", 25, 25);
  dagger.Tag = VorlenItemTag::Dagger;
  VorlenItemDataAsset& club = Item("club", {R"({"type": "AbilityAttack"})"}, "", 25, 25);
  Fighter target = Monster(1000);
  Board board = Build(fang, {&dagger, &club});
  Fighter& me = board.Hub.Who;
  me.TheUnit->IncreaseRemainHp(-50);

  // The firing at Ready is what attaches the listener; it has to come before the dagger's hit, or
  // that hit would heal nothing.
  EXPECT_TRUE(Fire(board.Hub, Ready));
  board.Chained[0]->ProgressAbility(*me.Agent, Play, UnitType::Player);
  EXPECT_EQ(me.TheUnit->RemainHp(), 53) << "0.1 x 25 = 2.5, rounded up";
  board.Chained[1]->ProgressAbility(*me.Agent, Play, UnitType::Player);
  Fire(board.Hub, Play);
  EXPECT_EQ(me.TheUnit->RemainHp(), 53) << "other items' hits heal nothing";
  EXPECT_EQ(target.TheUnit->RemainHp(), 1000 - 75);

  // Every firing of the chain ability adds one more listener.
  EXPECT_TRUE(Fire(board.Hub, Ready));
  board.Chained[0]->ProgressAbility(*me.Agent, Play, UnitType::Player);
  // Two listeners now hear the same hit and each rounds up by itself: 53 + 3 + 3 = 59. Rounding
  // the sum of 2.5 + 2.5 once would give 58.
  EXPECT_EQ(me.TheUnit->RemainHp(), 59);
}

TEST_F(ChainKindsTest, ItemBonusDamageGrowsAfterEachFiringsAttack) {
  // A fixed roll of 5 leaves the bonus as the only thing that can change a hit. With two gems each
  // firing adds 1 x 2 = 2, so the hits are 5, 5 + 2 and 5 + 4.
  VorlenItemDataAsset& rod = Item("rod", {R"({"type": "AbilityAttack"})"}, Chain("ChainAbilityIncreaseItemBonusDamage", "Count", R"("bonusDamage": 1)"),
                                  5, 5);
  Fighter target = Monster(1000);
  Board board = Build(rod, {&Item("gem1", {}), &Item("gem2", {})});
  std::vector<int> hits, bonus;
  for (int i = 0; i < 3; ++i) {
    const int before = target.TheUnit->RemainHp();
    Fire(board.Hub, Play);
    hits.push_back(before - target.TheUnit->RemainHp());
    bonus.push_back(board.Hub.Runner->BonusDamage);
  }
  // The chain ability runs after the item's attack: each hit carries the bonus from before it.
  EXPECT_EQ(hits, (std::vector<int>{5, 7, 9}));
  EXPECT_EQ(bonus, (std::vector<int>{2, 4, 6}));
}

TEST_F(ChainKindsTest, TargetActivationFiresChainItemsAtThisMomentWithoutTouchingTheirCooldown) {
  VorlenItemDataAsset& horn = Item("horn", {R"({"type": "TestProbeAbility", "tag": "horn"})"},
                                   R"({"type": "ChainAbilityTargetActivate", "behaviourType": ["BattleReady", "BattlePlay"],
                                       "chainConditionType": "Each", "chainCondition": {"type": "ChainAbilityConditionCategory", "category": "Weapon"}})");
  VorlenItemDataAsset& drum = Item("drum", {R"({"type": "TestProbeAbility", "tag": "drum-play"})",
                                           R"({"type": "TestProbeAbility", "tag": "drum-ready", "behaviourType": "BattleReady"})"});
  VorlenItemDataAsset& food = Item("bread", {R"({"type": "TestProbeAbility", "tag": "bread"})"}, "", 1, 1, VorlenItemCategory::Food);
  Board board = Build(horn, {&drum, &food});
  std::vector<AbilityBehaviourType> drumActivations;
  board.Chained[0]->OnActivatedItemCallback = [&](AbilityBehaviourType moment) { drumActivations.push_back(moment); };
  // A value set by hand, so that a reset of the cooldown by the forced firing would show in the
  // check below.
  board.Chained[0]->SetRemainTime(0.75f);

  EXPECT_TRUE(Fire(board.Hub, Play));
  // The horn's own ability runs before its chain ability, hence the order. The bread also lies
  // under a chain cell but is Food, so the Weapon condition keeps it out of the log.
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"horn@horn", "drum-play@drum"}));
  EXPECT_EQ(drumActivations, std::vector<AbilityBehaviourType>{Play});
  EXPECT_FLOAT_EQ(board.Chained[0]->RemainTime(), 0.75f) << "its own cooldown keeps running";

  ProbeLog().clear();
  // The horn's probe does not act at this moment, so the log holds the drum alone; the firing
  // still counts as successful.
  EXPECT_TRUE(Fire(board.Hub, Ready));
  EXPECT_EQ(ProbeLog(), std::vector<std::string>{"drum-ready@drum"}) << "the chain item fires at the chain ability's own moment";
}

TEST_F(ChainKindsTest, TargetActivationNeverFiresARunnerAgainFromInsideItsOwnFiring) {
  struct Case {
    const char* Name;
    const char* Rule;  // condition type and target type
    bool Mutual;       // the chain item activates the hub in turn
    std::vector<std::string> Log;
  };
  const Case cases[] = {
      {"count hands it its own runner", R"("chainConditionType": "Count")", false, {"hub@hub"}},
      {"and to self", R"("chainConditionType": "And", "chainTargetType": "Self")", false, {"hub@hub"}},
      {"none", R"("chainConditionType": "None")", false, {"hub@hub"}},
      {"each: the chain item once", R"("chainConditionType": "Each")", false, {"hub@hub", "peer@peer"}},
      {"and to targets", R"("chainConditionType": "And", "chainTargetType": "Target")", false, {"hub@hub", "peer@peer"}},
      {"two items that activate each other", R"("chainConditionType": "Each")", true, {"hub@hub", "peer@peer"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    ProbeLog().clear();
    // The same record serves both items in the mutual case. There the hub fires and activates the
    // peer, the peer fires and points back at the hub, and the chain ends because the hub is still
    // in its own firing: the log is hub, then peer. Without that stop the two would call each
    // other forever.
    const std::string chain = std::string(R"({"type": "ChainAbilityTargetActivate", )") + c.Rule + "}";
    VorlenItemDataAsset& hub = Item("hub", {R"({"type": "TestProbeAbility", "tag": "hub"})"}, chain);
    VorlenItemDataAsset& peer = Item("peer", {R"({"type": "TestProbeAbility", "tag": "peer"})"}, c.Mutual ? chain : "");
    auto backpack = OpenBackpack();
    Place(*backpack, hub, 0, {1});
    // The board is laid out by hand because Build gives chain cells to the hub only, while the
    // mutual case needs the peer to look back at cell 0.
    Place(*backpack, peer, 1, c.Mutual ? std::vector<int>{0} : std::vector<int>{});
    Fighter who = Spawn(MakeUnit(100, UnitRole::Attack, 0, 0, backpack));
    BattleItemEvent& runner = *who.Agent->GetBattleItemEvent(backpack->EquipItems().at(0)->EntityId);

    EXPECT_TRUE(runner.ProgressAbility(*who.Agent, Play, UnitType::Player));
    EXPECT_EQ(ProbeLog(), c.Log);
    // And it is not stuck: the next firing goes the same way.
    ProbeLog().clear();
    runner.ProgressAbility(*who.Agent, Play, UnitType::Player);
    EXPECT_EQ(ProbeLog(), c.Log);
  }
}

TEST_F(ChainKindsTest, HealOnChainActivationHealsForEveryActivationAtTheTargetMomentsOnly) {
  VorlenItemDataAsset& totem = Item("totem", {}, R"({"type": "ChainAbilityRestoreHpTargetActivate", "restoreHp": 4,
      "chainConditionType": "Each", "chainCondition": {"type": "ChainAbilityConditionCategory", "category": "Food"}})");
  VorlenItemDataAsset& sword = Item("sword", {R"({"type": "TestProbeAbility", "tag": "swing"})",
                                              R"({"type": "TestProbeAbility", "tag": "parry", "behaviourType": "BattleDamaged"})"});
  VorlenItemDataAsset& dud = Item("dud", {R"({"type": "TestProbeAbility", "tag": "dud", "result": false})"});
  Board board = Build(totem, {&sword, &dud}, 100);
  Fighter& me = board.Hub.Who;
  me.TheUnit->IncreaseRemainHp(-50);
  int swordFeedback = 0;
  // Set before the totem fires, because the totem's ability hooks into this same callback and
  // keeps the one it finds. Assigning it afterwards would replace the heal.
  board.Chained[0]->OnActivatedItemCallback = [&](AbilityBehaviourType) { ++swordFeedback; };

  // The condition type and chain condition play no part: a weapon is no food, yet it heals.
  EXPECT_TRUE(Fire(board.Hub, Ready));
  Fire(Armed{me, board.Chained[0], nullptr}, Play);
  // One activation heals a flat 4, so 50 becomes 54, although two chain items lie on the board.
  EXPECT_EQ(me.TheUnit->RemainHp(), 54);
  EXPECT_EQ(swordFeedback, 1) << "the callback there was still runs";
  Fire(Armed{me, board.Chained[0], nullptr}, AbilityBehaviourType::BattleDamaged);
  EXPECT_EQ(me.TheUnit->RemainHp(), 54) << "not a target moment";
  Fire(Armed{me, board.Chained[1], nullptr}, Play);
  EXPECT_EQ(me.TheUnit->RemainHp(), 54) << "a firing that activated nothing heals nothing";

  // Without chain items it still counts as activated.
  Board alone = Build(Item("totem2", {}, R"({"type": "ChainAbilityRestoreHpTargetActivate"})"), {});
  EXPECT_TRUE(Fire(alone.Hub, Ready));
}

TEST_F(ChainKindsTest, AHealOnChainActivationOutlivingItsAgentTouchesNothing) {
  VorlenItemDataAsset& totem = Item("totem", {}, R"({"type": "ChainAbilityRestoreHpTargetActivate", "restoreHp": 4})");
  Board board = Build(totem, {&Item("sword", {R"({"type": "TestProbeAbility"})"})});
  EXPECT_TRUE(Fire(board.Hub, Ready));
  // A runner kept alive past its agent (a pet's item is shared): its heal finds the agent gone.
  std::shared_ptr<BattleItemEvent> kept = board.Hub.Who.Agent->ItemEvents.at(1);
  ASSERT_EQ(kept.get(), board.Chained[0]);
  // From here on the agent must not be used through the board. The step lets the destruction take
  // effect before the callback is called.
  platform::Destroy(&board.Hub.Who.Agent->GetNode());
  runtime.Step();
  ASSERT_TRUE(kept->OnActivatedItemCallback);
  // Nothing is checked afterwards: the test passes if the call returns without reaching for the
  // destroyed agent.
  kept->OnActivatedItemCallback(Play);
}

TEST_F(ChainKindsTest, AMissingRunnerIsLeftAloneAndTheAccelerationKindLogsIt) {
  // These kinds act on the runner they are handed, so they are the ones that can meet a missing
  // one.
  const char* kinds[] = {"ChainAbilityAlwaysMaximumDamage",        "ChainAbilityApplyVampiricWeapon",
                         "ChainAbilityIncreaseTargetAcceleration",  "ChainAbilityIncreaseTargetBonusDamage",
                         "ChainAbilityIncreaseTargetCriticalDamage", "ChainAbilityIncreaseTargetCriticalRatio",
                         "ChainAbilityTargetActivate"};
  // The chain item lies in another backpack, so the acting unit has no runner for it.
  auto elsewhere = OpenBackpack();
  ::EquipItem& stranger = Place(*elsewhere, Item("stranger", {R"({"type": "TestProbeAbility"})"}), 0);
  Fighter me = Spawn(MakeUnit(100));
  for (const char* kind : kinds) {
    SCOPED_TRACE(kind);
    // A new capture for every kind, so that an error logged by one is not counted for the next.
    platform::LogCapture log;
    VorlenItemDataAsset& hub = Item(std::string("hub-") + kind, {}, Chain(kind, "Each"));
    auto backpack = OpenBackpack();
    // The runner is built by hand to give it a chain item the acting unit does not carry. It
    // refers to an item in the backpack, which is declared first and so outlives it.
    BattleItemEvent runner(Place(*backpack, hub, 0), {&stranger});
    EXPECT_TRUE(runner.ProgressAbility(*me.Agent, runner.Abilities().back()->BehaviourType, UnitType::Player));
    EXPECT_TRUE(ProbeLog().empty());
    const bool logs = std::string(kind) == "ChainAbilityIncreaseTargetAcceleration";
    EXPECT_EQ(log.Contains(platform::LogLevel::Error, "targetItemEvent is null"), logs);
  }

  // A template record has no runner of its own.
  platform::LogCapture log;
  auto accelerate = Read<ChainAbility>(Chain("ChainAbilityIncreaseTargetAcceleration", "Each", R"("acceleration": 1)"));
  auto backpack = OpenBackpack();
  BattleItemEvent target(Place(*backpack, Item("target", {}), 0), {});
  // The target is a real runner this time, so the missing one is the ability's own. An
  // acceleration of 1 would have raised the speed to 2; staying at 1 shows that the kind stops
  // before changing the target.
  accelerate->OnChainAbilityEvent(*me.Agent, &target, 1);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "ItemEvent is null"));
  EXPECT_FLOAT_EQ(target.AccelerationRatio, 1.f);
}

}  // namespace
