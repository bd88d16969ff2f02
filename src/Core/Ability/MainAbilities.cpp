/*
 * Carries out the main abilities against the unit that arrives as the event and the runner that
 * owns the ability copy. Effects on a unit go through IBattleUnitEvent, damage range, bonus and
 * critical values live on BattleItemEvent, and coins and permanent mana go to IManageItemEvent. An
 * attack stores the acting unit first and then rolls its hits through the virtual CalculateDamage,
 * where several derived attacks add their bonuses by reading that stored unit. Changes to the
 * runner's values stay for its later attacks, so the order in which abilities run matters.
 */
#include "Core/Ability/MainAbilities.h"

#include <algorithm>
#include <cmath>

#include "Core/Ability/GameItemEvent.h"
#include "Core/Ability/IManageItemEvent.h"
#include "Core/Battle/BattleItemEvent.h"
#include "Core/Battle/IBattleUnitEvent.h"
#include "Core/Battle/IGameBattleEvent.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "platform/util/Random.h"

namespace Vorlen::Core {
namespace {

IBattleUnitEvent* AsUnit(IVorlenGameEvent& vorlenGameEvent) { return dynamic_cast<IBattleUnitEvent*>(&vorlenGameEvent); }

// Remaining HP as a share of maximum HP; a unit without maximum HP counts as empty rather than
// dividing by zero.
float RemainHpRatio(const IBattleUnitEvent& unit) {
  if (unit.Hp() <= 0) return 0.f;
  // Both operands are cast before dividing, since whole-number division would turn 30 of 100 HP
  // into 0 instead of 0.3.
  return static_cast<float>(unit.RemainHp()) / static_cast<float>(unit.Hp());
}

// `ratio` x `value` in single precision, rounded up.
int CeilTimes(float ratio, int value) { return static_cast<int>(std::ceil(ratio * static_cast<float>(value))); }

// Floating numbers over the item belong to the battle's runners.
void ShowOnBattleItem(GameItemEvent* runner, int value, BackpackItemEffectType type) {
  // The cast also yields null for a null runner, so an ability without one simply shows nothing.
  if (dynamic_cast<BattleItemEvent*>(runner) != nullptr) runner->ShowItemFloatingEffect(value, type);
}

// The unit of the acting unit's own side that `targetType` picks, or the acting unit itself
// (also with target type None, and when that side has nobody alive).
IBattleUnitEvent& OwnSideTarget(IBattleUnitEvent& unit, AttackType targetType, UnitType attackerUnitType) {
  // None is answered before the side is queried, so it never reaches GetTargetAgent as a target
  // type.
  if (targetType == AttackType::None) return unit;
  UnitAgent* target = unit.GetTargetAgent(attackerUnitType, targetType);
  if (target == nullptr) return unit;
  return *target;
}

// Returns a reference, so the empty fallback is static and outlives the call.
const std::string& EntityIdOf(const ::EquipItem* item) {
  static const std::string none;
  return item != nullptr ? item->EntityId : none;
}

}  // namespace

// --- attacks ----------------------------------------------------------------------------------

BattleItemEvent* AbilityAttack::BattleRunner() const { return dynamic_cast<BattleItemEvent*>(ItemEvent()); }

// Needs BattleUnitEvent to be set already; both callers return early when it is null.
void AbilityAttack::CopyTargets(UnitType attackerUnitType) {
  const std::vector<UnitAgent*>& side = BattleUnitEvent->GetTargetAgents(OpposingSide(attackerUnitType));
  _targets.assign(side.begin(), side.end());
}

bool AbilityAttack::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType attackerUnitType) {
  // Must come before any CalculateDamage call: the repeated-target, mana and shield overrides read
  // this member for their target, payment or shield.
  BattleUnitEvent = AsUnit(vorlenGameEvent);
  if (BattleUnitEvent == nullptr) return false;
  // Every order other than All, None included, takes the single-target path.
  if (_attackOrder != AttackType::All) {
    UnitAgent* defender = BattleUnitEvent->GetTargetAgent(OpposingSide(attackerUnitType), _attackOrder);
    const DamageData data = CalculateDamage(attackerUnitType);
    BattleUnitEvent->Attack(defender, data);
    return true;
  }
  CopyTargets(attackerUnitType);
  // By index over our own copy: a hit may land at once and run the defender's on-hit abilities.
  for (std::size_t i = 0; i < _targets.size(); ++i) {
    // Rolled inside the loop, so each target gets its own damage, and an override's work, such as
    // a mana check or a shield reading, is repeated for each hit.
    const DamageData data = CalculateDamage(attackerUnitType);
    BattleUnitEvent->Attack(_targets[i], data);
  }
  return true;
}

