#pragma once
// The manage phase's screen, built in code where an editor would hold it. From the back:
//
//   ManageScreen (stretched)   the manage phase (GameManageAgent), the touch source and the
//                              item selection; the run manager switches this node
//     Board                    the player's backpack board, its coin count above it
//     Storage                  the storage area; its node holds the items lying in storage
//     BackpackExpand           the backpack expansion (BackpackExpandAgent) on the board
//     BottomBar                DefaultContents (the scene puts the normal controls here),
//                              DropZones (sell on the left, turn on the right), shown while an
//                              item is dragged, and ExpandContents (the expansion's complete
//                              button), shown instead of the normal controls while the
//                              expansion waits for cells to be ticked
//     BackpackItems            the items lying in the backpack and the item being dragged, in
//                              front of everything but the coins and the tooltip
//     CoinFlights              the coins flying to the count (the entry coins from CoinPivot
//                              over the board, an ability's coins from its item); each coin
//                              that lands adds its share to the shown count
//     ItemTooltip              kept inside the screen
//
// The drop zones are tried in the order sell, turn, backpack, storage. The shared backpack and
// storage containers are set to the two item layers. The expansion's contents follow the
// expansion flag, so an expansion asked for while the screen was away (a bag picked during the
// battle) shows its button when the screen comes back.
//
//   ManageScreen screen = BuildManageScreen(*canvasNode, {.Channels = LoadManageScreenChannels(db), ...});
//   manager._manageAgent = screen.Root;
//   BuildTouchBlocker(*canvasNode, channels.EnableTouchBlock);   // over the screens, under the popups
#include <functional>

#include "Audio/AudioTableAsset.h"
#include "Core/Backpack/AddBagSlotCompleteButtonEvent.h"
#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackExpandAgent.h"
#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Container/ItemRotationContainerAgent.h"
#include "Core/Container/ManageBackpackContainer.h"
#include "Core/Container/SellContainerAgent.h"
#include "Core/Container/StorageContainerAgent.h"
#include "Core/GameAgent/GameManageAgent.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ManageInteractableItemAgent.h"
#include "Core/Item/ManageItemViewTemplate.h"
#include "Core/Item/VorlenItemStatusView.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "Engine/Meta/Collect/CollectBehaviour.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Event/TouchPressEvent.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/GameEventBase.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

// The shared channels the manage screen wires, by their asset ids under Channels/.
struct ManageScreenChannels {
  Tesk::Tools::RuntimeVariableInt* Coin = nullptr;
  Tesk::Tools::RuntimeVariableInt* DisplayCoin = nullptr;
  Tesk::Tools::GameEventInt* AddCoin = nullptr;
  Tesk::Tools::GameEventInt* AddDisplayCoin = nullptr;
  Tesk::Engine::GameEventCollectData* CollectCoin = nullptr;
  GameAssets::RuntimeVariableVorlenItemAgent* SelectedItem = nullptr;
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* ManageItemViews = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsInteractableItem = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsItemDragging = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsSellAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsEquipAble = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsPopupOpen = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsExpandMode = nullptr;
  Tesk::Tools::GameEventVector2* TapItem = nullptr;
  Tesk::Tools::GameEventVector2* DragItem = nullptr;
  Tesk::Tools::GameEventVector2* DropItem = nullptr;
  Tesk::Tools::GameEvent* DefaultButtonContents = nullptr;
  Tesk::Tools::GameEvent* DragButtonContents = nullptr;
  Tesk::Tools::RuntimeVariableTransform* BackpackContainer = nullptr;
  Tesk::Tools::RuntimeVariableTransform* StorageContainer = nullptr;
  Tesk::Tools::GameEvent* RefreshExpandSlot = nullptr;
  GameAssets::RuntimeVariableItemFloatingEffect* ItemFloatingEffect = nullptr;
  Tesk::Tools::GameEventBase<>* OnLanguageChanged = nullptr;
  // The manage phase's run channels.
  Tesk::Tools::GameEventBool* EnableTouchBlock = nullptr;
  GameEventVorlenItemData* AcquireItem = nullptr;
  Tesk::Tools::RuntimeVariableInt* FloorBuyCount = nullptr;
  Tesk::Tools::GameEvent* ShopReroll = nullptr;
  Tesk::Tools::GameEvent* BattleLoseRequest = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* PopupState = nullptr;
  // The backpack expansion's.
  Tesk::Tools::RuntimeVariableInt* ExpandSlotCount = nullptr;
  Tesk::Tools::GameEvent* AddBagSlot = nullptr;
  Tesk::Tools::GameEvent* ApplyExpandSlot = nullptr;
  Tesk::Tools::GameEventBool* EnableCompleteButton = nullptr;
};

// Every channel of the list from the database; a missing or mistyped file throws its AssetError.
ManageScreenChannels LoadManageScreenChannels(platform::AssetDatabase& db);

struct ManageScreenParts {
  ManageScreenChannels Channels;
  // Grade colours, item tiles and the masteries' earn-coin bonus.
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  const GameAssets::VorlenLocalizationTableAsset* Texts = nullptr;
  GameAssets::AudioTableAsset* Sounds = nullptr;
  // Canvas units per backpack cell, for the board and the item views alike.
  float CellSize = 120;
  // Whether the run is ready for the board to be built; unset, the run manager answers.
  std::function<bool()> RunReady;
  // The player's backpack for the selection; unset, the run manager's player unit answers.
  std::function<const Backpack*()> PlayerBackpack;
};

struct ManageScreen {
  platform::Node* Root = nullptr;
  GameManageAgent* Agent = nullptr;
  Event::TouchPressEvent* Touch = nullptr;
  ManageInteractableItemAgent* Selection = nullptr;
  ManageBackpackAgent* Board = nullptr;
  platform::Node* StorageArea = nullptr;
  platform::Node* BackpackItems = nullptr;
  platform::Node* DefaultContents = nullptr;
  platform::Node* DropZones = nullptr;
  ManageBackpackContainer* BackpackZone = nullptr;
  StorageContainerAgent* StorageZone = nullptr;
  SellContainerAgent* SellZone = nullptr;
  ItemRotationContainerAgent* RotationZone = nullptr;
  BackpackExpandAgent* Expansion = nullptr;
  platform::Node* ExpandContents = nullptr;
  AddBagSlotCompleteButtonEvent* CompleteButton = nullptr;
  platform::Node* CoinCount = nullptr;
  platform::Node* CoinPivot = nullptr;
  Tesk::Engine::CollectBehaviour* CoinFlights = nullptr;
  VorlenItemStatusView* Tooltip = nullptr;
  // Makes a manage-screen item view under a parent, wired like the screen's own.
  std::function<ManageGameItemAgent*(platform::Node& parent)> ItemViewTemplate;
};

// Builds the screen on a new child of `parent` stretched over it (a canvas, or a node covering
// one). Its components wake once it is all wired.
ManageScreen BuildManageScreen(platform::Node& parent, const ManageScreenParts& parts);

// A transparent cover stretched over `parent` that takes every touch while the manage phase
// blocks input (the touch-block event raised true) and lets them through once it is released.
// The scene puts it over the manage screen and the HUD, under the popups. Returns the cover.
platform::Node& BuildTouchBlocker(platform::Node& parent, Tesk::Tools::GameEventBool* enableTouchBlock);

}  // namespace Vorlen::Core
