/*
 * Guards the start of a battle and keeps the button's label on the current floor. EnterBattle
 * looks up the player's backpack afresh on each press and reports a refusal through the popup
 * event. Its storage check compares two counts: free cells from the backpack's slots, and Equip
 * cells from the item views on screen. The label runs separately, through a listener that OnEnable
 * adds and OnDisable removes.
 */
#include "Core/UI/BattleButtonUI.h"

#include <algorithm>
#include <climits>
#include <string>

#include "Core/Backpack/Backpack.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "StateChannels/Listener.h"

namespace Vorlen::Core {

using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;

namespace {

int EquipCellCount(const GameAssets::VorlenItemDataAsset& data) {
  return static_cast<int>(std::count_if(data.Slots().begin(), data.Slots().end(),
                                        [](const ItemSlot& slot) { return slot.SlotType == ItemSlotType::Equip; }));
}

// A view with no item counts as not stored, so it can't cause the storage notice.
bool NotInBackpack(const VorlenGameItemAgent& view, const Backpack& backpack) {
  const VorlenItem* item = view.Item();
  return item != nullptr && backpack.FindEquipItem(item->EntityId) == nullptr;
}

}  // namespace

void BattleButtonUI::OnEnable() {
  if (_currentFloor != nullptr) Refresh(_currentFloor->Value());
  // Remembering the variable listened to lets OnDisable unsubscribe from that same one even if
  // _currentFloor has been reassigned since.
  _listeningTo = _currentFloor;
  if (_listeningTo != nullptr) _listeningTo->AddListener(Listener<int>::Of<&BattleButtonUI::Refresh>(this));
}

void BattleButtonUI::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(Listener<int>::Of<&BattleButtonUI::Refresh>(this));
  _listeningTo = nullptr;
}

void BattleButtonUI::Refresh(const int& floor) {
  if (platform::Text* text = _battleButtonText.Get()) text->SetText(std::to_string(floor) + "F");
}

void BattleButtonUI::EnterBattle() {
  const MainGameManager* manager = MainGameManager::Instance();
  const Unit* player = manager != nullptr ? manager->PlayerUnit().get() : nullptr;
  if (player == nullptr || player->Backpack == nullptr) return;
  const Backpack& backpack = *player->Backpack;

  auto open = [this](PopupType type) {
    if (_openPopup != nullptr) _openPopup->RaiseEvent(type);
  };
  if (backpack.EquipItems().empty()) return open(PopupType::NotiEmptyItem);
  // Without a _buyItemCount variable this check is skipped, not failed.
  if (_buyItemCount != nullptr && _buyItemCount->Value() <= 0) return open(PopupType::NotiNotConsumeItem);
  if (IsStorageItemExist(backpack)) return open(PopupType::NotiItemUnequipped);
  if (platform::Node* count = _countObject.Get()) count->SetActive(true);
}

bool BattleButtonUI::IsStorageItemExist(const Backpack& backpack) const {
  int free = 0;
  for (const auto& slot : backpack.BackpackSlots())
    if (slot->SlotStatus() == BackpackSlotStatus::Active && slot->EquipItem() == nullptr) ++free;
  if (free == 0) return false;

  // Stays at INT_MAX when no stored item is found, which makes the final comparison false.
  int smallest = INT_MAX;
  if (_collectionVorlenGameItemAgent != nullptr) {
    for (const auto& handle : _collectionVorlenGameItemAgent->List()) {
      const VorlenGameItemAgent* view = handle.Get();
      if (view == nullptr || view->ItemData() == nullptr) continue;
      const bool stored = IsInStorage ? IsInStorage(*view, backpack) : NotInBackpack(*view, backpack);
      if (stored) smallest = std::min(smallest, EquipCellCount(*view->ItemData()));
    }
  }
  // With 3 free cells and stored items of 4 and 2 cells, 2 < 3 gives true; with 2 free cells, 2 <
  // 2 gives false.
  return smallest < free;
}

}  // namespace Vorlen::Core
