#pragma once
// The kinds of main ability an item definition lists, as plain records: each kind's settings
// with the defaults its constructor gives, and its default set of moments. Amounts are whole
// numbers; ratios are fractions (0.1 = 10 %). The work each kind does in a run belongs to the
// battle and manage phases.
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
#include <memory>

#include "Core/Ability/Ability.h"
#include "Core/Ability/AbilityCondition.h"
#include "Core/Battle/UnitEnums.h"

namespace Vorlen::Core {

class AbilityAttack : public MainAbility {
 public:
  AbilityAttack() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("attackOrder", _attackOrder);
  }

 protected:
  AttackType _attackOrder = AttackType::Front;
};

class AbilityAllyRestoreHp : public MainAbility {
 public:
  AbilityAllyRestoreHp() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("restoreHp", _restoreHp);
  }

 protected:
  int _restoreHp = 1;
};

// Both halves of the rune need BattleReady and BattleEnd, so those are its default moments.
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
  float _loseRate = 0.5f;
  int _increaseShield = 1;
};

class AbilityBonusDamageBasedOnRemainHpAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("hpRemainRatio", _hpRemainRatio);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  float _hpRemainRatio = 0;
  int _bonusDamage = 0;
};

class AbilityIncreaseBonusDamage : public MainAbility {
 public:
  AbilityIncreaseBonusDamage() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  int _bonusDamage = 0;
};

class AbilityIncreaseCoin : public MainAbility {
 public:
  AbilityIncreaseCoin() : MainAbility(AbilityBehaviourType::ManageReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseCoin", _increaseCoin);
  }

 protected:
  int _increaseCoin = 1;
};

class AbilityIncreaseCounterDamage : public MainAbility {
 public:
  AbilityIncreaseCounterDamage() : MainAbility(AbilityBehaviourType::BattleDamaged) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("counterDamage", _counterDamage);
  }

 protected:
  int _counterDamage = 0;
};

class AbilityIncreaseCriticalDamageRatio : public MainAbility {
 public:
  AbilityIncreaseCriticalDamageRatio() : MainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("criticalDamageRatio", _criticalDamageRatio);
  }

 protected:
  float _criticalDamageRatio = 0;
};

// Has no amount of its own.
class AbilityIncreaseCriticalRatio : public MainAbility {
 public:
  AbilityIncreaseCriticalRatio() : MainAbility(AbilityBehaviourType::BattleReady) {}
};

class AbilityIncreaseDamageResistance : public MainAbility {
 public:
  AbilityIncreaseDamageResistance() : MainAbility(AbilityBehaviourType::BattleDamaged) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("damageResistance", _damageResistance);
  }

 protected:
  int _damageResistance = 1;
};

class AbilityIncreaseHp : public MainAbility {
 public:
  AbilityIncreaseHp() : MainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("increaseHp", _increaseHp);
  }

 protected:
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
  int _increaseShield = 1;
  AttackType _targetType = AttackType::None;
};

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
  float _hpRemainRatio = 0;
  int _increaseShield = 1;
};

class AbilityRepeatedTargetBonusAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  int _bonusDamage = 1;
};

// The repeated-target attack that adds its bonus once more when the mana condition is met.
class AbilityRepeatedTargetBonusAttackUsingMana : public AbilityRepeatedTargetBonusAttack {
 public:
  const AbilityCondition* ManaCondition() const { return _manaCondition.get(); }

  template <class V>
  void Fields(V& v) {
    AbilityRepeatedTargetBonusAttack::Fields(v);
    v("manaCondition", _manaCondition);
  }

 protected:
  std::unique_ptr<AbilityCondition> _manaCondition;
};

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
  int _restoreHp = 1;
  AttackType _restoreTargetType = AttackType::None;
};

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
  int _restoreMana = 1;
  AttackType _restoreTargetType = AttackType::None;
};

class AbilityShieldAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("limitDamage", _limitDamage);
  }

 protected:
  int _limitDamage = 0;
};

class AbilitySplashAttack : public AbilityAttack {
 public:
  template <class V>
  void Fields(V& v) {
    AbilityAttack::Fields(v);
    v("splashDamageRatio", _splashDamageRatio);
  }

 protected:
  float _splashDamageRatio = 1.0f;
};

}  // namespace Vorlen::Core
