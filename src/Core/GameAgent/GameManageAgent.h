#pragma once
// The manage phase of a floor, on the manage phase's scene object (the run manager switches it
// on for the manage phase and off for the battle). It runs each floor's opening, owns the run's
// coin counters, turns every acquisition into an item in storage, a bag expansion or a heal,
// counts the floor's purchases, and routes the held item's drag steps and drop to the drop zones.
//
// Lifecycle:
//   1. Start: Initialize: coins 0, the shown count equal to them, Initialized; from now until
//      the component is destroyed it hears the acquire-item event, in the battle phase too
//      (a rest-event pick arrives while this phase is switched off).
//   2. Enabled: the floor's purchase count goes to 0; it listens to the drag step, drop,
//      add-coin, add-shown-coin, reroll and lose requests; the manage sequence starts.
//   3. Disabled: the manage sequence ends where it is (touch is released if it still held it);
//      a drag still running is dropped first (the item must not be left between the backpack
//      and storage), then the listeners go.
//
// The manage sequence, once per enabling (waits look once per frame; delays in game time):
//   1. touch blocked (on the phase's first frame)
//   2. wait for the run manager to be ready (a scene without one goes no further); the board
//      shows the player's backpack
//   3. wait until the board is built and this component is initialised
//   4. one ManageItemEvent per placed item, in the backpack's order, bound to its view, then
//      ordered by the item's priority, lowest first (equal priorities keep the backpack's order)
//   5. wait for the fade to end
//   6. on a floor not paid yet: the mastery's earn-coin bonus + the floor's entry coins are
//      counted at once and fly to the counter from _collectCoinPivot (the shown count follows
//      as they land)
//   7. ShopOpenDelaySeconds; every item event runs its manage-time abilities; when any
//      activated, AbilityShowSeconds more
//   8. touch released, the shop asked for, the shown count caught up
//   9. from floor 2, once per scene: the warning tip when the last battle ended with
//      MainBattleWarningTipTime seconds or less on the clock
//
// Acquisition, AcquireItem(item), by grade; each counts as one purchase of the floor, and a
// purchase happens whole or not at all: when the item cannot be made (no item, no view
// template, no player unit to heal) it throws and changes nothing, so the shop takes its
// payment back.
//   Bag      the expansion count becomes min(closed cells, ExpandSlotCount) and the expansion
//            is asked for; a bag arriving while another's cells still wait (a rest pick, a
//            second starting bag; the shop refuses one) adds its cells to the count, at most
//            the closed cells there are; with no closed cell left it changes nothing
//   Potion   the player unit heals by ceil(PotionHealRate x its maximum HP)
//   others   a new item in storage at rotation 0 with a new identity; its Buy feedback plays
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
//
// Coins: IncreaseCoin adds to the coins and the shown count alike; a spend larger than the
// coins is refused whole (nothing changes, so a payer sees it was not taken). IncreaseDisplayCoin
// adds to the shown count only (the collect flights pay it as they land); RefreshDisplayCoin
// catches it up.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Backpack/ManageBackpackAgent.h"
#include "Core/Container/UIContainerAgent.h"
#include "Core/GameAgent/IGameManageEvent.h"
#include "Core/GameAgent/ManageItemEvent.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/ManageGameItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableVorlenItemAgent.h"
#include "Engine/Interface/IInitialize.h"
#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class Unit;

