// The attacking kinds: the roll over the item's range with its bonus, the choice of target by
// attack order with its fallback, attack-all and splash over a copy of the side, the repeated
// target's stack, the mana-paid bonus, the shield's share of a hit, and the bonus at low HP.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "Core/Ability/KindsTestSupport.h"

namespace {

using namespace kindstest;

class AttackKindsTest : public KindsTest {
 protected:
  // A lone attack record of the given kind and settings, e.g. Attack("AbilityAttack", R"("attackOrder": "Back")").
  static std::string Attack(const std::string& kind, const std::string& settings = "") {
    // The comma is added only when there are settings, because a trailing comma would make the
    // JSON invalid. The example above becomes {"type": "AbilityAttack", "attackOrder": "Back"}.
    return R"({"type": ")" + kind + "\"" + (settings.empty() ? "" : ", " + settings) + "}";
  }

  // Fires the runner's abilities once as a play-phase firing of its unit.
  static bool Fire(Armed& armed, UnitType side = UnitType::Player) {
    return armed.Runner->ProgressAbility(*armed.Who.Agent, AbilityBehaviourType::BattlePlay, side);
  }

  // The loss is a running total since the unit was made, and healing lowers it again. Tests that
  // fire several times therefore take the difference around each shot.
  static int Lost(const Fighter& f) { return f.TheUnit->Hp - f.TheUnit->RemainHp(); }
};

