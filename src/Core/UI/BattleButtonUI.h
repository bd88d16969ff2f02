#pragma once
// The battle button of the manage phase, labelled with the floor ("{n}F"). A press checks, in
// this order, and the first that holds opens its notice and ends the press:
//
//   1. no item lies in the player's backpack           NotiEmptyItem
//   2. nothing was bought or rerolled on this floor     NotiNotConsumeItem
//   3. an item left in storage would still fit          NotiItemUnequipped
//   otherwise the countdown object is activated; its end starts the battle.
//
// "Would still fit" (IsStorageItemExist): with at least one free cell (Active, holding no item),
// the smallest Equip-cell count among the storage items on screen is below the number of free
// cells. An item exactly as large as the free space does not count, and where the cells lie is
// not looked at. Without a run manager or a player unit a press does nothing.
//
// While enabled the label follows the current floor.
#include <functional>

#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"
#include "platform/ui/Text.h"

namespace Vorlen {
class VorlenGameItemAgent;
}

namespace Vorlen::Core {

class Backpack;

class BattleButtonUI : public platform::Component {
 public:
  // Whether an item view on screen lies in storage.
  using StoragePlacement = std::function<bool(const VorlenGameItemAgent& view, const Backpack& backpack)>;

  // Scene data.
  platform::Handle<platform::Text> _battleButtonText;
  Tesk::Tools::RuntimeVariableInt* _currentFloor = nullptr;
  Tesk::Tools::RuntimeVariableInt* _buyItemCount = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* _collectionVorlenGameItemAgent = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* _openPopup = nullptr;
  platform::Handle<platform::Node> _countObject;
  // Unset, a view counts as stored when its item is not placed in the backpack (the manage
  // phase's views are either in the backpack or in storage).
  StoragePlacement IsInStorage;

  // Bound to the button: the checks above.
  void EnterBattle();
  // Whether an item left in storage would still fit the free cells of `backpack`.
  bool IsStorageItemExist(const Backpack& backpack) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  void Refresh(const int& floor);

  Tesk::Tools::RuntimeVariableInt* _listeningTo = nullptr;
};

}  // namespace Vorlen::Core