class GameManageAgent : public platform::Component, public IGameManageEvent, public Tesk::Engine::IInitialize {
 public:
  // Seconds of game time from the fade's end (and the entry coins) to the manage-time
  // abilities, and after them when any activated.
  static constexpr float ShopOpenDelaySeconds = 1.5f;
  static constexpr float AbilityShowSeconds = 1.f;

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
  Tesk::Engine::GameEventCollectData* _collectCoinEvent = nullptr;
  // The manage screen's board, which shows the player's backpack.
  platform::Handle<ManageBackpackAgent> _manageBackpackAgent;
  // Where the entry coins start their flight.
  platform::Handle<platform::Node> _collectCoinPivot;
  Tesk::Engine::Meta::GameEventPopupState* _openPopup = nullptr;
  // A lost run announced during the manage phase.
  Tesk::Tools::GameEvent* _battleLoseEvent = nullptr;
  Tesk::Tools::GameEventBool* _enableTouchBlockEvent = nullptr;
  // The masteries' earn-coin bonus.
  const GameAssets::VorlenDataAsset* _vrDelvorDataAsset = nullptr;
  GameEventVorlenItemData* _acquireItemEvent = nullptr;
  Tesk::Tools::RuntimeVariableInt* _expandSlotCount = nullptr;
  Tesk::Tools::GameEvent* _addBagSlotEvent = nullptr;
  Tesk::Tools::RuntimeVariableInt* _floorBuyCount = nullptr;
  Tesk::Tools::RuntimeVariableInt* _coin = nullptr;
  Tesk::Tools::RuntimeVariableInt* _displayCoin = nullptr;
  Tesk::Tools::GameEventInt* _addCoinEvent = nullptr;
  Tesk::Tools::GameEventInt* _addDisplayCoinEvent = nullptr;
  // A reroll the shop has paid and made; counts as a purchase.
  Tesk::Tools::GameEvent* _rerollEvent = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* _collectionVorlenGameItemAgent = nullptr;
  Tesk::Tools::GameEventVector2* _dragItemAgentEvent = nullptr;
  Tesk::Tools::GameEventVector2* _dropItemAgentEvent = nullptr;
  Tesk::Tools::GameEvent* _defaultButtonContents = nullptr;
  Tesk::Tools::GameEvent* _dragButtonContents = nullptr;

  // Coins 0, the shown count with them; ready.
  void Initialize() override;
  bool Initialized() const override { return _initialized; }

  // Heals the run manager's player unit; nothing without one.
  void RestoreHp(int restoreHp) override;
  // The listener of the acquire-item event (see the top of this file).
  void AcquireItem(const GameAssets::VorlenItemDataAsset* itemData);
  // A new view in storage for a new item of the definition (rotation 0, a new identity); null
  // without a template.
  VorlenGameItemAgent* CreateItem(const GameAssets::VorlenItemDataAsset* itemData);
  // The first manage-screen view of the collection whose item has this identity, or null.
  ManageGameItemAgent* GetManageItemAgent(const std::string& entityId) const;

  void IncreaseCoin(int coin);
  void IncreaseDisplayCoin(int value);
  void RefreshDisplayCoin();
  void IncreaseFloorBuyCount();
  // The run is lost: the run manager's IsWin false, then the result popup asked for.
  void BattleLose();

  void DragItemEvent(platform::Vec2 position);
  void DropItemEvent(platform::Vec2 position);
  // The bottom bar's drop zones (true) or its normal controls (false, unless the expansion runs).
  void ButtonContentsEvent(bool isDragging);
  // The first zone in list order that the rectangle is over, or null.
  UIContainerAgent* GetContainerAgent(const platform::RectTransform& rect) const;
  // The view drawn in front of its siblings, its pivot at the world position.
  static void ChangeItemPosition(VorlenGameItemAgent& gameItemAgent, platform::Vec2 position);

  // What a potion heals a unit of this maximum HP: ceil(PotionHealRate x maxHp), 0 for none.
  static int PotionHealAmount(int maxHp);

  // The runners of the placed items, in the order the last manage sequence ran them.
  const std::vector<std::unique_ptr<ManageItemEvent>>& ItemEvents() const { return _itemEvents; }
  // The floor whose entry coins were paid last; 0 before the first.
  int PaidFloor() const { return _curFloor; }
  bool IsWarningTipShown() const { return _isWarningTipShown; }
  // From the start of a manage sequence until the shop has been asked for.
  bool IsManageSequenceRunning() const { return _sequenceRunning; }

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void AddEnableListeners();
  void RemoveEnableListeners();
  void DropItem(VorlenGameItemAgent& item);
  platform::Task<> ManageSequence(platform::CancellationToken token);
  void BuildItemEvents();
  void PayEntryCoins(int floor);
  void AcquireBag();
  void EnableTouchBlock(bool isBlocked);
  static Unit* PlayerUnit();

  bool _initialized = false;
  int _curFloor = 0;
  bool _isWarningTipShown = false;
  bool _sequenceRunning = false;
  bool _touchBlocked = false;
  std::vector<std::unique_ptr<ManageItemEvent>> _itemEvents;
  // The item moved by the drag steps since the last drop.
  platform::Handle<VorlenGameItemAgent> _draggedItem;
  bool _dropping = false;
  // The acquire event the listener was added to, so a field changed meanwhile leaves nothing behind.
  GameEventVorlenItemData* _listeningToAcquire = nullptr;
};

}  // namespace Vorlen::Core
