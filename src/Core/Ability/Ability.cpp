/*
 * Runs an ability in stages: the moment test, then the optional precondition, then the work of its
 * kind. A chain ability puts a reset of its chain condition in front and uses a dispatch as its
 * work, which tests the runner's chain items and passes a runner and a value to
 * OnChainAbilityEvent. The boolean result travels back through the same calls and tells whether
 * the ability activated.
 */
#include "Core/Ability/Ability.h"

#include <algorithm>

#include "Core/Ability/GameItemEvent.h"
#include "Core/Ability/IVorlenGameEvent.h"
#include "Core/Battle/BattleItemEvent.h"
#include "Core/Battle/IBattleUnitEvent.h"
#include "Core/Item/VorlenItemDataAsset.h"

namespace Vorlen::Core {

bool Ability::Execute(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType, UnitType attackerUnitType) {
  // The moment goes first because testing the condition can spend mana; a firing at the wrong
  // moment must cost nothing. Once paid, the cost stays paid even if the work then returns false.
  if (!IsValidBehaviourType(executeBehaviourType)) return false;
  if (!CheckCondition(vorlenGameEvent)) return false;
  return ExecuteInternal(vorlenGameEvent, executeBehaviourType, attackerUnitType);
}

bool Ability::CheckCondition(IVorlenGameEvent& vorlenGameEvent) {
  return _condition == nullptr || _condition->IsValidate(vorlenGameEvent, _itemEvent);
}

const ::EquipItem* Ability::Item() const { return _itemEvent != nullptr ? &_itemEvent->Item() : nullptr; }

bool ChainAbility::Execute(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType executeBehaviourType, UnitType attackerUnitType) {
  // This reset happens even when the moment or the precondition then stops the firing.
  if (_chainCondition) _chainCondition->Initialize();
  return Ability::Execute(vorlenGameEvent, executeBehaviourType, attackerUnitType);
}

// Returns a reference, so the runnerless case needs a static empty vector that outlives the call.
const std::vector<::EquipItem>& ChainAbility::GetChainItems() const {
  static const std::vector<::EquipItem> none;
  return ItemEvent() != nullptr ? ItemEvent()->ChainItems() : none;
}

bool ChainAbility::CheckChainCondition(const VorlenItem& item) const { return _chainCondition == nullptr || _chainCondition->IsValidate(item); }

bool ChainAbility::CheckChainCondition(std::span<const ::EquipItem> items) const {
  return _chainCondition == nullptr || _chainCondition->IsValidate(items);
}

// The moment and the unit type are dropped here; a kind that needs them in its effect has to
// override this method and keep them.
bool ChainAbility::ExecuteInternal(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType, UnitType) {
  auto* unit = dynamic_cast<IBattleUnitEvent*>(&vorlenGameEvent);
  if (unit == nullptr) return false;
  return ExecuteChainEvent(*unit);
}

GameItemEvent* ChainAbility::RunnerOf(IBattleUnitEvent& battleUnitEvent, const VorlenItem& item) const {
  return battleUnitEvent.GetBattleItemEvent(item.EntityId);
}

// How the chain items are counted, by condition type. "Own" is this ability's runner, "its
// runner" the acting unit's runner of that chain item.
//
//   Count           n items pass                    n > 0: once (own, n)
//   Each            each passing item               (its runner, 1) per item
//   DifferentCount  d distinct definitions pass     d > 0: once (own, d)
//   Any             the first passing item          once (own, 1)
//   And             the list test on all items      Target: (its runner, 1) per item; else once (own, 1)
//   NoExist         no item passes                  once (own, 1)
//   None, other     no test                         once (own, 1)
bool ChainAbility::ExecuteChainEvent(IBattleUnitEvent& battleUnitEvent) {
  const std::vector<::EquipItem>& items = GetChainItems();
  GameItemEvent* own = ItemEvent();
  switch (chainConditionType) {
    case ChainConditionType::Count: {
      int count = 0;
      for (const ::EquipItem& item : items)
        if (CheckChainCondition(item)) ++count;
      if (count > 0) OnChainAbilityEvent(battleUnitEvent, own, count);
      return count > 0;
    }
    // An item that passes counts as an activation even when its runner is null, so effects must
    // cope with a null target.
    case ChainConditionType::Each: {
      bool any = false;
      for (const ::EquipItem& item : items) {
        if (!CheckChainCondition(item)) continue;
        OnChainAbilityEvent(battleUnitEvent, RunnerOf(battleUnitEvent, item), 1);
        any = true;
      }
      return any;
    }
    case ChainConditionType::DifferentCount: {
      // Clearing keeps the capacity. The entries are views into the definitions' ids, not copies,
      // and are read only during this pass.
      _tempDifferentItems.clear();
      for (const ::EquipItem& item : items) {
        if (!CheckChainCondition(item)) continue;
        // Items without a definition share the empty id and together count as one. For ids a, a, b
        // the value is 2.
        const std::string_view id = item.ItemData != nullptr ? std::string_view(item.ItemData->Id) : std::string_view();
        if (std::find(_tempDifferentItems.begin(), _tempDifferentItems.end(), id) == _tempDifferentItems.end())
          _tempDifferentItems.push_back(id);
      }
      const int distinct = static_cast<int>(_tempDifferentItems.size());
      if (distinct > 0) OnChainAbilityEvent(battleUnitEvent, own, distinct);
      return distinct > 0;
    }
    case ChainConditionType::Any: {
      const bool found = std::any_of(items.begin(), items.end(), [this](const ::EquipItem& item) { return CheckChainCondition(item); });
      if (found) OnChainAbilityEvent(battleUnitEvent, own, 1);
      return found;
    }
    // With target type Target and no items, a passing list test still returns true though no
    // effect ran.
    case ChainConditionType::And: {
      if (!CheckChainCondition(items)) return false;
      if (_chainTargetType == ChainTargetType::Target) {
        for (const ::EquipItem& item : items) OnChainAbilityEvent(battleUnitEvent, RunnerOf(battleUnitEvent, item), 1);
      } else {
        OnChainAbilityEvent(battleUnitEvent, own, 1);
      }
      return true;
    }
    // An empty chain list fires this too. Without a chain condition every item passes, so only an
    // empty list fires it.
    case ChainConditionType::NoExist: {
      const bool found = std::any_of(items.begin(), items.end(), [this](const ::EquipItem& item) { return CheckChainCondition(item); });
      if (!found) OnChainAbilityEvent(battleUnitEvent, own, 1);
      return !found;
    }
    default:
      OnChainAbilityEvent(battleUnitEvent, own, 1);
      return true;
  }
}

}  // namespace Vorlen::Core