// The base hit that the overrides extend. With a range of 3 to 5 and a bonus of 2 the roll is
// drawn from Range(3, 6), giving 3, 4 or 5, and the hit does 5 to 7. Without a battle runner it
// starts at 0, and an override may still add to it.
DamageData AbilityAttack::CalculateDamage(UnitType) {
  const BattleItemEvent* runner = BattleRunner();
  if (runner == nullptr) return DamageData(EntityIdOf(Item()), 0, 0.f, 2.0f);
  // Both ends of the range are included; an upside-down range rolls its low end.
  const int damage = platform::Random::Range(runner->LowDamage, runner->HighDamage + 1) + runner->BonusDamage;
  return DamageData(EntityIdOf(Item()), damage, runner->CriticalRatio, runner->CriticalDamageRatio);
}

bool AbilityBonusDamageBasedOnRemainHpAttack::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                                                              UnitType attackerUnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  // Decided once, before the throw, so HP lost or regained while the attack runs does not change
  // the bonus. The limit itself counts: with a ratio of 0.5, a unit at 50 of 100 HP gets it.
  const int bonus = _hpRemainRatio >= RemainHpRatio(*unit) ? _bonusDamage : 0;
  BattleItemEvent* runner = BattleRunner();
  // The bonus travels through the runner because CalculateDamage reads it there, so every hit of
  // an All attack carries it.
  if (runner != nullptr) runner->BonusDamage += bonus;
  const bool activated = AbilityAttack::ExecuteInternal(vorlenGameEvent, executeBehaviourType, attackerUnitType);
  // Subtracts the same amount rather than writing back a saved value, which keeps any other change
  // made to BonusDamage during the attack.
  if (runner != nullptr) runner->BonusDamage -= bonus;
  return activated;
}

// With a bonus of 3, hits on units A, A, A, B add 0, 3, 6 and 0. Each call advances or resets the
// stack, so it should be made once per thrown hit and not to preview damage.
DamageData AbilityRepeatedTargetBonusAttack::CalculateDamage(UnitType attackerUnitType) {
  UnitAgent* target = BattleUnitEvent != nullptr ? BattleUnitEvent->GetTargetAgent(OpposingSide(attackerUnitType), _attackOrder) : nullptr;
  Unit* targetUnit = target != nullptr ? target->GetUnit() : nullptr;
  // Holding the shared pointer keeps the last unit alive during the comparison, so its address
  // cannot be reused by another unit.
  const std::shared_ptr<Unit> last = _lastTarget.lock();
  // The null test is needed because an expired last target also locks to null, and two nulls would
  // count as a repeated hit.
  if (targetUnit != nullptr && targetUnit == last.get()) {
    _stackBonusDamage += _bonusDamage;
  } else {
    _stackBonusDamage = 0;
    if (targetUnit != nullptr) _lastTarget = target->GetUnitShared();
  }
  DamageData data = AbilityAttack::CalculateDamage(attackerUnitType);
  data.Damage += _stackBonusDamage;
  return data;
}

// The stack moves first, whether or not the mana condition passes. With a bonus of 3 and the
// condition met twice on one unit, the first hit adds 0 + 3 and the second 3 + 3.
DamageData AbilityRepeatedTargetBonusAttackUsingMana::CalculateDamage(UnitType attackerUnitType) {
  DamageData data = AbilityRepeatedTargetBonusAttack::CalculateDamage(attackerUnitType);
  // A missing condition short-circuits to true, while a condition without an acting unit to test
  // counts as not met.
  const bool paid = _manaCondition == nullptr ||
                    (BattleUnitEvent != nullptr && _manaCondition->IsValidate(*BattleUnitEvent, ItemEvent()));
  if (paid) data.Damage += _bonusDamage;
  return data;
}

