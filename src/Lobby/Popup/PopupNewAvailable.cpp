/*
 * Compares the stored clear level with the current one on enable, then either asks to be closed or
 * rebuilds the slots.
 */
#include "Lobby/Popup/PopupNewAvailable.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/store/KeyValueStore.h"

namespace Vorlen::Lobby {

int PopupNewAvailable::ShowUnlcokItemLevel() const { return platform::KeyValueStore::Current().GetInt(SaveKey, -1); }

void PopupNewAvailable::OnEnable() {
  if (ShowUnlcokItemLevel() == ClearLevel()) {
    Close();
    return;
  }
  Refresh();
}

void PopupNewAvailable::Refresh() {
  const int clear = ClearLevel();
  _tempNewItemDatas.clear();
  if (_itemContainer != nullptr)
    for (const GameAssets::VorlenItemDataAsset* item : _itemContainer->Items)
      if (item != nullptr && item->UnlockedStage == clear) _tempNewItemDatas.push_back(item);

  // Initialize shows only the slots it fills, so with 5 slots and 2 items the last 3 would
  // otherwise keep an earlier level's items.
  for (const auto& element : _avaliableElements)
    if (PopupNewAvailableElement* slot = element.Get()) slot->GetNode().SetActive(false);

  platform::KeyValueStore::Current().SetInt(SaveKey, clear);

  // The level is tested as well as the list, because an item whose UnlockedStage is -1 would match
  // when no stage is cleared.
  if (clear < 0 || _tempNewItemDatas.empty()) {
    Close();
    return;
  }
  const size_t shown = std::min(_avaliableElements.size(), _tempNewItemDatas.size());
  for (size_t i = 0; i < shown; ++i)
    if (PopupNewAvailableElement* slot = _avaliableElements[i].Get()) slot->Initialize(_tempNewItemDatas[i]);
}

void PopupNewAvailable::Close() {
  if (_closePopupEvent != nullptr) _closePopupEvent->RaiseEvent();
}

}  // namespace Vorlen::Lobby
