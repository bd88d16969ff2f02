/*
 * Applies the effects of chain abilities to a battle. The chain dispatch calls OnChainAbilityEvent
 * with a unit, a runner and a count, and most kinds change the unit or a battle runner on the
 * spot. Two kinds leave callbacks behind that heal later: one on the unit, one on the runners of
 * the chain items. ChainAbilityTargetActivate fires other runners, which may fire more in turn;
 * the list behind ActivatingRunners is shared by all these nested firings and keeps them from
 * looping.
 */
#include "Core/Ability/ChainAbilities.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Core/Ability/GameItemEvent.h"
#include "Core/Battle/BattleItemEvent.h"
#include "Core/Battle/IBattleUnitEvent.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {
namespace {

// A dynamic_cast of null gives null, so one check by the caller covers both a missing runner and
// one that isn't a battle runner.
BattleItemEvent* AsBattleRunner(GameItemEvent* runner) { return dynamic_cast<BattleItemEvent*>(runner); }

// Remaining HP as a share of maximum HP; a unit without maximum HP counts as empty rather than
// dividing by zero.
float RemainHpRatio(const IBattleUnitEvent& unit) {
  if (unit.Hp() <= 0) return 0.f;
  // Both sides are cast first because whole-number division would drop the fraction: 30 of 40 HP
  // gives 0.75, not 0.
  return static_cast<float>(unit.RemainHp()) / static_cast<float>(unit.Hp());
}

// The runners being fired through target activations right now, outermost first. Main thread
// only; it grows to the deepest chain once and allocates nothing after that.
std::vector<const GameItemEvent*>& ActivatingRunners() {
  // A single list for every ability object, so that firings started by different items can see
  // each other.
  static std::vector<const GameItemEvent*> runners;
  return runners;
}

bool IsActivating(const GameItemEvent* runner) {
  const std::vector<const GameItemEvent*>& runners = ActivatingRunners();
  return std::find(runners.begin(), runners.end(), runner) != runners.end();
}

// Marks a runner as being fired for as long as it lives.
class ActivatingScope {
 public:
  // Scopes nest with the calls, so the pop in the destructor removes the entry this constructor
  // pushed, on an early return or exception too.
  explicit ActivatingScope(const GameItemEvent* runner) { ActivatingRunners().push_back(runner); }
  ~ActivatingScope() { ActivatingRunners().pop_back(); }
  // A copy would pop a second time and unmark an outer runner that is still being fired.
  ActivatingScope(const ActivatingScope&) = delete;
  ActivatingScope& operator=(const ActivatingScope&) = delete;
};

// A combatant held past the current call: an agent through its handle, so that one destroyed
// meanwhile is seen as gone; anything else as given.
class UnitReference {
 public:
  explicit UnitReference(IBattleUnitEvent& unit) {
    if (auto* agent = dynamic_cast<UnitAgent*>(&unit))
      _agent = agent;
    else
      _plain = &unit;
  }
  // For an agent _plain stays null, so the handle is asked on each call and the result can be
  // null; callers have to check it.
  IBattleUnitEvent* Get() const { return _plain != nullptr ? _plain : _agent.Get(); }

 private:
  platform::Handle<UnitAgent> _agent;
  IBattleUnitEvent* _plain = nullptr;
};

}  // namespace

void ChainAbilityAlwaysMaximumDamage::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent* targetItemEvent, int) {
  if (BattleItemEvent* target = AsBattleRunner(targetItemEvent)) target->SetLowDamage(target->HighDamage);
}

void ChainAbilityApplyVampiricWeapon::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int) {
  BattleItemEvent* target = AsBattleRunner(targetItemEvent);
  if (target == nullptr) return;
  // The listener lives in the unit's own list and is called by the unit, so the unit outlives it.
  IBattleUnitEvent* unit = &battleUnitEvent;
  // The ratio and the item's id are captured by value, so the listener needs neither this ability
  // nor the target runner to stay alive.
  battleUnitEvent.RegisterCallbackHitEvent(
      [unit, ratio = _vampiricRatio, itemEntityId = target->Item().EntityId](const std::string& hitItemEntityId, int damage) {
        if (hitItemEntityId != itemEntityId) return;
        // With ratio 0.1, a hit for 5 damage gives 0.5 and heals 1; a hit for 0 heals 0.
        unit->RestoreHp(static_cast<int>(std::ceil(ratio * static_cast<float>(damage))));
      });
}

void ChainAbilityIncreaseCounterDamage::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent*, int value) {
  battleUnitEvent.IncreaseCounterDamage(value * _counterDamage);
}

void ChainAbilityIncreaseDamageResistance::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent*, int value) {
  // With base 2, chain 3 and a count of 4 the gain is 2 + 4 x 3 = 14; a count of 0 still gives the
  // base.
  battleUnitEvent.IncreaseDamageResistance(_baseResistance + value * _chainResistance);
}

void ChainAbilityIncreaseItemAcceleration::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent*, int value) {
  // Added to the current ratio, so repeated firings pile up: from 1.0, acceleration 0.25 with a
  // count of 2 gives 1.5, and the next firing 2.0.
  if (BattleItemEvent* own = AsBattleRunner(ItemEvent()))
    own->SetAccelerationRatio(own->AccelerationRatio + _acceleration * static_cast<float>(value));
}

