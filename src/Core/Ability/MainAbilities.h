#pragma once
// The kinds of main ability an item definition lists: each kind's settings with the defaults its
// constructor gives, its default set of moments, and its work (ExecuteInternal, in
// MainAbilities.cpp), which answers whether the ability activated. Amounts are whole numbers;
// ratios are fractions (0.1 = 10 %).
//
//   kind                                       default moments    settings (default)
//   AbilityAttack                              BattlePlay         attackOrder (Front)
//   AbilityAllyRestoreHp                       BattlePlay         restoreHp (1)
//   AbilityBerserkerRune                       BattleReady+End    loseRate (0.5), increaseShield (1)
//   AbilityBonusDamageBasedOnRemainHpAttack    BattlePlay         attack + hpRemainRatio (0), bonusDamage (0)
//   AbilityIncreaseBonusDamage                 BattlePlay         bonusDamage (0)
//   AbilityIncreaseCoin                        ManageReady        increaseCoin (1)
//   AbilityIncreaseCounterDamage               BattleDamaged      counterDamage (0)
//   AbilityIncreaseCriticalDamageRatio         BattlePlay         criticalDamageRatio (0)
//   AbilityIncreaseCriticalRatio               BattleReady        none
//   AbilityIncreaseDamageResistance            BattleDamaged      damageResistance (1)
//   AbilityIncreaseHp                          BattleReady        increaseHp (0)
//   AbilityIncreaseMana                        BattleReady        increaseMana (1)
//   AbilityIncreasePermanentMana               ManageReady        increaseMana (1)
//   AbilityIncreaseShield                      BattleReady        increaseShield (1), targetType (None)
//   AbilityIncreaseShieldBasedOnRemainHp       BattleReady        hpRemainRatio (0), increaseShield (1)
//   AbilityRepeatedTargetBonusAttack           BattlePlay         attack + bonusDamage (1)
//   AbilityRepeatedTargetBonusAttackUsingMana  BattlePlay         repeated attack + manaCondition (none)
//   AbilityRestoreHp                           BattlePlay         restoreHp (1), restoreTargetType (None)
//   AbilityRestoreMana                         BattlePlay         restoreMana (1), restoreTargetType (None)
//   AbilityShieldAttack                        BattlePlay         attack + limitDamage (0)
//   AbilitySplashAttack                        BattlePlay         attack + splashDamageRatio (1.0)
//
// The acting unit is the event as a combatant (IBattleUnitEvent); a kind that works on the unit
// does nothing and answers false without one. A kind that changes its runner's battle values
// needs a battle runner (BattleItemEvent), and the manage-time kinds a manage runner
// (IManageItemEvent); without it they do nothing, but still answer true, as they do whatever
// their runner: they have no condition of their own to fail. Floating numbers over the item
// show only for a battle runner.
//
// An attack's opposing side is the monsters' (Enemy) for an attacker of the player's side
// (Player, Pet, or None) and the player's side for a monster. Support kinds with a target type
// pick on the acting unit's own side, the acting unit itself when that side has no target.
//
// State a kind keeps (the rune's lost HP, the repeated target) lives in the runner's private copy
// and so starts empty every battle; copies are made from the settings only.
#include <memory>
#include <vector>

#include "Core/Ability/Ability.h"
#include "Core/Ability/AbilityCondition.h"
#include "Core/Ability/DamageData.h"
#include "Core/Battle/UnitEnums.h"

namespace Vorlen::Core {

class BattleItemEvent;
class IBattleUnitEvent;
class Unit;
class UnitAgent;

// Throws the item at one opposing unit (Front or Back) or at every occupied slot of the opposing
// side (All), one roll per hit. It counts as activated whenever it has a unit, also when there
// was nobody to throw at.
class AbilityAttack : public MainAbility {
 public:
  AbilityAttack() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("attackOrder", _attackOrder);
  }

  // The side an attacker of `attackerUnitType` throws at.
  static UnitType OpposingSide(UnitType attackerUnitType) {
    return attackerUnitType == UnitType::Enemy ? UnitType::Player : UnitType::Enemy;
  }

