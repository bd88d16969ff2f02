// Abilities as runners fire them: the moment and the condition gate the work, a mana condition
// pays when met and shows the item's notice when not, a runner executes every copy of its own,
// and a chain ability counts the items under its chain cells as its condition type says.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Ability/ChainAbilityCondition.h"
#include "Core/Battle/BattleTestSupport.h"
#include "platform/assets/Record.h"

namespace {

using namespace battletest;

// Floating numbers an item shows, as "<kind number>:<value>".
class RecordingItemView : public platform::Component, public IBattleItemView {
 public:
  // Entries stay in call order and the vector is compared whole, so a notice shown twice fails the
  // test just as a missing one does.
  std::vector<std::string> Shown;
  void ShowFloatingEffect(int value, BackpackItemEffectType type) override {
    Shown.push_back(std::to_string(static_cast<int>(type)) + ":" + std::to_string(value));
  }
  void Refresh(float) override {}
  void SetFillAmount(float) override {}
  void ShowUseItemEffect(AbilityBehaviourType) override {}
};

// The "type" key in the JSON picks the concrete record, while Base only says which family it is
// read as. The caller gets sole ownership and can move the result into an item's definition.
template <class Base>
std::unique_ptr<Base> Read(const std::string& json) {
  return platform::FromJson<std::unique_ptr<Base>>(nlohmann::json::parse(json));
}

class AbilityFrameworkTest : public BattleTest {};

TEST_F(AbilityFrameworkTest, AnAbilityRunsOnlyAtMomentsItSharesABitWith) {
  struct Case {
    AbilityBehaviourType Own;
    AbilityBehaviourType Asked;
    bool Runs;
  };
  // The rule is overlap, not equality. Ready | End asked for End shares one bit and runs, and Play
  // asked for Ready | Play runs although only half of the question matches. Ready | End asked for
  // Play shares nothing and stays idle.
  const Case cases[] = {
      {Ready | End, Ready, true}, {Ready | End, End, true},   {Ready | End, Play, false},
      {Play, Play, true},         {Play, Ready | Play, true}, {Damaged, Manage, false},
  };
  Fighter f = Spawn(MakeUnit(10));
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Own) * 100 + static_cast<int>(c.Asked));
    // A fresh probe for each case keeps its run count at zero before the call, so the count below
    // can only be 0 or 1.
    ProbeAbility probe;
    probe.BehaviourType = c.Own;
    EXPECT_EQ(probe.Execute(*f.Agent, c.Asked, UnitType::Player), c.Runs);
    EXPECT_EQ(probe.Runs, c.Runs ? 1 : 0);
  }
}

TEST_F(AbilityFrameworkTest, AManaConditionPaysWhenMetEvenIfTheWorkFindsNothingAndShowsTheNoticeWhenNot) {
  auto& data = items.Make("wand");
  // With "result" false the probe still logs its run but reports failure. That separates the work
  // having been reached from the work having succeeded, which the mana checks below depend on.
  data.Abilities.push_back(Read<MainAbility>(R"({"type": "TestProbeAbility", "tag": "zap", "result": false,
      "condition": {"type": "AbilityConditionRequireMana", "requireMana": 2}})"));
  auto backpack = OpenBackpack();
  Place(*backpack, data, 0);
  // The unit starts with 3 mana and the condition costs 2, so exactly one firing can be paid: 3 -
  // 2 leaves 1, which is too little for a second.
  Fighter f = Spawn(MakeUnit(10, 0, 3, backpack));
  BattleItemEvent& runner = *f.Agent->ItemEvents.at(0);
  platform::Node* itemNode = platform::Node::Create("WandView");
  auto& view = itemNode->AddComponent<RecordingItemView>();
  runner.SetItemView(ViewHandle<IItemEffectView>(&view));

  // Not its moment: the condition is not even asked, so nothing is paid.
  EXPECT_FALSE(runner.ProgressAbility(*f.Agent, Ready, UnitType::Player));
  EXPECT_EQ(f.TheUnit->RemainMana(), 3);

  // The condition is met and 2 mana is taken before the work runs. The work then reports false, so
  // the whole firing returns false, yet the mana is not given back and no notice appears.
  EXPECT_FALSE(runner.ProgressAbility(*f.Agent, Play, UnitType::Player));
  EXPECT_EQ(f.TheUnit->RemainMana(), 1);
  EXPECT_EQ(ProbeLog(), std::vector<std::string>{"zap@wand"});
  EXPECT_TRUE(view.Shown.empty());

  // Now 1 mana stands against a cost of 2. The condition fails before the work, so the log keeps
  // its single entry and nothing is deducted. The only trace is one notice, kind 0 with the value
  // -1.
  EXPECT_FALSE(runner.ProgressAbility(*f.Agent, Play, UnitType::Player));
  EXPECT_EQ(f.TheUnit->RemainMana(), 1);
  EXPECT_EQ(ProbeLog().size(), 1u);
  EXPECT_EQ(view.Shown, std::vector<std::string>{"0:-1"});

  // A destroyed item view counts as none.
  platform::Destroy(itemNode);
  runtime.Step();
  // Mana is still 1, so this firing takes the same refusal path that showed the notice before. The
  // runner has to notice that its view is gone and still return false instead of reaching through
  // the handle.
  EXPECT_FALSE(runner.ProgressAbility(*f.Agent, Play, UnitType::Player));
}