TEST_F(AttackKindsTest, ARollCoversTheWholeRangeBothEndsIncludedPlusTheBonus) {
  struct Case {
    const char* Name;
    int Low, High, Bonus;
    std::set<int> Seen;
  };
  // The bonus moves both ends of the range, so 3 to 5 with 2 becomes 5 to 7. A range whose low end
  // is above its high end gives the low end every time: 6 to 2 yields only 6.
  const Case cases[] = {
      {"range", 3, 5, 0, {3, 4, 5}},
      {"with bonus", 3, 5, 2, {5, 6, 7}},
      {"one value", 4, 4, 0, {4}},
      {"upside down rolls its low end", 6, 2, 0, {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    Armed armed = Arm(Item(c.Name, {Attack("AbilityAttack")}, "", c.Low, c.High));
    armed.Runner->SetBonusDamage(c.Bonus);
    armed.Runner->SetCriticalRatio(0.25f);
    armed.Runner->SetCriticalDamageRatio(1.5f);
    // The damage is computed directly on the runner's copy, without firing, so no target is needed
    // and the roll can be repeated cheaply.
    auto& attack = dynamic_cast<AbilityAttack&>(*armed.Runner->Abilities().at(0));
    std::set<int> seen;
    // The set must hold every value of the range. With three equally likely values, the chance
    // that 200 rolls miss one is about 3 * (2/3)^200, far too small to make the test flicker.
    for (int roll = 0; roll < 200; ++roll) {
      const DamageData data = attack.CalculateDamage(UnitType::Player);
      seen.insert(data.Damage);
      ASSERT_EQ(data.ItemEntityId, armed.Runner->Item().EntityId);
      ASSERT_FLOAT_EQ(data.CriticalRatio, 0.25f);
      ASSERT_FLOAT_EQ(data.CriticalDamageRatio, 1.5f);
    }
    EXPECT_EQ(seen, c.Seen);
  }
}

TEST_F(AttackKindsTest, AnAttackHitsByOrderFallsBackToTheFirstLivingUnitAndCountsEvenWithNobodyToHit) {
  struct Case {
    const char* Name;
    const char* Order;
    std::vector<UnitRole> Roles;
    std::vector<bool> Dying;
    std::vector<int> Lost;
    std::size_t Throws;
  };
  using R = UnitRole;
  // Each Lost entry belongs to the monster at the same index. A fallback goes by role and not by
  // spawn order: Back without a Support hits the Defence although the Attack unit came first. All
  // throws at a dying unit as well, hence three throws, but its loss stays at 999. With nobody to
  // hit there are no throws, yet the firing still counts.
  const Case cases[] = {
      {"front takes the defence", "Front", {R::Attack, R::Defence, R::Support}, {false, false, false}, {0, 4, 0}, 1},
      {"back takes the support", "Back", {R::Attack, R::Defence, R::Support}, {false, false, false}, {0, 0, 4}, 1},
      {"back without support: first in role order", "Back", {R::Attack, R::Defence}, {false, false}, {0, 4}, 1},
      {"front past a dying defence", "Front", {R::Defence, R::Attack}, {true, false}, {999, 4}, 1},
      {"all: every occupied slot, the dying ignore it", "All", {R::Attack, R::Defence, R::Support}, {false, true, false}, {4, 999, 4}, 3},
      {"nobody alive", "Front", {R::Defence}, {true}, {999}, 0},
      {"no monster at all", "Back", {}, {}, {}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Both sides are emptied because units of an earlier case would otherwise still stand in the
    // slots and could be chosen as targets.
    battle.EnemySide.clear();
    battle.PlayerSide.clear();
    std::vector<Fighter> monsters;
    for (std::size_t i = 0; i < c.Roles.size(); ++i) {
      monsters.push_back(Monster(999, c.Roles[i]));
      // The hit equals the full 999 HP, so the unit is dying but keeps its slot, and its loss
      // already reads 999 before the attack under test.
      if (c.Dying[i]) monsters.back().Agent->OnDamaged(999, false, UnitType::Player);
    }
    Armed armed = Arm(Item(c.Name, {Attack("AbilityAttack", std::string(R"("attackOrder": ")") + c.Order + "\"")}, "", 4, 4));
    // This launcher holds its throws until Land is called, so they can be counted before any
    // damage is dealt. The losses can only be read after landing.
    auto& launcher = armed.Who.Agent->GetNode().CreateChild("Throws")->AddComponent<HeldLauncher>();
    armed.Who.Agent->_throwingWeaponEventPool = &launcher;

    EXPECT_TRUE(Fire(armed));
    EXPECT_EQ(launcher.InFlight.size(), c.Throws);
    launcher.Land();
    for (std::size_t i = 0; i < monsters.size(); ++i) EXPECT_EQ(Lost(monsters[i]), c.Lost[i]) << "monster " << i;
  }
}

TEST_F(AttackKindsTest, EachSideThrowsAtTheOtherAndOnlyACombatantAttacks) {
  Fighter player = Spawn(MakeUnit(50));
  Fighter monster = Monster(50);
  // The claw's unit joins the enemy side itself, so the bite with order All later hits two
  // monsters, each for 3.
  Armed monsterItem = Arm(Item("claw", {Attack("AbilityAttack")}, "", 4, 4), 50, 0, 0, Side::Enemy);
  // The pet's item sits on the player side and is fired as Pet, which checks that a pet picks the
  // same opponents as the player.
  Armed petItem = Arm(Item("bite", {Attack("AbilityAttack", R"("attackOrder": "All")")}, "", 3, 3), 50, 0, 0, Side::Player);

  EXPECT_TRUE(Fire(monsterItem, UnitType::Enemy));
  EXPECT_EQ(Lost(player), 4) << "a monster's first player-side unit";
  EXPECT_EQ(Lost(monster), 0);
  EXPECT_TRUE(Fire(petItem, UnitType::Pet));
  EXPECT_EQ(Lost(monster), 3) << "a pet throws at the monsters";
  EXPECT_EQ(Lost(monsterItem.Who), 3);
  EXPECT_EQ(Lost(player), 4);

  // Calling the ability directly with the battle itself gives it no combatant to attack from. It
  // must return false and leave the losses as they were.
  EXPECT_FALSE(petItem.Runner->Abilities()[0]->Execute(battle, AbilityBehaviourType::BattlePlay, UnitType::Player));
  EXPECT_EQ(Lost(monster), 3);
}

TEST_F(AttackKindsTest, ASplashRollsOnceHitsItsMainTargetAndEveryOtherSlotWithTheShareRoundedUp) {
  struct Case {
    const char* Name;
    const char* Order;
    float Ratio;
    int Monsters;
    bool Activated;
    std::vector<int> Lost;
  };
  // The roll is always 7. The main target takes all of it and no share on top, while the others
  // take 7 * 0.5 = 3.5, rounded up to 4. With All there is no main target, so each takes 4. Unlike
  // the plain attack, a splash with nobody there reports that it did not activate.
  const Case cases[] = {
      {"front: the first slot is the main target", "Front", 0.5f, 3, true, {7, 4, 4}},
      {"back: the last slot", "Back", 0.5f, 3, true, {4, 4, 7}},
      {"all: no main target", "All", 0.5f, 3, true, {4, 4, 4}},
      {"a lone monster takes the main hit only", "Front", 0.5f, 1, true, {7}},
      {"full share", "Back", 1.0f, 2, true, {7, 7}},
      {"nobody there", "Front", 0.5f, 0, false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    battle.EnemySide.clear();
    std::vector<Fighter> monsters;
    for (int i = 0; i < c.Monsters; ++i) monsters.push_back(Monster(100));
    // The ratio is written as a decimal number, so 0.5 becomes 0.500000, which reads back as the
    // same value.
    const std::string settings = std::string(R"("attackOrder": ")") + c.Order + R"(", "splashDamageRatio": )" + std::to_string(c.Ratio);
    Armed armed = Arm(Item(c.Name, {Attack("AbilitySplashAttack", settings)}, "", 7, 7));
    EXPECT_EQ(Fire(armed), c.Activated);
    for (std::size_t i = 0; i < monsters.size(); ++i) EXPECT_EQ(Lost(monsters[i]), c.Lost[i]) << "monster " << i;
  }
}

TEST_F(AttackKindsTest, ARepeatedTargetStacksItsBonusUntilTheTargetChanges) {
  Fighter first = Monster(1000, UnitRole::Defence);
  Fighter second = Monster(1000, UnitRole::Attack);
  // The item always rolls 5, so anything above that in a hit is the stacked bonus.
  Armed armed = Arm(Item("spear", {Attack("AbilityRepeatedTargetBonusAttack", R"("bonusDamage": 2)")}, "", 5, 5));

  std::vector<int> hits;
  for (int i = 0; i < 4; ++i) {
    const int before = Lost(first);
    Fire(armed);
    hits.push_back(Lost(first) - before);
  }
  // The first hit on a new target has no bonus, and each further hit on the same target adds 2: 5,
  // then 5 + 2, 5 + 4 and 5 + 6.
  EXPECT_EQ(hits, (std::vector<int>{5, 7, 9, 11}));

  // The front falls: the next target is new, so the stack starts again; the old one coming back
  // is new once more.
  first.Agent->OnDamaged(5000, false, UnitType::Player);
  Fire(armed);
  Fire(armed);
  EXPECT_EQ(Lost(second), 5 + 7);
  // Healing puts the first monster back in front and also lowers its loss, so the starting value
  // has to be read again before the next shot.
  first.TheUnit->IncreaseRemainHp(5000);
  const int before = Lost(first);
  Fire(armed);
  EXPECT_EQ(Lost(first) - before, 5);

  // Nobody to hit resets the stack but keeps the last target: its return stacks from 0 again.
  Fire(armed);
  battle.EnemySide.clear();
  Fire(armed);
  battle.EnemySide.push_back(first.Agent);
  const int again = Lost(first);
  Fire(armed);
  // Because the last target was kept, its return counts as a repeat. The stack goes from 0 to 1
  // and the hit is 5 + 2 instead of the plain 5 that a new target would take.
  EXPECT_EQ(Lost(first) - again, 5 + 2);
}

TEST_F(AttackKindsTest, TheManaBonusIsPaidForEachHitOrShowsTheNoticeAndAddsNothing) {
  Fighter target = Monster(1000);
  // The unit has 2 mana and each bonus costs 1, so the third shot is the first that cannot pay.
  Armed armed = Arm(Item("wand",
                         {Attack("AbilityRepeatedTargetBonusAttackUsingMana",
                                 R"("bonusDamage": 1, "manaCondition": {"type": "AbilityConditionRequireMana", "requireMana": 1})")},
                         "", 5, 5),
                    100, 0, 2);
  std::vector<int> hits;
  for (int i = 0; i < 3; ++i) {
    const int before = Lost(target);
    Fire(armed);
    hits.push_back(Lost(target) - before);
  }
  // Stack 0, 1, 2 on the same target; the mana bonus 1, 1, then none.
  EXPECT_EQ(hits, (std::vector<int>{6, 7, 7}));
  EXPECT_EQ(armed.Who.TheUnit->RemainMana(), 0);
  EXPECT_EQ(armed.View->Shown, std::vector<std::string>{"NotEnoughMp:-1"});

  // A record without its condition adds the bonus every time instead of failing.
  Armed free = Arm(Item("free", {Attack("AbilityRepeatedTargetBonusAttackUsingMana", R"("bonusDamage": 3)")}, "", 5, 5));
  // The target was already hit by the wand, but the stack belongs to the attacking record. This
  // item's first hit is therefore 5 + 0 + 3 = 8.
  const int before = Lost(target);
  Fire(free);
  EXPECT_EQ(Lost(target) - before, 8);
}

TEST_F(AttackKindsTest, AShieldAttackAddsTheCurrentShieldUpToItsLimit) {
  struct Case {
    int Limit, Shield, Added;
  };
  // The smaller of limit and shield is added and never less than zero: limit 5 with shield 8 adds
  // 5, with shield 3 adds 3. A limit of -2 adds nothing rather than weakening the hit.
  const Case cases[] = {{5, 8, 5}, {5, 3, 3}, {5, 0, 0}, {0, 8, 0}, {-2, 8, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "limit " << c.Limit << " shield " << c.Shield);
    battle.EnemySide.clear();
    Fighter target = Monster(100);
    Armed armed = Arm(Item("bash", {Attack("AbilityShieldAttack", "\"limitDamage\": " + std::to_string(c.Limit))}, "", 4, 4), 100, c.Shield);
    Fire(armed);
    EXPECT_EQ(Lost(target), 4 + c.Added);
    EXPECT_EQ(armed.Who.Agent->Shield(), c.Shield) << "the shield is not spent";
  }
}

TEST_F(AttackKindsTest, TheLowHpBonusRidesOnThatHitOnlyAndNeedsAUnit) {
  struct Case {
    int RemainHp;
    int Hit;
  };
  // Ratio 0.5, bonus 10, maximum HP 100: at or below half HP.
  const Case cases[] = {{50, 14}, {49, 14}, {51, 4}, {100, 4}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.RemainHp);
    battle.EnemySide.clear();
    Fighter target = Monster(100);
    Armed armed = Arm(Item("axe", {Attack("AbilityBonusDamageBasedOnRemainHpAttack", R"("hpRemainRatio": 0.5, "bonusDamage": 10)")}, "", 4, 4));
    // A negative amount lowers the HP: for 49 this is 49 - 100 = -51, taken from the full 100.
    armed.Who.TheUnit->IncreaseRemainHp(c.RemainHp - 100);
    armed.Runner->SetBonusDamage(1);
    EXPECT_TRUE(Fire(armed));
    EXPECT_EQ(Lost(target), c.Hit + 1);
    // The low-HP bonus must not stay in the runner's bonus damage, or the next hit would carry it
    // even after the unit had healed.
    EXPECT_EQ(armed.Runner->BonusDamage, 1) << "the item's own bonus is left as it was";
  }
  Armed armed = Arm(Item("axe2", {Attack("AbilityBonusDamageBasedOnRemainHpAttack")}));
  // The kind needs a unit whose remaining HP it can compare, so handing it the battle itself
  // returns false.
  EXPECT_FALSE(armed.Runner->Abilities()[0]->Execute(battle, AbilityBehaviourType::BattlePlay, UnitType::Player));
}

}  // namespace
