// The kinds that heal, shield, add mana, resistance, counter damage, bonus and critical values,
// or act in the manage phase: what each changes on the unit or the item, the number the item
// shows, whether it counts as activated, and whom the targeted ones pick on their own side.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Core/Ability/IManageItemEvent.h"
#include "Core/Ability/KindsTestSupport.h"

namespace {

using namespace kindstest;

// A combatant that fights as a pet.
class PetLikeUnit : public Unit {
 public:
  // Shield and mana start at 0 and there is no backpack, so a pet has no items of its own and its
  // HP changes in a test only through what other units do to it.
  PetLikeUnit(int hp, UnitRole role) : Unit(hp, 0, 0, role, nullptr) {}
  ::UnitType UnitType() const override { return ::UnitType::Pet; }
};

// Adds one shortcut to the shared fixture. A test arms a unit with an item written as JSON, fires
// one moment and then reads the unit, the agent, the runner and the item view.
class SupportKindsTest : public KindsTest {
 protected:
  // Runs the item's abilities as the agent's own runner would for one moment, and returns whether
  // the item counts as activated. The side has to match the one the unit was spawned on, because
  // targeted kinds use it to choose whose slots to search; the default suits units armed on the
  // player's side.
  bool Fire(Armed& armed, AbilityBehaviourType moment, UnitType side = UnitType::Player) {
    return armed.Runner->ProgressAbility(*armed.Who.Agent, moment, side);
  }
};

// Runs a table with one item and one fresh unit per row. The rows cover full activations as well
// as the less obvious answers: counter damage rises to 3 and still answers false, while resistance
// rises to 2 and answers true.
TEST_F(SupportKindsTest, EachKindChangesItsOwnValueShowsItsNumberAndAnswersWhetherItActivated) {
  struct Case {
    const char* Json;
    AbilityBehaviourType Moment;
    int RemainHp;  // of 100, shield 0, mana 5
    bool Activated;
    // The two mana columns tell a raise from a refill. An increase of 3 lifts both remaining and
    // battle mana from 5 to 8, while a restore of 2 lifts only the remaining mana to 7 and leaves
    // battle mana at 5.
    int HpAfter, MaxHpAfter, ShieldAfter, ManaAfter, BattleManaAfter, Resistance, Counter;
    std::vector<std::string> Shown;
  };
  const auto Ready = AbilityBehaviourType::BattleReady;
  const auto Play = AbilityBehaviourType::BattlePlay;
  const auto Hit = AbilityBehaviourType::BattleDamaged;
  // Limits are tested at their edges. With a ratio of 0.5, 50 of 100 HP still gets the shield and
  // 51 does not. Max HP +5 takes 90 to 100, but 100 only to 105, the new maximum. A heal of 30 at
  // 90 HP stops at 100 yet still shows 30, since the item shows its nominal value, not the HP
  // gained.
  const Case cases[] = {
      {R"({"type": "AbilityIncreaseHp", "increaseHp": 5})", Ready, 90, true, 100, 105, 0, 5, 5, 0, 0, {"IncreaseHp:5"}},
      {R"({"type": "AbilityIncreaseHp", "increaseHp": 5})", Ready, 100, true, 105, 105, 0, 5, 5, 0, 0, {"IncreaseHp:5"}},
      {R"({"type": "AbilityIncreaseMana", "increaseMana": 3})", Ready, 100, true, 100, 100, 0, 8, 8, 0, 0, {"IncreaseMp:3"}},
      {R"({"type": "AbilityIncreaseShield", "increaseShield": 12})", Ready, 100, true, 100, 100, 12, 5, 5, 0, 0, {"IncreaseShield:12"}},
      {R"({"type": "AbilityIncreaseShieldBasedOnRemainHp", "hpRemainRatio": 0.5, "increaseShield": 4})", Ready, 50, true, 50, 100, 4,
       5, 5, 0, 0, {"IncreaseShield:4"}},
      {R"({"type": "AbilityIncreaseShieldBasedOnRemainHp", "hpRemainRatio": 0.5, "increaseShield": 4})", Ready, 51, false, 51, 100, 0,
       5, 5, 0, 0, {}},
      {R"({"type": "AbilityIncreaseDamageResistance", "damageResistance": 2})", Hit, 100, true, 100, 100, 0, 5, 5, 2, 0, {}},
      {R"({"type": "AbilityIncreaseCounterDamage", "counterDamage": 3})", Hit, 100, false, 100, 100, 0, 5, 5, 0, 3, {}},
      {R"({"type": "AbilityRestoreHp", "restoreHp": 30})", Play, 50, true, 80, 100, 0, 5, 5, 0, 0, {"RestoreHp:30"}},
      {R"({"type": "AbilityRestoreHp", "restoreHp": 30})", Play, 90, true, 100, 100, 0, 5, 5, 0, 0, {"RestoreHp:30"}},
      {R"({"type": "AbilityRestoreMana", "restoreMana": 2})", Play, 100, true, 100, 100, 0, 7, 5, 0, 0, {"RestoreMp:2"}},
      {R"({"type": "AbilityIncreaseCriticalRatio"})", Ready, 100, false, 100, 100, 0, 5, 5, 0, 0, {}},
      // Manage-time kinds on a battle runner change nothing, and still count as activated.
      {R"({"type": "AbilityIncreaseCoin", "behaviourType": "BattleReady"})", Ready, 100, true, 100, 100, 0, 5, 5, 0, 0, {}},
      {R"({"type": "AbilityIncreasePermanentMana", "behaviourType": "BattleReady"})", Ready, 100, true, 100, 100, 0, 5, 5, 0, 0, {}},
  };
  // Numbers the items kind0, kind1 and so on, so that rows sharing a kind still get separate
  // definitions.
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Json);
    Armed armed = Arm(Item("kind" + std::to_string(n++), {c.Json}), 100, 0, 5);
    // The unit starts at its full 100 HP, so the difference is zero or negative: a row with 50
    // adds -50. This has to come before firing, because the low-HP kinds read the remaining HP
    // when they execute.
    armed.Who.TheUnit->IncreaseRemainHp(c.RemainHp - 100);
    EXPECT_EQ(Fire(armed, c.Moment), c.Activated);
    const Unit& unit = *armed.Who.TheUnit;
    EXPECT_EQ(unit.RemainHp(), c.HpAfter);
    EXPECT_EQ(unit.Hp, c.MaxHpAfter);
    EXPECT_EQ(armed.Who.Agent->Shield(), c.ShieldAfter);
    EXPECT_EQ(unit.RemainMana(), c.ManaAfter);
    EXPECT_EQ(unit.BattleMana, c.BattleManaAfter);
    EXPECT_EQ(armed.Who.Agent->DamageResistance, c.Resistance);
    EXPECT_EQ(armed.Who.Agent->CounterDamage, c.Counter);
    EXPECT_EQ(armed.View->Shown, c.Shown);
    // Handed the battle instead of a combatant, the kinds that work on the unit do nothing and
    // answer false; the critical ratio answers true for the battle alone, and the manage-time
    // kinds, which never look at the event, answer true as on a combatant.
    const std::string json = c.Json;
    // The exceptions are recognised by kind name inside the row's JSON, so a new row with another
    // kind that ignores the event must be added here too, or the next check expects false for it.
    const bool answersTheBattle = json.find("AbilityIncreaseCriticalRatio") != std::string::npos ||
                                  json.find("AbilityIncreaseCoin") != std::string::npos ||
                                  json.find("AbilityIncreasePermanentMana") != std::string::npos;
    // Calls the ability itself rather than the runner, since the runner's entry point takes the
    // agent. Only the event handed over differs from the first firing.
    EXPECT_EQ(armed.Runner->Abilities()[0]->Execute(battle, c.Moment, UnitType::Player), answersTheBattle);
    EXPECT_EQ(armed.Who.TheUnit->RemainHp(), c.HpAfter);
  }
}

