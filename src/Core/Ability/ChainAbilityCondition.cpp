/*
 * Answers a chain ability's item tests from the item's category, tag or definition abilities, and
 * its list test by comparing definition ids, without changing the condition or the items.
 */
#include "Core/Ability/ChainAbilityCondition.h"

#include "Core/Ability/Ability.h"
#include "Core/Item/EquipItem.h"
#include "Core/Item/VorlenItemDataAsset.h"

namespace Vorlen::Core {

bool ChainAbilityConditionCategory::IsValidate(const VorlenItem& item) const { return item.Category() == _category; }

bool ChainAbilityConditionTag::IsValidate(const VorlenItem& item) const { return item.Tag() == _tag; }

bool ChainAbilityConditionTargetBehaviourType::IsValidate(const VorlenItem& item) const {
  const GameAssets::VorlenItemDataAsset* data = item.ItemData;
  if (data == nullptr) return false;
  // Equality compares whole flag sets: a condition on BattlePlay does not match an ability set to
  // BattlePlay | BattleReady.
  for (const auto& ability : data->Abilities)
    if (ability && ability->BehaviourType == _behaviourType) return true;
  return data->ChainAbility && data->ChainAbility->BehaviourType == _behaviourType;
}

bool ChainAbilityConditionEqualItem::IsValidate(std::span<const ::EquipItem> items) const {
  if (items.size() < 2) return false;
  const GameAssets::VorlenItemDataAsset* first = items.front().ItemData;
  for (const ::EquipItem& item : items) {
    // Definitions compare by id; an item without a definition matches only another without one.
    const GameAssets::VorlenItemDataAsset* data = item.ItemData;
    // Past this line both pointers are null or both are set, which lets the next line read
    // first->Id.
    if ((data == nullptr) != (first == nullptr)) return false;
    if (data != nullptr && data->Id != first->Id) return false;
  }
  return true;
}

}  // namespace Vorlen::Core