TEST_F(AbilityFrameworkTest, ARoleConditionLooksForAnotherUnitOfThatRoleInTheTeam) {
  auto condition = Read<AbilityCondition>(R"({"type": "AbilityConditionHasUnitRoleInTeam", "targetTeam": "Player", "targetRole": "Defence"})");
  // The acting unit has the very role that is looked for, so a search that forgot to leave out the
  // asker would already succeed on the first check.
  auto self = std::make_shared<Unit>(10, 0, 0, UnitRole::Defence, nullptr);
  Fighter me = Spawn(self);
  EXPECT_FALSE(condition->IsValidate(*me.Agent, nullptr)) << "the acting unit itself does not count";

  // A second unit in the team is not enough: its role is Support, so the answer stays false until
  // a Defence unit other than the asker joins.
  Fighter other = Spawn(std::make_shared<Unit>(10, 0, 0, UnitRole::Support, nullptr));
  EXPECT_FALSE(condition->IsValidate(*me.Agent, nullptr));

  Fighter guard = Spawn(std::make_shared<Unit>(10, 0, 0, UnitRole::Defence, nullptr));
  EXPECT_TRUE(condition->IsValidate(*me.Agent, nullptr));
  // A dying guard still stands in its slot.
  guard.Agent->OnDamaged(50, false, UnitType::Enemy);
  EXPECT_TRUE(condition->IsValidate(*me.Agent, nullptr));

  // The role is the same but the team differs. No enemy was spawned, so the Defence units on the
  // player side must not satisfy a condition that names the enemy team.
  auto enemyTeam = Read<AbilityCondition>(R"({"type": "AbilityConditionHasUnitRoleInTeam", "targetTeam": "Enemy", "targetRole": "Defence"})");
  EXPECT_FALSE(enemyTeam->IsValidate(*me.Agent, nullptr));
  TestBattle notAUnit;
  EXPECT_FALSE(condition->IsValidate(notAUnit, nullptr)) << "only a combatant has a team";
}