  // One hit of this item: a whole number from the runner's damage range, both ends included,
  // plus its bonus, with its critical chance and multiplier. Without a battle runner the hit
  // does no damage.
  virtual DamageData CalculateDamage(UnitType attackerUnitType);

  // The acting unit of the current execution; set at the start of each one.
  IBattleUnitEvent* BattleUnitEvent = nullptr;

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;
  // The runner as a battle runner, or null.
  BattleItemEvent* BattleRunner() const;
  // Copies the opposing side's occupied slots into _targets (the side's own list is overwritten
  // by the next query, which a hit landing at once may make).
  void CopyTargets(UnitType attackerUnitType);

  AttackType _attackOrder = AttackType::Front;
  // Kept between firings so copying the targets allocates nothing once it has grown.
  std::vector<UnitAgent*> _targets;
};

// Heals the acting unit (no number over the item), then every pet of the player's side, dying
// pets included, each through its own healing, showing each pet's heal over the item.
class AbilityAllyRestoreHp : public MainAbility {
 public:
  AbilityAllyRestoreHp() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("restoreHp", _restoreHp);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _restoreHp = 1;
  std::vector<UnitAgent*> _allies;
};

// When the battle gets ready the unit gives up a share of its remaining HP (rounded up, shown as
// damage) for a shield; at the end of a won battle the HP comes back, capped at maximum HP and
// shown nowhere. Both halves need BattleReady and BattleEnd, so those are its default moments. A
// unit at 1 HP gives up nothing, and the rune never takes the last point of HP.
class AbilityBerserkerRune : public MainAbility {
 public:
  AbilityBerserkerRune() : MainAbility(AbilityBehaviourType::BattleReady | AbilityBehaviourType::BattleEnd) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("loseRate", _loseRate);
    v("increaseShield", _increaseShield);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  float _loseRate = 0.5f;
  int _increaseShield = 1;
  // HP given up this battle, owed back at its end.
  int _loseHp = 0;
};

// An attack whose hit carries a bonus while the unit's remaining share of HP is at or below the
// ratio; the bonus is taken off again after the throw.
class AbilityBonusDamageBasedOnRemainHpAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("hpRemainRatio", _hpRemainRatio);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  float _hpRemainRatio = 0;
  int _bonusDamage = 0;
};

// Adds to the item's bonus damage at every activation, for the rest of the battle.
class AbilityIncreaseBonusDamage : public MainAbility {
 public:
  AbilityIncreaseBonusDamage() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _bonusDamage = 0;
};