// The shield is read, not spent. With a limit of 5, a shield of 8 adds 5 and a shield of 3 adds 3.
DamageData AbilityShieldAttack::CalculateDamage(UnitType attackerUnitType) {
  DamageData data = AbilityAttack::CalculateDamage(attackerUnitType);
  // A negative limit in the data adds nothing rather than turning the range upside down.
  const int shield = BattleUnitEvent != nullptr ? BattleUnitEvent->GetShield() : 0;
  data.Damage += std::clamp(shield, 0, std::max(0, _limitDamage));
  return data;
}

bool AbilitySplashAttack::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType attackerUnitType) {
  BattleUnitEvent = AsUnit(vorlenGameEvent);
  if (BattleUnitEvent == nullptr) return false;
  const DamageData data = CalculateDamage(attackerUnitType);
  CopyTargets(attackerUnitType);
  // Guards the back() and front() calls below, which need a non-empty list.
  if (_targets.empty()) return false;
  // Taken from the rolled damage with its bonus, before any critical: a ratio of 0.5 on 7 damage
  // gives 3.5, rounded up to 4.
  const int splash = CeilTimes(_splashDamageRatio, data.Damage);

  UnitAgent* main = nullptr;
  // The main target is removed from the list so that the loop below does not hit it a second time.
  // For All and None nothing is removed, and every listed unit takes the splash share.
  if (_attackOrder == AttackType::Back) {
    main = _targets.back();
    _targets.pop_back();
  } else if (_attackOrder == AttackType::Front) {
    main = _targets.front();
    _targets.erase(_targets.begin());
  }
  BattleUnitEvent->Attack(main, data);
  for (std::size_t i = 0; i < _targets.size(); ++i)
    BattleUnitEvent->Attack(_targets[i], DamageData(data.ItemEntityId, splash, data.CriticalRatio, data.CriticalDamageRatio));
  return true;
}

// --- the unit's own values ----------------------------------------------------------------------

bool AbilityAllyRestoreHp::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  // The player's side, whichever side acts; copied before any heal.
  const std::vector<UnitAgent*>& side = unit->GetTargetAgents(UnitType::Pet);
  _allies.assign(side.begin(), side.end());
  unit->RestoreHp(_restoreHp);
  for (UnitAgent* ally : _allies) {
    // The list covers the whole player's side, so other unit types are passed over here.
    if (ally == nullptr || ally->UnitType() != UnitType::Pet) continue;
    // Shows the amount RestoreHp reports rather than the configured one.
    const int healed = ally->RestoreHp(_restoreHp);
    ShowOnBattleItem(ItemEvent(), healed, BackpackItemEffectType::RestoreHp);
  }
  return true;
}

// At BattleReady with a rate of 0.5 and 7 HP left, 3.5 rounds up to 4, so the unit drops to 3 and
// 4 is remembered for BattleEnd. Moments are compared for equality, so each half runs only when
// called with exactly that one flag.
bool AbilityBerserkerRune::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType, UnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  if (executeBehaviourType == AbilityBehaviourType::BattleReady) {
    const int remainHp = unit->RemainHp();
    if (remainHp > 1) {
      // Rounding up could otherwise take the last point (a rate above 0.5 at 2 HP): the rune
      // trades HP for a shield, it never kills its bearer.
      _loseHp = std::min(CeilTimes(_loseRate, remainHp), remainHp - 1);
      unit->RestoreHp(-_loseHp);
      unit->IncreaseShield(_increaseShield);
    }
    // Counts as activated even when the unit was too low on HP to trade any.
    return true;
  }
  if (executeBehaviourType == AbilityBehaviourType::BattleEnd) {
    // Nothing was given up, so there is nothing to return and no activation.
    if (_loseHp <= 0) return false;
    unit->IncreaseRemainHpValue(_loseHp);
    // Owed once: a second end of battle gives nothing back.
    _loseHp = 0;
    return true;
  }
  return false;
}

bool AbilityIncreaseCounterDamage::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  // The counter damage is applied although the answer below is false; here false does not mean
  // that nothing happened.
  if (IBattleUnitEvent* unit = AsUnit(vorlenGameEvent)) unit->IncreaseCounterDamage(_counterDamage);
  return false;
}

bool AbilityIncreaseCriticalRatio::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  return dynamic_cast<IGameBattleEvent*>(&vorlenGameEvent) != nullptr;
}

