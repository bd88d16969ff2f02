#pragma once
// The manage phase of a floor, on the manage phase's scene object (the run manager switches it
// on for the manage phase and off for the battle). It owns the run's coin counters, makes new
// items in storage, and routes the held item's drag steps and drop to the drop zones.
//
// Lifecycle:
//   1. Start: Initialize: coins 0, the shown count equal to them, Initialized.
//   2. Enabled: listens to the drag step, drop, add-coin and add-shown-coin events.
//   3. Disabled: a drag still running is dropped first (the item must not be left between the
//      backpack and storage), then the listeners go.
//
// Drag step, DragItemEvent(position), with the selected item:
//   1. the bottom bar shows its drop zones (_dragButtonContents)
//   2. the item's Chain markers show with the live highlight; it moves under the backpack layer
//   3. it becomes the last child of its parent and stands at the position (world units)
//   4. every zone in list order hears OnItemDrag, whether the item is over it or not
// Drop, DropItemEvent(position), with the selected manage-screen item (the position is unused):
//   1. the bottom bar goes back to its normal controls, unless the expansion is running
//   2. the first zone in list order that the item is over gets OnItemDrop; taken, done
//   3. otherwise the item goes back to its press position and the first backpack zone returns
//      it where it came from (its cells when it still fits there, else storage); with no
//      backpack zone at all it goes to storage
// Coins: IncreaseCoin adds to the coins and the shown count alike; IncreaseDisplayCoin only to
// the shown count (the collect flights pay it as they land); RefreshDisplayCoin catches the
// shown count up.
#include <functional>
#include <vector>

#include "Core/Ability/IVorlenGameEvent.h"
#include "Core/Container/UIContainerAgent.h"
#include "Core/Item/ManageGameItemAgent.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableVorlenItemAgent.h"
#include "Engine/Interface/IInitialize.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class GameManageAgent : public platform::Component, public IVorlenGameEvent, public Tesk::Engine::IInitialize {
 public:
  // Makes one item view under the given parent and returns it (null makes none): the template
  // of a new item, a manage-screen view.
  using ItemViewTemplate = std::function<VorlenGameItemAgent*(platform::Node& parent)>;

  // Scene data.
  // The drop zones, in the order they are tried.
  std::vector<platform::Handle<UIContainerAgent>> _containerAgents;
  GameAssets::RuntimeVariableVorlenItemAgent* _selectItem = nullptr;
  ItemViewTemplate gameItemTemplate;
  // Where new item views are made before they go to storage; unset, under this component's node.
  platform::Handle<platform::Node> _itemParent;
  Tesk::Tools::RuntimeVariableBool* _isExpandMode = nullptr;
  Tesk::Tools::RuntimeVariableInt* _coin = nullptr;
  Tesk::Tools::RuntimeVariableInt* _displayCoin = nullptr;
  Tesk::Tools::GameEventInt* _addCoinEvent = nullptr;
  Tesk::Tools::GameEventInt* _addDisplayCoinEvent = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* _collectionVorlenGameItemAgent = nullptr;
  Tesk::Tools::GameEventVector2* _dragItemAgentEvent = nullptr;
  Tesk::Tools::GameEventVector2* _dropItemAgentEvent = nullptr;
  Tesk::Tools::GameEvent* _defaultButtonContents = nullptr;
  Tesk::Tools::GameEvent* _dragButtonContents = nullptr;

  // Coins 0, the shown count with them; ready.
  void Initialize() override;
  bool Initialized() const override { return _initialized; }

  // A new view in storage for a new item of the definition (rotation 0, a new identity); null
  // without a template.
  VorlenGameItemAgent* CreateItem(const GameAssets::VorlenItemDataAsset* itemData);
  // The first manage-screen view of the collection whose item has this identity, or null.
  ManageGameItemAgent* GetManageItemAgent(const std::string& entityId) const;

  void IncreaseCoin(int coin);
  void IncreaseDisplayCoin(int value);
  void RefreshDisplayCoin();

  void DragItemEvent(platform::Vec2 position);
  void DropItemEvent(platform::Vec2 position);
  // The bottom bar's drop zones (true) or its normal controls (false, unless the expansion runs).
  void ButtonContentsEvent(bool isDragging);
  // The first zone in list order that the rectangle is over, or null.
  UIContainerAgent* GetContainerAgent(const platform::RectTransform& rect) const;
  // The view drawn in front of its siblings, its pivot at the world position.
  static void ChangeItemPosition(VorlenGameItemAgent& gameItemAgent, platform::Vec2 position);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void AddEnableListeners();
  void RemoveEnableListeners();
  void DropItem(VorlenGameItemAgent& item);

  bool _initialized = false;
  // The item moved by the drag steps since the last drop.
  platform::Handle<VorlenGameItemAgent> _draggedItem;
  bool _dropping = false;
};

}  // namespace Vorlen::Core