void ChainAbilityIncreaseItemBonusDamage::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent*, int value) {
  if (BattleItemEvent* own = AsBattleRunner(ItemEvent())) own->SetBonusDamage(own->BonusDamage + value * _bonusDamage);
}

void ChainAbilityIncreaseShield::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent*, int value) {
  // The shield is granted even without a battle runner of its own; only the floating effect is
  // skipped then. The number shown is what IncreaseShield returned, not the amount asked for.
  const int gained = battleUnitEvent.IncreaseShield(value * _increaseShield);
  if (BattleItemEvent* own = AsBattleRunner(ItemEvent())) own->ShowItemFloatingEffect(gained, BackpackItemEffectType::IncreaseShield);
}

void ChainAbilityIncreaseShieldBasedOnRemainHp::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent*, int) {
  // The limit itself still qualifies: with ratio 0.5, 20 of 40 HP gains the shield and 21 of 40
  // (0.525) doesn't.
  if (_hpRemainRatio < RemainHpRatio(battleUnitEvent)) return;
  const int gained = battleUnitEvent.IncreaseShield(_increaseShield);
  if (BattleItemEvent* own = AsBattleRunner(ItemEvent())) own->ShowItemFloatingEffect(gained, BackpackItemEffectType::IncreaseShield);
}

void ChainAbilityIncreaseTargetAcceleration::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent* targetItemEvent, int) {
  // Logged rather than thrown: an exception here would end the whole battle frame.
  if (targetItemEvent == nullptr) {
    platform::Log::Error("targetItemEvent is null");
    return;
  }
  // The sum below uses only the target, yet a missing own runner also stops the change.
  if (ItemEvent() == nullptr) {
    platform::Log::Error("ItemEvent is null");
    return;
  }
  if (BattleItemEvent* target = AsBattleRunner(targetItemEvent)) target->SetAccelerationRatio(target->AccelerationRatio + _acceleration);
}

void ChainAbilityIncreaseTargetBonusDamage::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent* targetItemEvent, int) {
  // The count is ignored: each call adds the flat amount once. The two critical effects below work
  // the same way.
  if (BattleItemEvent* target = AsBattleRunner(targetItemEvent)) target->SetBonusDamage(target->BonusDamage + _bonusDamage);
}

void ChainAbilityIncreaseTargetCriticalDamage::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent* targetItemEvent, int) {
  if (BattleItemEvent* target = AsBattleRunner(targetItemEvent))
    target->SetCriticalDamageRatio(target->CriticalDamageRatio + _criticalDamageRatio);
}

void ChainAbilityIncreaseTargetCriticalRatio::OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent* targetItemEvent, int) {
  if (BattleItemEvent* target = AsBattleRunner(targetItemEvent)) target->SetCriticalRatio(target->CriticalRatio + _criticalRatio);
}

void ChainAbilityRestoreHp::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent*, int value) {
  battleUnitEvent.RestoreHp(value * _restoreHp);
}

bool ChainAbilityRestoreHpTargetActivate::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  auto* unit = dynamic_cast<IBattleUnitEvent*>(&vorlenGameEvent);
  if (unit == nullptr) return false;
  for (const ::EquipItem& item : GetChainItems()) {
    BattleItemEvent* runner = unit->GetBattleItemEvent(item.EntityId);
    if (runner == nullptr) continue;
    // The callback runs long after this call, so it captures its settings by value and the unit
    // through UnitReference. Running this ability again adds another heal on top.
    runner->CombineActivatedItemCallback(
        [healed = UnitReference(*unit), moments = _targetBehaviourType, restoreHp = _restoreHp](AbilityBehaviourType moment) {
          // Moments are bit sets, so one setting can cover several moments and any shared bit is
          // enough to heal.
          if (!SharesBit(moment, moments)) return;
          if (IBattleUnitEvent* target = healed.Get()) target->RestoreHp(restoreHp);
        });
  }
  return true;
}

bool ChainAbilityTargetActivate::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType,
                                                 UnitType attackerUnitType) {
  // OnChainAbilityEvent has no parameters for the moment and unit type, so they are kept in
  // fields, which must be set before ExecuteChainEvent calls it.
  _executeBehaviourType = executeBehaviourType;
  _executeUnitType = attackerUnitType;
  auto* unit = dynamic_cast<IBattleUnitEvent*>(&vorlenGameEvent);
  if (unit == nullptr) return false;
  // Has to be a named local so that the mark lasts through the whole dispatch. If A fires B and B
  // also has this ability, the list holds A, B; B's attempt to fire A finds it there and skips it.
  const ActivatingScope firing(ItemEvent());
  return ExecuteChainEvent(*unit);
}

void ChainAbilityTargetActivate::OnChainAbilityEvent(IBattleUnitEvent& battleUnitEvent, GameItemEvent* targetItemEvent, int) {
  BattleItemEvent* target = AsBattleRunner(targetItemEvent);
  if (target == nullptr || IsActivating(target)) return;
  target->ProgressAbility(battleUnitEvent, _executeBehaviourType, _executeUnitType);
}

}  // namespace Vorlen::Core
