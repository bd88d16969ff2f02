/*
 * Prepares the two choices each time the popup is enabled and guards the single pick. Enabling
 * clears the pick flag, finds the current floor through the run manager, and either refreshes the
 * choices or raises the close event. Refresh sets the left choice itself and leaves the right one
 * to PickRightItem, which rolls a grade and then draws an item.
 */
#include "Core/Popup/PopupBattleRestEvent.h"

#include <utility>

#include "Core/Backpack/Backpack.h"
#include "Core/GameAgent/MainGameManager.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

namespace Vorlen::Core {

void PopupBattleRestEvent::OnEnable() {
  _picked = false;
  MainGameManager* manager = MainGameManager::Instance();
  // Each missing link passes null on, so no manager, no stage and no floor data all end in the
  // close event below.
  StageDataAsset* stage = manager != nullptr ? manager->StageData() : nullptr;
  StageFloorData* floorData = stage != nullptr ? stage->GetStageFloorData(manager->Floor()) : nullptr;
  if (floorData != nullptr && floorData->IsRestEvent()) {
    Refresh(*floorData);
    return;
  }
  if (_closePopupEvent != nullptr) _closePopupEvent->RaiseEvent();
}

bool PopupBattleRestEvent::TryTakePick() {
  if (_picked) return false;
  _picked = true;
  return true;
}

void PopupBattleRestEvent::OnDeSelectEvent() {
  if (PopupRestEventItemElement* left = _leftItemAgent.Get()) left->OnDeSelectItem();
  if (PopupRestEventItemElement* right = _rightItemAgent.Get()) right->OnDeSelectItem();
}

void PopupBattleRestEvent::Refresh(StageFloorData& floorData) {
  // PickRightItem uses the container without a check of its own and relies on this one.
  if (_itemContainerAsset == nullptr) return;
  PopupRestEventItemElement* left = _leftItemAgent.Get();
  PopupRestEventItemElement* right = _rightItemAgent.Get();
  // Each opening starts with neither choice selected.
  for (PopupRestEventItemElement* choice : {left, right})
    if (choice != nullptr && choice->IsSelected()) choice->OnDeSelectItem();

  const auto* potions = _itemContainerAsset->GetItemsByGrade().Find(VorlenItemGrade::Potion);
  if (left != nullptr) {
    if (potions != nullptr && !potions->empty()) {
      left->SetItem((*potions)[0]);
    } else {
      platform::Log::Error("[PopupBattleRestEvent] the item container holds no potion to offer");
      left->SetItem(nullptr);
    }
  }

  const GameAssets::VorlenItemDataAsset* pick = PickRightItem(floorData);
  if (right != nullptr) right->SetItem(pick);
}

const GameAssets::VorlenItemDataAsset* PopupBattleRestEvent::PickRightItem(StageFloorData& floorData) const {
  const MainGameManager* manager = MainGameManager::Instance();
  const Unit* player = manager != nullptr ? manager->PlayerUnit().get() : nullptr;
  const bool isImportBag =
      player != nullptr && player->Backpack != nullptr && player->Backpack->GetInActiveSlotCount() > 0;
  const VorlenItemGrade grade = floorData.GetRandomRestEventItemGrade(isImportBag);
  if (_itemContainerAsset->GetItemsByGrade().Find(grade) == nullptr) return nullptr;

  // A copy, so the shuffle never reorders the container's own list. Each position from the
  // first swaps with one drawn from it to the last.
  GameAssets::VorlenItemContainerAsset::ItemList items = _itemContainerAsset->CopyItemsOfGrade(grade);
  // With three items, position 0 draws from 0 to 2, position 1 from 1 to 2, and the last can only
  // swap with itself. This gives each order the same chance.
  for (size_t i = 0; i < items.size(); ++i) {
    const auto j = static_cast<size_t>(platform::Random::Range(static_cast<int>(i), static_cast<int>(items.size())));
    std::swap(items[i], items[j]);
  }
  // Without a stage the key is 0, so items with an unlock key of 0 or below can still be offered.
  const StageDataAsset* stage = manager != nullptr ? manager->StageData() : nullptr;
  const int stageKey = stage != nullptr ? stage->StageKey : 0;
  // Taking the first match of a shuffled list gives the unlocked items equal chances without
  // filtering first. On stage 3, unlock keys 5, -1, 3 skip the first item and return the second.
  for (const GameAssets::VorlenItemDataAsset* item : items)
    if (item != nullptr && item->UnlockedStage <= stageKey) return item;
  return nullptr;
}

}  // namespace Vorlen::Core