// Item values add up on the runner instead of being set: three firings of 2 give 6 bonus damage,
// and three of 0.25 bring the critical multiplier from 2 to 2.75.
TEST_F(SupportKindsTest, ItemValuesGrowWithEveryActivationOfTheBattle) {
  Armed armed = Arm(Item("idol", {R"({"type": "AbilityIncreaseBonusDamage", "bonusDamage": 2})",
                                  R"({"type": "AbilityIncreaseCriticalDamageRatio", "criticalDamageRatio": 0.25})"}));
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(Fire(armed, AbilityBehaviourType::BattlePlay));
  EXPECT_EQ(armed.Runner->BonusDamage, 6);
  EXPECT_FLOAT_EQ(armed.Runner->CriticalDamageRatio, 2.75f);
  // Initializing the runner again drops what the firings added, so a bonus does not carry over
  // into the next battle.
  armed.Runner->Initialize();
  EXPECT_EQ(armed.Runner->BonusDamage, 0) << "a fresh battle starts from the definition";
}

// The rune works in two halves: the ready moment takes a share of the remaining HP and gives the
// shield, and the end moment returns exactly what was taken. The ability therefore has to remember
// the loss between the two firings.
TEST_F(SupportKindsTest, TheBerserkerRuneTradesHpForAShieldAndGetsItBackAtTheEndOfAWonBattle) {
  struct Case {
    const char* Name;
    int MaxHp, RemainHp;
    float Rate;
    int HealBetween;
    int HpAfterReady, ShieldAfterReady;
    const char* Shown;  // the unit's number, "" for none
    bool EndActivated;
    int HpAfterEnd;
  };
  // The loss is the share of remaining HP rounded up, but at least 1 HP stays. 9 at 0.5 is 4.5, so
  // 5 go and 4 remain. 2 at 0.6 is 1.2, rounded to 2 but held to 1. At 1 HP nothing can be taken,
  // so there is no shield and nothing to return. In the capped row, 10 drops to 5, a heal makes it
  // 10, and the returned 5 stops at the maximum of 12.
  const Case cases[] = {
      {"half of 10", 20, 10, 0.5f, 0, 5, 7, "0:-5", true, 10},
      {"rounded up", 20, 9, 0.5f, 0, 4, 7, "0:-5", true, 9},
      {"given back capped at maximum", 12, 10, 0.5f, 5, 5, 7, "0:-5", true, 12},
      {"1 HP gives nothing", 20, 1, 0.5f, 0, 1, 0, "", false, 1},
      {"never takes the last point", 20, 2, 0.6f, 0, 1, 7, "0:-1", true, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // The rate is spliced in as decimal text, 0.5 becoming 0.500000, which JSON reads as a number.
    const std::string json = R"({"type": "AbilityBerserkerRune", "loseRate": )" + std::to_string(c.Rate) + R"(, "increaseShield": 7})";
    Armed armed = Arm(Item(c.Name, {json}), c.MaxHp);
    armed.Who.TheUnit->IncreaseRemainHp(c.RemainHp - c.MaxHp);
    // Starts the record empty, so that entry 0 below comes from the firing and not from spawning
    // or setting up the unit.
    armed.Who.Views->Effects.clear();

    EXPECT_TRUE(Fire(armed, AbilityBehaviourType::BattleReady)) << "the ready half always counts";
    EXPECT_EQ(armed.Who.TheUnit->RemainHp(), c.HpAfterReady);
    EXPECT_EQ(armed.Who.Agent->Shield(), c.ShieldAfterReady);
    if (*c.Shown != '\0') {
      EXPECT_EQ(armed.Who.Views->Effects.at(0), c.Shown) << "the loss shows as damage";
    }
    // A moment between the two halves must neither take HP again nor return it early.
    EXPECT_FALSE(Fire(armed, AbilityBehaviourType::BattlePlay));

    armed.Who.TheUnit->IncreaseRemainHp(c.HealBetween);
    // Counted after the heal in between, so that only numbers shown by the end moment could change
    // the size.
    const std::size_t effectsBefore = armed.Who.Views->Effects.size();
    EXPECT_EQ(Fire(armed, AbilityBehaviourType::BattleEnd), c.EndActivated);
    EXPECT_EQ(armed.Who.TheUnit->RemainHp(), c.HpAfterEnd);
    EXPECT_EQ(armed.Who.Views->Effects.size(), effectsBefore) << "the HP comes back silently";
    // The remembered loss is used up by the first return. In the capped row the HP would stay at
    // 12 either way, so there it is this false answer that shows nothing is left to give.
    EXPECT_FALSE(Fire(armed, AbilityBehaviourType::BattleEnd)) << "and only once";
    EXPECT_EQ(armed.Who.TheUnit->RemainHp(), c.HpAfterEnd);
  }
}

// Each row gives both sides a guard and a medic where it can, hurts everyone equally and checks
// that exactly one unit changed. The acting unit has the Attack role, so it comes after a guard
// and before a medic in role order; with no guard, a Front pick therefore falls back to the acting
// unit itself.
TEST_F(SupportKindsTest, TargetedSupportPicksOnTheActingUnitsOwnSideOrFallsBackToItself) {
  struct Case {
    const char* Name;
    const char* Json;
    Side ActingSide;
    bool WithGuard;  // a Defence ally on the acting side
    bool WithMedic;  // a Support ally on the acting side
    const char* Receiver;  // "self", "guard" or "medic"
    const char* Shown;
  };
  const Case cases[] = {
      {"shield to the front", R"({"type": "AbilityIncreaseShield", "increaseShield": 6, "targetType": "Front"})", Side::Player, true, true,
       "guard", "IncreaseShield:6"},
      {"shield to the back of the monsters", R"({"type": "AbilityIncreaseShield", "increaseShield": 6, "targetType": "Back"})", Side::Enemy,
       true, true, "medic", "IncreaseShield:6"},
      {"shield with nobody in front: first in role order", R"({"type": "AbilityIncreaseShield", "increaseShield": 6, "targetType": "Front"})",
       Side::Player, false, true, "self", "IncreaseShield:6"},
      {"heal to the back", R"({"type": "AbilityRestoreHp", "restoreHp": 9, "restoreTargetType": "Back"})", Side::Player, true, true, "medic",
       "RestoreHp:9"},
      {"heal without a target type", R"({"type": "AbilityRestoreHp", "restoreHp": 9})", Side::Player, true, true, "self", "RestoreHp:9"},
      {"mana to the front", R"({"type": "AbilityRestoreMana", "restoreMana": 4, "restoreTargetType": "Front"})", Side::Enemy, true, false,
       "guard", "RestoreMp:4"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Units of earlier rows are still alive and would stay in the lists. Without clearing, an old
    // guard would come first in role order and receive what this row's guard should get.
    battle.PlayerSide.clear();
    battle.EnemySide.clear();
    // The other side has both roles too: a pick there would be wrong.
    const Side other = c.ActingSide == Side::Player ? Side::Enemy : Side::Player;
    Fighter otherGuard = Spawn(MakeUnit(100, UnitRole::Defence), other);
    Fighter otherMedic = Spawn(MakeUnit(100, UnitRole::Support), other);
    Armed armed = Arm(Item(c.Name, {c.Json}), 100, 0, 0, c.ActingSide);
    // An ally the row leaves out stays a default Fighter with null pointers, which the loop and
    // the lambda below have to skip.
    Fighter guard, medic;
    // The guard enters after the acting unit but is still found first, because the battle sorts
    // its slots by role before order of entry.
    if (c.WithGuard) guard = Spawn(MakeUnit(100, UnitRole::Defence), c.ActingSide);
    if (c.WithMedic) medic = Spawn(MakeUnit(100, UnitRole::Support), c.ActingSide);
    // Everyone drops to 50 of 100 HP so that a heal has room to show: the 9 points make 59. At
    // full HP a heal to the wrong unit would go unnoticed.
    for (Fighter* f : {&armed.Who, &guard, &medic, &otherGuard, &otherMedic})
      if (f->TheUnit) f->TheUnit->IncreaseRemainHp(-50);

    const UnitType side = c.ActingSide == Side::Player ? UnitType::Player : UnitType::Enemy;
    // The rows don't name a moment, so it is read from the ability: shields act at battle ready,
    // heals and mana restores during battle play.
    const AbilityBehaviourType moment = armed.Runner->Abilities()[0]->BehaviourType;
    EXPECT_TRUE(Fire(armed, moment, side));

    // Any one of the three values above its starting point counts as received: shield and mana
    // start at 0 and HP at 50. One check thus serves shield, heal and mana rows, and a missing
    // ally counts as unchanged.
    auto changed = [](const Fighter& f) {
      return f.TheUnit && (f.Agent->Shield() > 0 || f.TheUnit->RemainHp() > 50 || f.TheUnit->RemainMana() > 0);
    };
    const std::string receiver = std::string(c.Receiver);
    EXPECT_EQ(changed(armed.Who), receiver == "self");
    EXPECT_EQ(changed(guard), receiver == "guard");
    EXPECT_EQ(changed(medic), receiver == "medic");
    EXPECT_FALSE(changed(otherGuard));
    EXPECT_FALSE(changed(otherMedic));
    // The number appears on the acting unit's item, whoever receives the effect.
    EXPECT_EQ(armed.View->Shown, std::vector<std::string>{c.Shown});
  }
}

// Besides the acting unit, the player side holds a living pet, a fallen pet and an ordinary ally,
// and the monsters have a pet too, so each limit of the heal has a unit that would reveal a
// breach.
TEST_F(SupportKindsTest, AnAllyHealHealsTheUnitThenEveryPetOfThePlayersSideDyingOnesIncluded) {
  Fighter pet = Spawn(std::make_shared<PetLikeUnit>(40, UnitRole::Defence));
  Fighter fallenPet = Spawn(std::make_shared<PetLikeUnit>(40, UnitRole::Support));
  Fighter ally = Spawn(MakeUnit(40, UnitRole::Support));
  Fighter monsterPet = Spawn(std::make_shared<PetLikeUnit>(40, UnitRole::Support), Side::Enemy);
  Armed armed = Arm(Item("horn", {R"({"type": "AbilityAllyRestoreHp", "restoreHp": 6})"}), 40);
  for (Fighter* f : {&pet, &ally, &monsterPet, &armed.Who}) f->TheUnit->IncreaseRemainHp(-20);
  // 45 damage on 40 HP leaves -5, as remaining HP is not stopped at zero. The heal of 6 then gives
  // the 1 expected below.
  fallenPet.Agent->OnDamaged(45, false, UnitType::Enemy);

  EXPECT_TRUE(Fire(armed, AbilityBehaviourType::BattlePlay));
  EXPECT_EQ(armed.Who.TheUnit->RemainHp(), 26);
  EXPECT_EQ(pet.TheUnit->RemainHp(), 26);
  EXPECT_EQ(fallenPet.TheUnit->RemainHp(), 1) << "a pet in its death sequence is healed too";
  EXPECT_EQ(ally.TheUnit->RemainHp(), 20) << "only pets";
  EXPECT_EQ(monsterPet.TheUnit->RemainHp(), 20) << "only the player's side";
  EXPECT_EQ(armed.View->Shown, (std::vector<std::string>{"RestoreHp:6", "RestoreHp:6"})) << "one number per pet, none for the unit";

  // A monster's ally heal also reaches the player's pets: the heal always looks there.
  Armed monsterHorn = Arm(Item("horn2", {R"({"type": "AbilityAllyRestoreHp", "restoreHp": 6})"}), 40, 0, 0, Side::Enemy);
  monsterHorn.Who.TheUnit->IncreaseRemainHp(-20);
  EXPECT_TRUE(Fire(monsterHorn, AbilityBehaviourType::BattlePlay, UnitType::Enemy));
  EXPECT_EQ(monsterHorn.Who.TheUnit->RemainHp(), 26);
  // The second heal of 6 on top of the first: 20, 26, 32.
  EXPECT_EQ(pet.TheUnit->RemainHp(), 32);
  EXPECT_EQ(monsterPet.TheUnit->RemainHp(), 20);
}

TEST_F(SupportKindsTest, AUnitWithoutMaximumHpCountsAsEmptyForTheLowHpKinds) {
  // Remaining over maximum HP would be 0 / 0; the share is taken as 0 instead, so the kinds that
  // wait for low HP act (and nothing divides by zero).
  Armed armed = Arm(Item("ward", {R"({"type": "AbilityIncreaseShieldBasedOnRemainHp", "hpRemainRatio": 0.1, "increaseShield": 3})"},
                         R"({"type": "ChainAbilityIncreaseShieldBasedOnRemainHp", "chainConditionType": "None", "hpRemainRatio": 0.1,
                             "increaseShield": 2})"),
                    0);
  // The item's main ability gives 3 and its chain ability 2, so the total of 5 proves that both
  // treat the missing maximum as a share of 0, which is below their ratio of 0.1. The chain
  // condition None lets the second act with no item under a chain cell.
  EXPECT_TRUE(Fire(armed, AbilityBehaviourType::BattleReady));
  EXPECT_EQ(armed.Who.Agent->Shield(), 5);
}

// The manage phase's runner, recording what the abilities ask of it.
class RecordingManageRunner : public GameItemEvent, public IManageItemEvent {
 public:
  using GameItemEvent::GameItemEvent;
  // Opens the runner's ability pass to the tests. The side is None because no unit acts in this
  // phase.
  bool Fire(IVorlenGameEvent& phase, AbilityBehaviourType moment) { return ExecuteAbilities(phase, moment, UnitType::None); }
  // Only notes the request, so the tests see the order and the amounts without any purse or unit
  // behind the runner.
  void IncreaseCoin(int value) override { Calls.push_back("coin " + std::to_string(value)); }
  void IncreasePermanentMana(int value) override { Calls.push_back("mana " + std::to_string(value)); }
  std::vector<std::string> Calls;
};

// An event that is neither a combatant nor a battle, so abilities that look for a unit in it find
// none.
class ManagePhase : public IVorlenGameEvent {};

// The item mixes two manage-time kinds with a battle heal. At manage ready the first two reach the
// runner in the order they are written, and their activation is enough for the whole item to count
// as activated.
TEST_F(SupportKindsTest, ManageTimeKindsGiveCoinsAndLastingManaThroughTheManageRunner) {
  VorlenItemDataAsset& data = Item("purse", {R"({"type": "AbilityIncreaseCoin", "increaseCoin": 3})",
                                             R"({"type": "AbilityIncreasePermanentMana", "increaseMana": 2})",
                                             R"({"type": "AbilityRestoreHp", "restoreHp": 5})"});
  auto backpack = OpenBackpack();
  RecordingManageRunner runner(Place(*backpack, data, 0), {});
  ManagePhase phase;
  EXPECT_TRUE(runner.Fire(phase, AbilityBehaviourType::ManageReady));
  EXPECT_EQ(runner.Calls, (std::vector<std::string>{"coin 3", "mana 2"}));
  // None of the three abilities waits for this moment: the coin and mana kinds default to manage
  // ready and the heal to battle play.
  EXPECT_FALSE(runner.Fire(phase, AbilityBehaviourType::BattleReady));
  EXPECT_FALSE(runner.Fire(phase, AbilityBehaviourType::BattlePlay)) << "a battle kind finds no combatant in the manage phase";
  EXPECT_EQ(runner.Calls.size(), 2u);
}

// The kinds that change only their runner's values answer true whatever the runner: the bonus
// and critical multiplier on a manage runner, the coin and lasting mana on a runner that is
// neither, each changing nothing there.
TEST_F(SupportKindsTest, RunnerValueKindsCountAsActivatedWithoutTheirRunner) {
  // Both kinds act in battle play unless told otherwise, so the JSON moves them to manage ready;
  // otherwise the moment would not match and they would not act at all.
  VorlenItemDataAsset& data = Item("charm", {R"({"type": "AbilityIncreaseBonusDamage", "bonusDamage": 2, "behaviourType": "ManageReady"})",
                                             R"({"type": "AbilityIncreaseCriticalDamageRatio", "criticalDamageRatio": 0.5, "behaviourType": "ManageReady"})"});
  auto backpack = OpenBackpack();
  RecordingManageRunner manage(Place(*backpack, data, 0), {});
  ManagePhase phase;
  // Asks each ability separately, because the runner gives one answer for the whole item, and a
  // single true would hide a false from the other.
  for (const auto& ability : manage.Abilities()) EXPECT_TRUE(ability->Execute(phase, AbilityBehaviourType::ManageReady, UnitType::None));
  EXPECT_TRUE(manage.Calls.empty());

  VorlenItemDataAsset& purse = Item("purse2", {R"({"type": "AbilityIncreaseCoin", "increaseCoin": 3})",
                                               R"({"type": "AbilityIncreasePermanentMana", "increaseMana": 2})"});
  // A bare GameItemEvent has no coin or mana calls to receive, unlike the manage runner above. It
  // uses cell 1 because the charm already occupies cell 0.
  GameItemEvent plain(Place(*backpack, purse, 1), {});
  for (const auto& ability : plain.Abilities()) EXPECT_TRUE(ability->Execute(phase, AbilityBehaviourType::ManageReady, UnitType::None));
}

}  // namespace
