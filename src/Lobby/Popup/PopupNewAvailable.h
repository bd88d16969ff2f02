#pragma once
// The popup that lists the items the latest cleared stage made available, one slot per item in
// the item container's order; items beyond the slots are not shown.
//
// It shows each clear level's items at most once, across runs of the game: the clear level it
// last handled is kept in the save store, and opening it again for that level (or with no stage
// cleared, level -1, the stored default) closes it at once. A clear level that made nothing
// available is stored too, and the popup closes itself. Closing goes through the popup layer's
// close event, so the popup may close in the same frame it opens.
#include <string>
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "Lobby/Popup/PopupNewAvailableElement.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Object.h"

namespace Vorlen::Lobby {

class PopupNewAvailable : public Tesk::Engine::Meta::PopupBehaviour {
 public:
  // Save-store key (int) of the clear level the popup last handled.
  static constexpr const char* SaveKey = "NewAvailablePopup.ShowUnlock.ItemLevel";

  // Scene data.
  const GameAssets::VorlenDataAsset* _vorlenData = nullptr;
  const GameAssets::VorlenItemContainerAsset* _itemContainer = nullptr;
  std::vector<platform::Handle<PopupNewAvailableElement>> _avaliableElements;
  Tesk::Tools::GameEventBase<>* _closePopupEvent = nullptr;

  // The stored clear level last handled, -1 when none is stored.
  int ShowUnlcokItemLevel() const;
  // Finds the items of the current clear level, hides every slot, stores the level, then fills
  // the slots, or asks to be closed when there is nothing to show.
  void Refresh();
  // The items the last refresh found, in container order.
  const std::vector<const GameAssets::VorlenItemDataAsset*>& NewItems() const { return _tempNewItemDatas; }

 protected:
  void OnEnable() override;

 private:
  int ClearLevel() const { return _vorlenData != nullptr ? _vorlenData->GetClearStageLevel() : -1; }
  void Close();

  std::vector<const GameAssets::VorlenItemDataAsset*> _tempNewItemDatas;
};

}  // namespace Vorlen::Lobby
