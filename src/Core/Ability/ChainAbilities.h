#pragma once
// The kinds of chain ability an item definition may carry, as plain records: each kind's
// settings with the defaults its constructor gives, and its default set of moments. Amounts are
// whole numbers; ratios and accelerations are fractions. The work each kind does belongs to the
// battle.
//
//   kind                                      default moments  settings (default)
//   ChainAbilityAlwaysMaximumDamage           BattleReady      none
//   ChainAbilityApplyVampiricWeapon           BattleReady      vampiricRatio (0.1)
//   ChainAbilityIncreaseCounterDamage         BattleDamaged    counterDamage (0)
//   ChainAbilityIncreaseDamageResistance      BattleDamaged    baseResistance (0), chainResistance (1)
//   ChainAbilityIncreaseItemAcceleration      BattleReady      acceleration (0)
//   ChainAbilityIncreaseItemBonusDamage       BattlePlay       bonusDamage (0)
//   ChainAbilityIncreaseShield                BattleReady      increaseShield (0)
//   ChainAbilityIncreaseShieldBasedOnRemainHp BattleReady      hpRemainRatio (0), increaseShield (1)
//   ChainAbilityIncreaseTargetAcceleration    BattleReady      acceleration (0)
//   ChainAbilityIncreaseTargetBonusDamage     BattleReady      bonusDamage (0)
//   ChainAbilityIncreaseTargetCriticalDamage  BattleReady      criticalDamageRatio (0)
//   ChainAbilityIncreaseTargetCriticalRatio   BattlePlay       criticalRatio (0)
//   ChainAbilityRestoreHp                     BattlePlay       restoreHp (0)
//   ChainAbilityRestoreHpTargetActivate       BattleReady      targetBehaviourType (BattlePlay), restoreHp (1)
//   ChainAbilityTargetActivate                BattlePlay       none
#include "Core/Ability/Ability.h"

namespace Vorlen::Core {

class ChainAbilityAlwaysMaximumDamage : public ChainAbility {
 public:
  ChainAbilityAlwaysMaximumDamage() : ChainAbility(AbilityBehaviourType::BattleReady) {}
};

class ChainAbilityApplyVampiricWeapon : public ChainAbility {
 public:
  ChainAbilityApplyVampiricWeapon() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("vampiricRatio", _vampiricRatio);
  }

 protected:
  float _vampiricRatio = 0.1f;
};

class ChainAbilityIncreaseCounterDamage : public ChainAbility {
 public:
  ChainAbilityIncreaseCounterDamage() : ChainAbility(AbilityBehaviourType::BattleDamaged) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("counterDamage", _counterDamage);
  }

 protected:
  int _counterDamage = 0;
};

class ChainAbilityIncreaseDamageResistance : public ChainAbility {
 public:
  ChainAbilityIncreaseDamageResistance() : ChainAbility(AbilityBehaviourType::BattleDamaged) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("baseResistance", _baseResistance);
    v("chainResistance", _chainResistance);
  }

 protected:
  int _baseResistance = 0;
  int _chainResistance = 1;
};

class ChainAbilityIncreaseItemAcceleration : public ChainAbility {
 public:
  ChainAbilityIncreaseItemAcceleration() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("acceleration", _acceleration);
  }

 protected:
  float _acceleration = 0;
};

class ChainAbilityIncreaseItemBonusDamage : public ChainAbility {
 public:
  ChainAbilityIncreaseItemBonusDamage() : ChainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  int _bonusDamage = 0;
};

class ChainAbilityIncreaseShield : public ChainAbility {
 public:
  ChainAbilityIncreaseShield() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("increaseShield", _increaseShield);
  }

 protected:
  int _increaseShield = 0;
};

class ChainAbilityIncreaseShieldBasedOnRemainHp : public ChainAbility {
 public:
  ChainAbilityIncreaseShieldBasedOnRemainHp() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("hpRemainRatio", _hpRemainRatio);
    v("increaseShield", _increaseShield);
  }

 protected:
  float _hpRemainRatio = 0;
  int _increaseShield = 1;
};

class ChainAbilityIncreaseTargetAcceleration : public ChainAbility {
 public:
  ChainAbilityIncreaseTargetAcceleration() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("acceleration", _acceleration);
  }

 protected:
  float _acceleration = 0;
};

class ChainAbilityIncreaseTargetBonusDamage : public ChainAbility {
 public:
  ChainAbilityIncreaseTargetBonusDamage() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("bonusDamage", _bonusDamage);
  }

 protected:
  int _bonusDamage = 0;
};

class ChainAbilityIncreaseTargetCriticalDamage : public ChainAbility {
 public:
  ChainAbilityIncreaseTargetCriticalDamage() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("criticalDamageRatio", _criticalDamageRatio);
  }

 protected:
  float _criticalDamageRatio = 0;
};

class ChainAbilityIncreaseTargetCriticalRatio : public ChainAbility {
 public:
  ChainAbilityIncreaseTargetCriticalRatio() : ChainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("criticalRatio", _criticalRatio);
  }

 protected:
  float _criticalRatio = 0;
};

class ChainAbilityRestoreHp : public ChainAbility {
 public:
  ChainAbilityRestoreHp() : ChainAbility(AbilityBehaviourType::BattlePlay) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("restoreHp", _restoreHp);
  }

 protected:
  int _restoreHp = 0;
};

// Heals the acting unit whenever one of the chain items activates at one of the target moments.
class ChainAbilityRestoreHpTargetActivate : public ChainAbility {
 public:
  ChainAbilityRestoreHpTargetActivate() : ChainAbility(AbilityBehaviourType::BattleReady) {}

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("targetBehaviourType", _targetBehaviourType);
    v("restoreHp", _restoreHp);
  }

 protected:
  AbilityBehaviourType _targetBehaviourType = AbilityBehaviourType::BattlePlay;
  int _restoreHp = 1;
};

// Fires the chain items' own abilities at the moment this one runs.
class ChainAbilityTargetActivate : public ChainAbility {
 public:
  ChainAbilityTargetActivate() : ChainAbility(AbilityBehaviourType::BattlePlay) {}
};

}  // namespace Vorlen::Core