bool AbilityIncreaseDamageResistance::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  unit->IncreaseDamageResistance(_damageResistance);
  return true;
}

bool AbilityIncreaseHp::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  // The number shown is the gain IncreaseHp returns, whereas the mana kinds show their configured
  // amount.
  const int gained = unit->IncreaseHp(_increaseHp);
  ShowOnBattleItem(ItemEvent(), gained, BackpackItemEffectType::IncreaseHp);
  return true;
}

bool AbilityIncreaseMana::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  unit->IncreaseBattleMana(_increaseMana);
  ShowOnBattleItem(ItemEvent(), _increaseMana, BackpackItemEffectType::IncreaseMp);
  return true;
}

bool AbilityIncreaseShield::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType attackerUnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  // The target may be another unit of the side, but the number still appears over the acting item.
  const int gained = OwnSideTarget(*unit, _targetType, attackerUnitType).IncreaseShield(_increaseShield);
  ShowOnBattleItem(ItemEvent(), gained, BackpackItemEffectType::IncreaseShield);
  return true;
}

bool AbilityIncreaseShieldBasedOnRemainHp::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  // The unit is tested first because the ratio dereferences it. With a ratio of 0.25, 20 of 80 HP
  // passes and 21 of 80 does not; a unit without maximum HP counts as 0 and passes for any ratio
  // from 0 up.
  if (unit == nullptr || _hpRemainRatio < RemainHpRatio(*unit)) return false;
  const int gained = unit->IncreaseShield(_increaseShield);
  ShowOnBattleItem(ItemEvent(), gained, BackpackItemEffectType::IncreaseShield);
  return true;
}

bool AbilityRestoreHp::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType attackerUnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  // A single call covers both cases, since OwnSideTarget falls back to the acting unit.
  const int healed = OwnSideTarget(*unit, _restoreTargetType, attackerUnitType).RestoreHp(_restoreHp);
  ShowOnBattleItem(ItemEvent(), healed, BackpackItemEffectType::RestoreHp);
  return true;
}

bool AbilityRestoreMana::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType attackerUnitType) {
  IBattleUnitEvent* unit = AsUnit(vorlenGameEvent);
  if (unit == nullptr) return false;
  OwnSideTarget(*unit, _restoreTargetType, attackerUnitType).RestoreMana(_restoreMana);
  ShowOnBattleItem(ItemEvent(), _restoreMana, BackpackItemEffectType::RestoreMp);
  return true;
}

// --- the item's battle values -------------------------------------------------------------------

bool AbilityIncreaseBonusDamage::ExecuteInternal(IVorlenGameEvent&, AbilityBehaviourType, UnitType) {
  // Run before an attack of the same item, this already raises that throw; run after it, only
  // later ones.
  if (auto* runner = dynamic_cast<BattleItemEvent*>(ItemEvent())) runner->BonusDamage += _bonusDamage;
  return true;
}

bool AbilityIncreaseCriticalDamageRatio::ExecuteInternal(IVorlenGameEvent&, AbilityBehaviourType, UnitType) {
  // Added, not multiplied: from 2.0 with a setting of 0.5, the multiplier becomes 2.5 and then
  // 3.0.
  if (auto* runner = dynamic_cast<BattleItemEvent*>(ItemEvent())) runner->CriticalDamageRatio += _criticalDamageRatio;
  return true;
}

// --- the manage phase ---------------------------------------------------------------------------

bool AbilityIncreaseCoin::ExecuteInternal(IVorlenGameEvent&, AbilityBehaviourType, UnitType) {
  // Asks the runner, not the event. GameItemEvent and IManageItemEvent are unrelated types, so
  // only a dynamic_cast can get from one to the other.
  if (auto* runner = dynamic_cast<IManageItemEvent*>(ItemEvent())) runner->IncreaseCoin(_increaseCoin);
  return true;
}

bool AbilityIncreasePermanentMana::ExecuteInternal(IVorlenGameEvent&, AbilityBehaviourType, UnitType) {
  // The true below does not prove that mana was granted, as a runner without this interface gets
  // the same answer.
  if (auto* runner = dynamic_cast<IManageItemEvent*>(ItemEvent())) runner->IncreasePermanentMana(_increaseMana);
  return true;
}

}  // namespace Vorlen::Core
