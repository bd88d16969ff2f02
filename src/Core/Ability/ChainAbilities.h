#pragma once
// The kinds of chain ability an item definition may carry, as plain records: each kind's
// settings with the defaults its constructor gives, its default set of moments, and its effect
// (OnChainAbilityEvent, in ChainAbilities.cpp). Amounts are whole numbers; ratios and
// accelerations are fractions.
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
//
// The chain dispatch (ChainAbility::ExecuteChainEvent) hands each effect the acting unit, a
// runner and a value. "Own" below is this ability's runner, "target" the runner handed in (the
// own runner under most condition types, a chain item's runner under Each and under And with
// target type Target), and "value" the count the condition type gives (1 where it gives none):
//
//   AlwaysMaximumDamage          target LowDamage = HighDamage
//   ApplyVampiricWeapon          the unit heals ratio x damage (rounded up) whenever the target's
//                                item hits; one more listener per call
//   IncreaseCounterDamage        unit counter damage += value x amount
//   IncreaseDamageResistance     unit resistance += base + value x chain
//   IncreaseItemAcceleration     own speed += acceleration x value
//   IncreaseItemBonusDamage      own bonus += value x bonus
//   IncreaseShield               unit shield += value x amount, shown over the own item
//   IncreaseShieldBasedOnRemainHp  unit shield += amount while remaining/maximum HP <= ratio
//   IncreaseTarget...            target speed, bonus, critical multiplier or chance += amount
//   RestoreHp                    unit heals value x amount
//   RestoreHpTargetActivate      (its own work, below)
//   TargetActivate               the target fires all its abilities at this moment
//
// A kind that changes a runner does so only to a battle runner (BattleItemEvent), and a runner
// that is missing is left alone.
#include <memory>
#include <string>

#include "Core/Ability/Ability.h"

namespace Vorlen::Core {

class ChainAbilityAlwaysMaximumDamage : public ChainAbility {
 public:
  ChainAbilityAlwaysMaximumDamage() : ChainAbility(AbilityBehaviourType::BattleReady) {}
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;
};

// Each call adds one more hit listener to the unit, for the rest of the battle.
class ChainAbilityApplyVampiricWeapon : public ChainAbility {
 public:
  ChainAbilityApplyVampiricWeapon() : ChainAbility(AbilityBehaviourType::BattleReady) {}
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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

// A missing runner, its target's or its own, is a broken backpack: it is logged as an error and
// nothing changes.
class ChainAbilityIncreaseTargetAcceleration : public ChainAbility {
 public:
  ChainAbilityIncreaseTargetAcceleration() : ChainAbility(AbilityBehaviourType::BattleReady) {}
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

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
  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
    v("restoreHp", _restoreHp);
  }

 protected:
  int _restoreHp = 0;
};

// Heals the acting unit whenever one of the chain items activates at one of the target moments.
// It replaces the chain dispatch: the condition type and chain condition play no part. When it
// runs (by default once, when the battle gets ready) it adds a heal to the activation callback of
// every chain item's runner on the acting unit, and always counts as activated. The heal asks for
// the agent again each time, so an agent gone meanwhile is healed no more.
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
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  AbilityBehaviourType _targetBehaviourType = AbilityBehaviourType::BattlePlay;
  int _restoreHp = 1;
};

// Fires the target's abilities at once, with the moment and unit type of this ability's own
// execution: the target's activation callback runs, its cooldown is not reset.
//
// A runner already being fired through a target activation is never fired again from inside
// that firing: this ability's own runner (handed in under every condition type but Each, and And
// with target type Target) and any runner further up a chain of activations (two items that
// activate each other) are skipped, so every firing ends and fires each runner once.
class ChainAbilityTargetActivate : public ChainAbility {
 public:
  ChainAbilityTargetActivate() : ChainAbility(AbilityBehaviourType::BattlePlay) {}

  void OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int value) override;

 protected:
  bool ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                       UnitType attackerUnitType) override;

  AbilityBehaviourType _executeBehaviourType = AbilityBehaviourType::BattlePlay;
  UnitType _executeUnitType = UnitType::None;
};

}  // namespace Vorlen::Core