// Coins from the item when the manage phase opens.
class AbilityIncreaseCoin : public MainAbility {
 public:
  AbilityIncreaseCoin() : MainAbility(AbilityBehaviourType::ManageReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseCoin", _increaseCoin);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _increaseCoin = 1;
};

// Counter damage for the next hit. It never counts as an activation: no callback, feedback or
// sound follows it.
class AbilityIncreaseCounterDamage : public MainAbility {
 public:
  AbilityIncreaseCounterDamage() : MainAbility(AbilityBehaviourType::BattleDamaged) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("counterDamage", _counterDamage);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _counterDamage = 0;
};

// Adds to the item's critical multiplier at every activation.
class AbilityIncreaseCriticalDamageRatio : public MainAbility {
 public:
  AbilityIncreaseCriticalDamageRatio() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("criticalDamageRatio", _criticalDamageRatio);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  float _criticalDamageRatio = 0;
};

// Has no amount of its own and changes nothing. It answers true only for an event that is the
// battle itself, which a runner never hands it (in battle the event is the acting unit).
class AbilityIncreaseCriticalRatio : public MainAbility {
 public:
  AbilityIncreaseCriticalRatio() : MainAbility(AbilityBehaviourType::BattleReady) {}

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;
};

// Resistance against the hit being taken: on-hit abilities run before the hit is applied.
class AbilityIncreaseDamageResistance : public MainAbility {
 public:
  AbilityIncreaseDamageResistance() : MainAbility(AbilityBehaviourType::BattleDamaged) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("damageResistance", _damageResistance);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _damageResistance = 1;
};

// Maximum HP for the battle.
class AbilityIncreaseHp : public MainAbility {
 public:
  AbilityIncreaseHp() : MainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseHp", _increaseHp);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _increaseHp = 0;
};

// Mana for the current battle.
class AbilityIncreaseMana : public MainAbility {
 public:
  AbilityIncreaseMana() : MainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseMana", _increaseMana);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _increaseMana = 1;
};

// Mana kept for the rest of the run, granted in the manage phase.
class AbilityIncreasePermanentMana : public MainAbility {
 public:
  AbilityIncreasePermanentMana() : MainAbility(AbilityBehaviourType::ManageReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseMana", _increaseMana);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _increaseMana = 1;
};

// With targetType None the acting unit gains the shield; otherwise the unit of its own side that
// the target type picks.
class AbilityIncreaseShield : public MainAbility {
 public:
  AbilityIncreaseShield() : MainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseShield", _increaseShield);
    v("targetType", _targetType);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _increaseShield = 1;
  AttackType _targetType = AttackType::None;
};

// A shield while the unit's remaining share of HP is at or below the ratio; otherwise nothing,
// and no activation.
class AbilityIncreaseShieldBasedOnRemainHp : public MainAbility {
 public:
  AbilityIncreaseShieldBasedOnRemainHp() : MainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("hpRemainRatio", _hpRemainRatio);
    v("increaseShield", _increaseShield);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  float _hpRemainRatio = 0;
  int _increaseShield = 1;
};

// An attack whose bonus stacks while it keeps hitting the same unit: 0 on a new target, then one
// bonus more with every further hit on it.
class AbilityRepeatedTargetBonusAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("bonusDamage", _bonusDamage);
  }

  DamageData CalculateDamage(UnitType attackerUnitType) override;

 protected:
  int _bonusDamage = 1;
  // The unit hit last. Weak, so that a unit gone meanwhile never matches a newcomer.
  std::weak_ptr<Unit> _lastTarget;
  int _stackBonusDamage = 0;
};

// The repeated-target attack that adds its bonus once more when the mana condition is met (a
// mana requirement pays for it, or shows its notice and adds nothing). Without a condition the
// bonus is always added, as an ability without a condition always runs.
class AbilityRepeatedTargetBonusAttackUsingMana : public AbilityRepeatedTargetBonusAttack {
 public:
  const AbilityCondition* ManaCondition() const { return _manaCondition.get(); }

  template <class V>
  void Fields(V& v) {
    AbilityRepeatedTargetBonusAttack::Fields(v);
    v("manaCondition", _manaCondition);
  }

  DamageData CalculateDamage(UnitType attackerUnitType) override;

 protected:
  std::unique_ptr<AbilityCondition> _manaCondition;
};

// Heals the acting unit, or with a restore target type the unit of its own side that it picks.
class AbilityRestoreHp : public MainAbility {
 public:
  AbilityRestoreHp() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("restoreHp", _restoreHp);
    v("restoreTargetType", _restoreTargetType);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _restoreHp = 1;
  AttackType _restoreTargetType = AttackType::None;
};

// Mana as AbilityRestoreHp gives HP; the item shows the configured amount.
class AbilityRestoreMana : public MainAbility {
 public:
  AbilityRestoreMana() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("restoreMana", _restoreMana);
    v("restoreTargetType", _restoreTargetType);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  int _restoreMana = 1;
  AttackType _restoreTargetType = AttackType::None;
};

// An attack that adds the unit's current shield, up to the limit, to its hit.
class AbilityShieldAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("limitDamage", _limitDamage);
  }

  DamageData CalculateDamage(UnitType attackerUnitType) override;

 protected:
  int _limitDamage = 0;
};

// One roll for the whole splash: the main target (the last occupied slot for Back, the first for
// Front, none for All and None) takes the hit, every other occupied slot of the opposing side the
// share of it, rounded up. Each thrown hit rolls its own critical. No activation against an empty
// side.
class AbilitySplashAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("splashDamageRatio", _splashDamageRatio);
  }

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  float _splashDamageRatio = 1.0f;
};

}  // namespace Vorlen::Core