TEST_F(AbilityFrameworkTest, ARunnerOwnsItsCopiesInDefinitionOrderAndExecutesEveryOne) {
  auto& data = items.Make("staff");
  // The reference points at the definition's own record, which the item holds by pointer, so it
  // stays valid while more abilities are added. It is used later to show that the template was
  // neither changed nor run.
  ProbeAbility& first = ItemDefinitions::AddProbe(data, "first", Play, true);
  // The empty entry must not reach a runner. Two probes and the chain ability give the three
  // copies expected below, with the chain ability last at index 2.
  data.Abilities.push_back(nullptr);
  ItemDefinitions::AddProbe(data, "second", Play, false);
  data.ChainAbility = std::make_unique<ProbeChainAbility>();
  auto backpack = OpenBackpack();
  ::EquipItem& placed = Place(*backpack, data, 0);

  // Two runners are built from the same placed item, so any state shared between their copies, or
  // with the definition, would show when one of them is changed.
  BattleItemEvent one(placed, {});
  BattleItemEvent two(placed, {});
  ASSERT_EQ(one.Abilities().size(), 3u);
  EXPECT_NE(dynamic_cast<ProbeChainAbility*>(one.Abilities()[2].get()), nullptr);
  for (const auto& copy : one.Abilities()) {
    EXPECT_EQ(copy->ItemEvent(), &one);
    EXPECT_EQ(copy->Item()->EntityId, placed.EntityId);
  }
  EXPECT_EQ(first.ItemEvent(), nullptr) << "the template belongs to no runner";

  // Changes a single copy. The other runner's copy and the template must both keep Play, which
  // also leaves the second runner able to fire at Play further down.
  one.Abilities()[0]->BehaviourType = Ready;
  EXPECT_EQ(two.Abilities()[0]->BehaviourType, Play);
  EXPECT_EQ(first.BehaviourType, Play);

  Fighter f = Spawn(MakeUnit(10));
  int callbacks = 0;
  two.OnActivatedItemCallback = [&](AbilityBehaviourType) { ++callbacks; };
  // The first probe succeeds and the second fails. The result is true because one success is
  // enough, and the log shows both names because a success does not stop the remaining abilities
  // from running. The callback is heard once, not once per ability run.
  EXPECT_TRUE(two.ProgressAbility(*f.Agent, Play, UnitType::Player));
  EXPECT_EQ(ProbeLog(), (std::vector<std::string>{"first@staff", "second@staff"}));
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(first.Runs, 0);
}

TEST_F(AbilityFrameworkTest, CombinedActivationCallbacksRunInTheOrderTheyWereAdded) {
  auto& data = items.Make("bell");
  ItemDefinitions::AddProbe(data, "ring", Play);
  auto backpack = OpenBackpack();
  BattleItemEvent runner(Place(*backpack, data, 0), {});
  std::vector<std::string> heard;
  runner.CombineActivatedItemCallback([&](AbilityBehaviourType) { heard.push_back("a"); });
  // Adding a second callback must keep the first one. A plain assignment to the callback field
  // would leave only "b" in the list.
  runner.CombineActivatedItemCallback([&](AbilityBehaviourType) { heard.push_back("b"); });
  Fighter f = Spawn(MakeUnit(10));
  runner.ProgressAbility(*f.Agent, Play, UnitType::Player);
  EXPECT_EQ(heard, (std::vector<std::string>{"a", "b"}));
}

// The charm's chain cells lie over two daggers of one definition and a shield.
class ChainDispatchTest : public BattleTest {
 protected:
  // The calls are held by value because the backpack and the fighter that produced them are local
  // to Fire, and the caller reads the result after it returns.
  struct Outcome {
    bool Activated;
    std::vector<std::string> Calls;
  };

  // Builds the whole arrangement anew for one rule and fires it once at Play. The charm sits in
  // cell 0 with chain cells 1, 2 and 3, over dagger, dagger and shield. A null conditionJson
  // leaves the chain ability without a condition, and withChainItems false empties the chain cells
  // while the other items stay in the backpack.
  Outcome Fire(ChainConditionType type, ChainTargetType target, const char* conditionJson, bool withChainItems = true) {
    auto& charm = items.Make("charm");
    auto chain = std::make_unique<ProbeChainAbility>();
    chain->SetRule(type, target, conditionJson ? Read<ChainAbilityCondition>(conditionJson) : nullptr);
    charm.ChainAbility = std::move(chain);
    auto& dagger = items.Make("dagger");
    dagger.Tag = VorlenItemTag::Dagger;
    // Only the shield is given the Armor category. The daggers keep the default one, which the
    // weapon cases below count as Weapon.
    auto& shield = items.Make("shield", 2.f, 0, 0, 10, VorlenItemCategory::Armor);

    auto backpack = OpenBackpack();
    ::EquipItem& placed = Place(*backpack, charm, 0, withChainItems ? std::vector<int>{1, 2, 3} : std::vector<int>{});
    Place(*backpack, dagger, 1);
    Place(*backpack, dagger, 2);
    Place(*backpack, shield, 3);
    Fighter f = Spawn(MakeUnit(10, 0, 0, backpack));
    // The runner is fetched from the agent by the placed item's id, since the agent made its own
    // runners from the backpack and the definition's chain ability is only their template.
    BattleItemEvent* runner = f.Agent->GetBattleItemEvent(placed.EntityId);
    const bool activated = runner->ProgressAbility(*f.Agent, Play, UnitType::Player);
    // A runner puts the chain ability after the item's own abilities, so the last entry is the
    // probe. The cast is to a reference, so a different kind there would throw rather than yield
    // null.
    return {activated, dynamic_cast<ProbeChainAbility&>(*runner->Abilities().back()).Calls};
  }
};

