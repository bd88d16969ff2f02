/*
 * Builds an item's runner with its own copies of items and abilities, chains its activation
 * callbacks and runs the abilities for a moment.
 */
#include "Core/Ability/GameItemEvent.h"

#include "Core/Item/VorlenItemDataAsset.h"
#include "Global/Vorlen.h"

namespace Vorlen::Core {

GameItemEvent::GameItemEvent(const ::EquipItem& equipItem, const std::vector<::EquipItem*>& chainItems) : _item(equipItem) {
  _chainItems.reserve(chainItems.size());
  for (const ::EquipItem* chainItem : chainItems)
    if (chainItem != nullptr) _chainItems.push_back(*chainItem);

  if (const GameAssets::VorlenItemDataAsset* data = _item.ItemData) {
    _abilities.reserve(data->Abilities.size() + 1);
    for (const std::unique_ptr<MainAbility>& ability : data->Abilities)
      if (ability) _abilities.push_back(Vorlen::DeepCopy(ability));
    if (data->ChainAbility) _abilities.push_back(Vorlen::DeepCopy(data->ChainAbility));
  }
  // Abilities find their item and battle values through this pointer, so it must be set before any
  // of them executes.
  for (const std::unique_ptr<Ability>& ability : _abilities) ability->SetItemEvent(this);
}

GameItemEvent::~GameItemEvent() = default;

void GameItemEvent::CombineActivatedItemCallback(ActivatedItemCallback callback) {
  if (!callback) return;
  if (!OnActivatedItemCallback) {
    OnActivatedItemCallback = std::move(callback);
    return;
  }
  // The old callback is moved into the new one, so repeated calls nest: adding A, B and C runs
  // them in that order.
  OnActivatedItemCallback = [first = std::move(OnActivatedItemCallback), second = std::move(callback)](AbilityBehaviourType bt) {
    first(bt);
    second(bt);
  };
}

void GameItemEvent::ShowItemFloatingEffect(int value, BackpackItemEffectType effectType) {
  if (IItemEffectView* view = _itemView.Get()) view->ShowFloatingEffect(value, effectType);
}

bool GameItemEvent::ExecuteAbilities(IVorlenGameEvent& vorlenGameEvent, AbilityBehaviourType behaviourType, UnitType unitType) {
  bool activated = false;
  for (const std::unique_ptr<Ability>& ability : _abilities)
    activated = ability->Execute(vorlenGameEvent, behaviourType, unitType) || activated;
  return activated;
}

}  // namespace Vorlen::Core