TEST_F(ChainDispatchTest, EachConditionTypeCountsOrPicksTheChainItems) {
  constexpr const char* Weapon = R"({"type": "ChainAbilityConditionCategory", "category": "Weapon"})";
  constexpr const char* Armor = R"({"type": "ChainAbilityConditionCategory", "category": "Armor"})";
  // No item in the arrangement is food, so this condition gives zero matches. It makes Count, Each
  // and Any fail and NoExist succeed.
  constexpr const char* Food = R"({"type": "ChainAbilityConditionCategory", "category": "Food"})";
  constexpr const char* Dagger = R"({"type": "ChainAbilityConditionTag", "tag": "Dagger"})";
  // This condition tests a list of items as a whole and accepts any single item. It therefore
  // matters only to a rule that asks about the list, which here is And.
  constexpr const char* Equal = R"({"type": "ChainAbilityConditionEqualItem"})";
  constexpr const char* Exists = R"({"type": "ChainAbilityConditionItemExist"})";
  using C = ChainConditionType;
  using T = ChainTargetType;
  struct Case {
    const char* Name;
    C Type;
    T Target;
    const char* Condition;
    bool Activated;
    // Each entry is the item the call was made for, then "x" and the amount. "(own)" marks a call
    // for the charm itself instead of an item under its chain cells.
    std::vector<std::string> Calls;
  };
  // Count gives one call carrying the number of matches, so two daggers give x2. DifferentCount
  // counts definitions, so two daggers are 1 and adding the shield makes 2. Each calls once per
  // match, on the matched item even with the target Self. And asks only the list test: Equal fails
  // because the shield differs, while Food, which tests single items, cannot refuse. With the
  // target Target, And then reaches all three items. None ignores its condition.
  const std::vector<Case> cases = {
      {"count weapons", C::Count, T::Self, Weapon, true, {"charm(own)x2"}},
      {"count all", C::Count, T::Self, nullptr, true, {"charm(own)x3"}},
      {"count none", C::Count, T::Self, Food, false, {}},
      {"each dagger", C::Each, T::Self, Dagger, true, {"daggerx1", "daggerx1"}},
      {"each none", C::Each, T::Self, Food, false, {}},
      {"different weapons", C::DifferentCount, T::Self, Weapon, true, {"charm(own)x1"}},
      {"different all", C::DifferentCount, T::Self, Exists, true, {"charm(own)x2"}},
      {"any armour", C::Any, T::Self, Armor, true, {"charm(own)x1"}},
      {"any food", C::Any, T::Self, Food, false, {}},
      {"no food", C::NoExist, T::Self, Food, true, {"charm(own)x1"}},
      {"no armour", C::NoExist, T::Self, Armor, false, {}},
      {"and unequal", C::And, T::Target, Equal, false, {}},
      {"and item test only", C::And, T::Self, Food, true, {"charm(own)x1"}},
      {"and to targets", C::And, T::Target, nullptr, true, {"daggerx1", "daggerx1", "shieldx1"}},
      {"none", C::None, T::Self, Food, true, {"charm(own)x1"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Outcome outcome = Fire(c.Type, c.Target, c.Condition);
    EXPECT_EQ(outcome.Activated, c.Activated);
    EXPECT_EQ(outcome.Calls, c.Calls);
  }
}

TEST_F(ChainDispatchTest, WithoutChainItemsOnlyTheRulesThatNeedNoneFire) {
  using C = ChainConditionType;
  struct Case {
    C Type;
    const char* Condition;
    bool Activated;
  };
  // With an empty list, the counting rules have nothing to count and stay idle. NoExist holds
  // because nothing matches, and And without a condition has nothing to refuse it. And with the
  // equal-item condition still fails, because that condition does not accept an empty list.
  const Case cases[] = {
      {C::Count, nullptr, false},
      {C::Each, nullptr, false},
      {C::DifferentCount, nullptr, false},
      {C::Any, nullptr, false},
      {C::NoExist, nullptr, true},
      {C::None, nullptr, true},
      {C::And, nullptr, true},
      {C::And, R"({"type": "ChainAbilityConditionEqualItem"})", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.Type));
    Outcome outcome = Fire(c.Type, ChainTargetType::Self, c.Condition, /*withChainItems=*/false);
    EXPECT_EQ(outcome.Activated, c.Activated);
    // Every rule that fires here makes exactly one call, for the charm itself, as there are no
    // chain items that could receive one.
    EXPECT_EQ(outcome.Calls.size(), c.Activated ? 1u : 0u);
  }
}

TEST_F(ChainDispatchTest, AChainAbilityHandedSomethingOtherThanACombatantDoesNothing) {
  auto& charm = items.Make("charm");
  charm.ChainAbility = std::make_unique<ProbeChainAbility>();
  auto backpack = OpenBackpack();
  // The runner is built directly from the placed item and belongs to no agent, so the chain
  // ability can be handed a battle object that is not a combatant.
  BattleItemEvent runner(Place(*backpack, charm, 0), {});
  TestBattle notAUnit;
  EXPECT_FALSE(runner.Abilities().back()->Execute(notAUnit, Play, UnitType::None));
}

TEST_F(AbilityFrameworkTest, ChainConditionKindsTestTheirOwnOverload) {
  auto& exact = items.Make("exact");
  ItemDefinitions::AddProbe(exact, "p", Play);
  auto& both = items.Make("both");
  ItemDefinitions::AddProbe(both, "p", Ready | Play);
  auto& chained = items.Make("chained");
  chained.ChainAbility = std::make_unique<ProbeChainAbility>();
  auto& plain = items.Make("plain");

  // The wanted set is exactly Play. An item passes when one of its abilities has that very set, so
  // Ready | Play fails although it contains Play, and an item without abilities has nothing to
  // match.
  auto byMoment = Read<ChainAbilityCondition>(R"({"type": "ChainAbilityConditionTargetBehaviourType", "behaviourType": "BattlePlay"})");
  EXPECT_TRUE(byMoment->IsValidate(VorlenItem(&exact, 0)));
  EXPECT_FALSE(byMoment->IsValidate(VorlenItem(&both, 0))) << "the whole set must match, not a shared moment";
  EXPECT_TRUE(byMoment->IsValidate(VorlenItem(&chained, 0))) << "the chain ability counts too";
  EXPECT_FALSE(byMoment->IsValidate(VorlenItem(&plain, 0)));
  EXPECT_TRUE(byMoment->IsValidate(std::vector<::EquipItem>{})) << "the list test stays the base's";

  auto equal = Read<ChainAbilityCondition>(R"({"type": "ChainAbilityConditionEqualItem"})");
  // The first two items share a definition but differ in their second argument and in their cells,
  // so the equality tested here is that of the definition, not of the placed item. The third has
  // another definition and breaks the match.
  const ::EquipItem a(&exact, 0, {0}, {}), b(&exact, 90, {1}, {}), c(&plain, 0, {2}, {});
  // A single item is refused: the condition needs at least two items to compare.
  EXPECT_FALSE(equal->IsValidate(std::vector<::EquipItem>{a}));
  EXPECT_TRUE(equal->IsValidate(std::vector<::EquipItem>{a, b}));
  EXPECT_FALSE(equal->IsValidate(std::vector<::EquipItem>{a, b, c}));
  EXPECT_TRUE(equal->IsValidate(VorlenItem(&plain, 0))) << "the item test stays the base's";
}

}  // namespace
