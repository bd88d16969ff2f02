/*
 * Runs the manage phase while the component is enabled. ManageSequence blocks touches, shows the
 * player's backpack, builds the item runners, pays the floor's entry coins, runs the ready
 * abilities and then opens the shop. Drag and drop events act on the view held in _selectItem and
 * pass it to the zones, with the backpack zone catching a refused drop. Coins are counted twice:
 * _coin is the amount owned, _displayCoin the amount shown. The acquire listener lives from Start
 * to OnDestroy, the other listeners from OnEnable to OnDisable.
 */
#include "Core/GameAgent/GameManageAgent.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <memory>
#include <stdexcept>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Container/ManageBackpackContainer.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Global/Vorlen.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {

using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;

namespace {

// a + b, held within the range of an int.
int SaturatingAdd(int a, int b) {
  // Summed in 64 bits because the int sum itself could overflow; INT_MAX plus 1 gives INT_MAX.
  const long long sum = static_cast<long long>(a) + b;
  return static_cast<int>(std::clamp<long long>(sum, INT_MIN, INT_MAX));
}

}  // namespace

void GameManageAgent::Start() {
  Initialize();
  // The event is remembered so that OnDestroy unsubscribes from the same object that was
  // subscribed to here.
  _listeningToAcquire = _acquireItemEvent;
  if (_listeningToAcquire != nullptr)
    _listeningToAcquire->AddListener(Listener<const GameAssets::VorlenItemDataAsset*>::Of<&GameManageAgent::AcquireItem>(this));
}

void GameManageAgent::OnDestroy() {
  if (_listeningToAcquire != nullptr)
    _listeningToAcquire->RemoveListener(Listener<const GameAssets::VorlenItemDataAsset*>::Of<&GameManageAgent::AcquireItem>(this));
  _listeningToAcquire = nullptr;
}

void GameManageAgent::Initialize() {
  if (_coin != nullptr) _coin->SetValue(0);
  RefreshDisplayCoin();
  // ManageSequence waits for this flag before it pays the entry coins, so the reset to 0 above
  // cannot wipe out a payment.
  _initialized = true;
}

void GameManageAgent::OnEnable() {
  if (_floorBuyCount != nullptr) _floorBuyCount->SetValue(0);
  AddEnableListeners();
  // Nobody awaits the sequence; the token ties its waits to this component staying enabled.
  platform::Forget(ManageSequence(GetCancellationTokenOnDisable()));
}

void GameManageAgent::OnDisable() {
  // A sequence cut short by the phase ending must not leave the screen blocked for the battle.
  _sequenceRunning = false;
  if (_touchBlocked) EnableTouchBlock(false);
  // The phase can end with a finger still dragging an item: the drop happens now, while the
  // zones still hear it, so the item ends in the backpack or in storage.
  if (VorlenGameItemAgent* dragged = _draggedItem.Get()) DropItem(*dragged);
  _draggedItem.Reset();
  // Stays behind the drop above, so that coins raised by a sale in that drop still reach
  // IncreaseCoin.
  RemoveEnableListeners();
}

void GameManageAgent::AddEnableListeners() {
  if (_dragItemAgentEvent != nullptr) _dragItemAgentEvent->AddListener(Listener<platform::Vec2>::Of<&GameManageAgent::DragItemEvent>(this));
  if (_dropItemAgentEvent != nullptr) _dropItemAgentEvent->AddListener(Listener<platform::Vec2>::Of<&GameManageAgent::DropItemEvent>(this));
  if (_addCoinEvent != nullptr) _addCoinEvent->AddListener(Listener<int>::Of<&GameManageAgent::IncreaseCoin>(this));
  if (_addDisplayCoinEvent != nullptr) _addDisplayCoinEvent->AddListener(Listener<int>::Of<&GameManageAgent::IncreaseDisplayCoin>(this));
  if (_rerollEvent != nullptr) _rerollEvent->AddListener(Listener<>::Of<&GameManageAgent::IncreaseFloorBuyCount>(this));
  if (_battleLoseEvent != nullptr) _battleLoseEvent->AddListener(Listener<>::Of<&GameManageAgent::BattleLose>(this));
}

void GameManageAgent::RemoveEnableListeners() {
  // Mirrors AddEnableListeners pair by pair; a listener added there but not removed here would go
  // on hearing events after the phase has ended.
  if (_dragItemAgentEvent != nullptr) _dragItemAgentEvent->RemoveListener(Listener<platform::Vec2>::Of<&GameManageAgent::DragItemEvent>(this));
  if (_dropItemAgentEvent != nullptr) _dropItemAgentEvent->RemoveListener(Listener<platform::Vec2>::Of<&GameManageAgent::DropItemEvent>(this));
  if (_addCoinEvent != nullptr) _addCoinEvent->RemoveListener(Listener<int>::Of<&GameManageAgent::IncreaseCoin>(this));
  if (_addDisplayCoinEvent != nullptr) _addDisplayCoinEvent->RemoveListener(Listener<int>::Of<&GameManageAgent::IncreaseDisplayCoin>(this));
  if (_rerollEvent != nullptr) _rerollEvent->RemoveListener(Listener<>::Of<&GameManageAgent::IncreaseFloorBuyCount>(this));
  if (_battleLoseEvent != nullptr) _battleLoseEvent->RemoveListener(Listener<>::Of<&GameManageAgent::BattleLose>(this));
}

Unit* GameManageAgent::PlayerUnit() {
  const MainGameManager* manager = MainGameManager::Instance();
  return manager != nullptr ? manager->PlayerUnit().get() : nullptr;
}

void GameManageAgent::EnableTouchBlock(bool isBlocked) {
  // Remembered so that OnDisable lifts a block only when one is in force.
  _touchBlocked = isBlocked;
  if (_enableTouchBlockEvent != nullptr) _enableTouchBlockEvent->RaiseEvent(isBlocked);
}

platform::Task<> GameManageAgent::ManageSequence(platform::CancellationToken token) {
  _sequenceRunning = true;
  // On the phase's first frame rather than while it is being enabled: a touch blocker that wakes
  // after this component in the same scene build still hears it.
  co_await platform::NextFrame(token);
  EnableTouchBlock(true);

  auto runReady = [] {
    const MainGameManager* manager = MainGameManager::Instance();
    return manager != nullptr && manager->Initialized();
  };
  co_await platform::WaitUntil(runReady, token);
  Unit* player = PlayerUnit();
  ManageBackpackAgent* board = _manageBackpackAgent.Get();
  // Without a player the grid is handed null, so it does not go on showing an earlier backpack.
  if (board != nullptr) board->SetBackpack(player != nullptr ? player->Backpack.get() : nullptr);

  auto built = [this] {
    const ManageBackpackAgent* shown = _manageBackpackAgent.Get();
    return (shown == nullptr || shown->Initialized()) && _initialized;
  };
  // The runners look up the item views, so they are built only once the grid reports itself
  // initialised and Initialize has run here.
  co_await platform::WaitUntil(built, token);
  BuildItemEvents();

  auto fadeEnded = [] {
    const MainGameManager* manager = MainGameManager::Instance();
    // A missing manager counts as an ended fade, which keeps the sequence from waiting here with
    // touches blocked.
    return manager == nullptr || manager->IsFadeEnd();
  };
  co_await platform::WaitUntil(fadeEnded, token);
  const MainGameManager* manager = MainGameManager::Instance();
  const int floor = manager != nullptr ? manager->Floor() : 0;
  // PayEntryCoins stores the floor in _curFloor, so enabling the phase again on the same floor
  // does not pay twice.
  if (_curFloor != floor) PayEntryCoins(floor);

  co_await platform::Delay(ShopOpenDelaySeconds, token);
  bool activated = false;
  // Process stands to the left of the || so that each runner gets its turn. The other way round,
  // the first one that activates would keep the rest from running.
  for (const std::unique_ptr<ManageItemEvent>& itemEvent : _itemEvents)
    activated = itemEvent->Process(*this, AbilityBehaviourType::ManageReady) || activated;
  if (activated) co_await platform::Delay(AbilityShowSeconds, token);

  EnableTouchBlock(false);
  _sequenceRunning = false;
  if (_openPopup != nullptr) _openPopup->RaiseEvent(PopupType::Shop);
  RefreshDisplayCoin();

  manager = MainGameManager::Instance();
  // The tip needs a floor of at least 2 and a remaining battle time at or below the limit; once it
  // has been shown, the flag keeps it from opening again.
  if (!_isWarningTipShown && _curFloor >= 2 && manager != nullptr &&
      manager->BattleRemainTime() <= static_cast<float>(MainBattleWarningTipTime)) {
    if (_openPopup != nullptr) _openPopup->RaiseEvent(PopupType::Tip);
    _isWarningTipShown = true;
  }
}

void GameManageAgent::BuildItemEvents() {
  // Cleared before the backpack check, so a player without a backpack ends up with no runners
  // instead of those from the last phase.
  _itemEvents.clear();
  Unit* player = PlayerUnit();
  Backpack* backpack = player != nullptr ? player->Backpack.get() : nullptr;
  if (backpack == nullptr) return;
  // A copy of the list: the runners are built from the items as they lie now.
  const Backpack::ItemList items = backpack->EquipItems();
  for (const std::shared_ptr<::EquipItem>& item : items) {
    if (!item) continue;
    auto itemEvent = std::make_unique<ManageItemEvent>(*item, backpack->GetTargetSlotToEquipItems(item->BackpackChainIndices()));
    // The view is null when no listed view carries this entity id.
    itemEvent->SetManageItemAgent(GetManageItemAgent(item->EntityId));
    _itemEvents.push_back(std::move(itemEvent));
  }
  // Stable, so items of one priority keep the backpack's order and every run of a seed repeats.
  std::stable_sort(_itemEvents.begin(), _itemEvents.end(), [](const auto& a, const auto& b) {
    // Lower values run first, and an item without data counts as 0: priorities 2, none and 1 run
    // in the order none, 1, 2.
    const GameAssets::VorlenItemDataAsset* left = a->Item().ItemData;
    const GameAssets::VorlenItemDataAsset* right = b->Item().ItemData;
    return (left != nullptr ? left->Priority : 0) < (right != nullptr ? right->Priority : 0);
  });
}

void GameManageAgent::PayEntryCoins(int floor) {
  // Stored before the early return, so a floor that pays nothing still counts as entered.
  _curFloor = floor;
  const MainGameManager* manager = MainGameManager::Instance();
  StageDataAsset* stage = manager != nullptr ? manager->StageData() : nullptr;
  const StageFloorData* floorData = stage != nullptr ? stage->GetStageFloorData(floor) : nullptr;
  const int bonus = _vrDelvorDataAsset != nullptr ? _vrDelvorDataAsset->GetActiveMasteryValue(MasteryType::IncreaseEarnCoin) : 0;
  // The mastery bonus is added to the floor's own coins: a bonus of 5 on a floor worth 20 pays 25,
  // and a floor without data pays the bonus alone.
  const int amount = SaturatingAdd(bonus, floorData != nullptr ? floorData->CoinEarnOnEnter : 0);
  if (amount <= 0) return;
  // Counted now; the shown count follows as the flying coins land.
  if (_coin != nullptr) _coin->SetValue(SaturatingAdd(_coin->Value(), amount));
  if (_collectCoinEvent != nullptr) _collectCoinEvent->RaiseEvent(Tesk::Engine::CollectData(_collectCoinPivot.Get(), amount));
}

void GameManageAgent::RestoreHp(int restoreHp) {
  if (Unit* player = PlayerUnit()) player->IncreaseRemainHp(restoreHp);
}

int GameManageAgent::PotionHealAmount(int maxHp) {
  if (maxHp <= 0) return 0;
  // A fraction of a point is rounded up, so 30.3 heals 31.
  return static_cast<int>(std::ceil(static_cast<double>(PotionHealRate) * maxHp));
}

void GameManageAgent::AcquireItem(const GameAssets::VorlenItemDataAsset* itemData) {
  // Every refusal comes before anything changes: the payer (the shop) takes its payment back.
  if (itemData == nullptr) throw std::invalid_argument("[GameManageAgent] an acquisition without an item");
  // Bags and potions act at once and make no view; any other grade becomes an item view in
  // storage.
  switch (itemData->Grade) {
    case VorlenItemGrade::Bag:
      AcquireBag();
      break;
    case VorlenItemGrade::Potion: {
      Unit* player = PlayerUnit();
      if (player == nullptr) throw std::runtime_error("[GameManageAgent] no player unit to heal with " + itemData->Id);
      RestoreHp(PotionHealAmount(player->Hp));
      break;
    }
    default: {
      // The cast passes a null from CreateItem through, so the one check below covers both a
      // failed creation and a view of the wrong type.
      auto* view = dynamic_cast<ManageGameItemAgent*>(CreateItem(itemData));
      if (view == nullptr) throw std::runtime_error("[GameManageAgent] no item view could be made for " + itemData->Id);
      view->ShowManageItemStatusEvent(ManageGameItemAgent::ManageItemState::Buy);
      break;
    }
  }
  // A throw above skips this line, so a failed acquisition does not raise the count.
  IncreaseFloorBuyCount();
}

void GameManageAgent::AcquireBag() {
  Unit* player = PlayerUnit();
  const Backpack* backpack = player != nullptr ? player->Backpack.get() : nullptr;
  if (backpack == nullptr || _expandSlotCount == nullptr) return;
  const int closed = backpack->GetInActiveSlotCount();
  // A bag arriving while another one's cells still wait to be picked adds to them.
  const int waiting = std::max(0, _expandSlotCount->Value());
  // Capped at the cells still closed. If ExpandSlotCount were 3, then 4 closed cells with 2
  // already waiting would give min(4, 5) = 4.
  const int count = std::min(closed, waiting + ExpandSlotCount);
  // When all closed cells are already waiting to be picked there is nothing to add, and the event
  // is not raised.
  if (count <= waiting) return;
  _expandSlotCount->SetValue(count);
  if (_addBagSlotEvent != nullptr) _addBagSlotEvent->RaiseEvent();
}

void GameManageAgent::IncreaseFloorBuyCount() {
  if (_floorBuyCount != nullptr) _floorBuyCount->SetValue(SaturatingAdd(_floorBuyCount->Value(), 1));
}

void GameManageAgent::BattleLose() {
  // The result is stored before the popup is asked for, so it is in place when the popup opens.
  if (MainGameManager* manager = MainGameManager::Instance()) manager->SetIsWin(false);
  if (_openPopup != nullptr) _openPopup->RaiseEvent(PopupType::BattleResult);
}

void GameManageAgent::IncreaseCoin(int coin) {
  if (_coin != nullptr) {
    // Compared in 64 bits so the sum cannot wrap. With 10 coins, a change of -10 is accepted and
    // leaves 0, while -11 is refused and leaves both the owned and the shown count as they were.
    if (static_cast<long long>(_coin->Value()) + coin < 0) {
      platform::Log::Warning("[GameManageAgent] a spend of " + std::to_string(-coin) + " coins with " +
                             std::to_string(_coin->Value()) + " refused");
      return;
    }
    _coin->SetValue(SaturatingAdd(_coin->Value(), coin));
  }
  IncreaseDisplayCoin(coin);
}

// Moves the shown count alone, for coins that _coin already holds, such as the entry coins added
// in PayEntryCoins.
void GameManageAgent::IncreaseDisplayCoin(int value) {
  if (_displayCoin != nullptr) _displayCoin->SetValue(SaturatingAdd(_displayCoin->Value(), value));
}

void GameManageAgent::RefreshDisplayCoin() {
  if (_displayCoin != nullptr) _displayCoin->SetValue(_coin != nullptr ? _coin->Value() : 0);
}

VorlenGameItemAgent* GameManageAgent::CreateItem(const GameAssets::VorlenItemDataAsset* itemData) {
  if (!gameItemTemplate) return nullptr;
  platform::Node* parent = _itemParent ? _itemParent.Get() : &GetNode();
  VorlenGameItemAgent* view = gameItemTemplate(*parent);
  if (view == nullptr) return nullptr;
  auto item = std::make_shared<VorlenItem>(itemData, 0);
  if (auto* manageView = dynamic_cast<ManageGameItemAgent*>(view)) {
    // The view takes over the shared item first, so the change of placement acts on a view that
    // already has its item.
    manageView->Initialize(std::move(item));
    manageView->ChangeItemStorage(ItemPlacement::Storage);
  } else {
    // A plain view cannot keep its item alive; only manage-screen views are made here.
    platform::Destroy(&view->GetNode());
    return nullptr;
  }
  return view;
}

ManageGameItemAgent* GameManageAgent::GetManageItemAgent(const std::string& entityId) const {
  if (_collectionVorlenGameItemAgent == nullptr) return nullptr;
  for (const auto& handle : _collectionVorlenGameItemAgent->List()) {
    // A handle whose view is gone yields null, and the cast passes it on, so dead entries are
    // skipped.
    auto* view = dynamic_cast<ManageGameItemAgent*>(handle.Get());
    if (view != nullptr && view->Item() != nullptr && view->Item()->EntityId == entityId) return view;
  }
  return nullptr;
}

void GameManageAgent::ButtonContentsEvent(bool isDragging) {
  if (isDragging) {
    if (_dragButtonContents != nullptr) _dragButtonContents->RaiseEvent();
    return;
  }
  // In expand mode the end of a drag does not bring the default buttons back.
  if (_isExpandMode != nullptr && _isExpandMode->Value()) return;
  if (_defaultButtonContents != nullptr) _defaultButtonContents->RaiseEvent();
}

UIContainerAgent* GameManageAgent::GetContainerAgent(const platform::RectTransform& rect) const {
  // The first match wins, so the order of _containerAgents decides where zones overlap. DropItem
  // offers the drop to that one zone and does not try the next if it refuses.
  for (const auto& handle : _containerAgents)
    if (UIContainerAgent* zone = handle.Get(); zone != nullptr && zone->IsInsideRect(rect)) return zone;
  return nullptr;
}

void GameManageAgent::ChangeItemPosition(VorlenGameItemAgent& gameItemAgent, platform::Vec2 position) {
  platform::Node& node = gameItemAgent.GetNode();
  // Drag steps come through here again and again, so the node is reordered only when it is not
  // last already.
  if (node.Parent() != nullptr && node.SiblingIndex() != static_cast<int>(node.Parent()->ChildCount()) - 1) node.SetAsLastSibling();
  if (platform::RectTransform* rect = gameItemAgent.LayoutRect())
    rect->SetPosition(position);
  else
    node.SetPosition(position);
}

void GameManageAgent::DragItemEvent(platform::Vec2 position) {
  VorlenGameItemAgent* item = _selectItem != nullptr ? _selectItem->Value().Get() : nullptr;
  // While a drop is being handled, a drag step is ignored; it would lift the item again in the
  // middle of being placed.
  if (item == nullptr || _dropping) return;
  ButtonContentsEvent(true);
  item->DisplayChainItemSlot(true, true);
  // The placement reads Backpack for the whole drag, whatever lies under the item; the drop
  // settles the final one.
  if (auto* manageItem = dynamic_cast<ManageGameItemAgent*>(item)) manageItem->ChangeItemStorage(ItemPlacement::Backpack);
  ChangeItemPosition(*item, position);
  // Kept so that OnDisable can finish a drag that is still running when the phase ends.
  _draggedItem = item;
  // Each zone hears each step, not just the one under the item. A zone the item has left needs
  // this to reset its look, and the backpack zone to lift the item wherever it is.
  for (const auto& handle : _containerAgents)
    if (UIContainerAgent* zone = handle.Get()) zone->OnItemDrag(*item);
}

// The position is ignored, because the zone is found from the item's own rectangle as the last
// drag step left it.
void GameManageAgent::DropItemEvent(platform::Vec2) {
  VorlenGameItemAgent* item = _selectItem != nullptr ? _selectItem->Value().Get() : nullptr;
  if (item == nullptr) return;
  DropItem(*item);
}

void GameManageAgent::DropItem(VorlenGameItemAgent& item) {
  auto* manageItem = dynamic_cast<ManageGameItemAgent*>(&item);
  // A drop raised while one is being handled (the dropped view switched off by its zone) is the
  // same drop.
  if (manageItem == nullptr || _dropping) return;
  _dropping = true;
  _draggedItem.Reset();
  // The zone may destroy the view while it handles the drop; the handle shows whether the view is
  // still there before it is moved back.
  const platform::Handle<VorlenGameItemAgent> alive(&item);
  ButtonContentsEvent(false);

  const platform::RectTransform* rect = item.LayoutRect();
  UIContainerAgent* zone = rect != nullptr ? GetContainerAgent(*rect) : nullptr;
  if (zone == nullptr || !zone->OnItemDrop(item)) {
    ManageBackpackContainer* backpackZone = nullptr;
    for (const auto& handle : _containerAgents) {
      backpackZone = dynamic_cast<ManageBackpackContainer*>(handle.Get());
      if (backpackZone != nullptr) break;
    }
    if (alive) {
      // The item is moved back before ReturnItem runs, because that method tests whether the item
      // is over the grid at its press position.
      ChangeItemPosition(item, manageItem->EventOriginPosition());
      if (backpackZone != nullptr)
        backpackZone->ReturnItem(item);
      else
        manageItem->ChangeItemStorage(ItemPlacement::Storage);
    }
  }
  // Done however the drop ended, so that a remembered id cannot make a later drag of the same item
  // look as if it had come out of the backpack.
  for (const auto& handle : _containerAgents)
    if (auto* backpackZone = dynamic_cast<ManageBackpackContainer*>(handle.Get())) backpackZone->ForgetLiftedItem();
  _dropping = false;
}

}  // namespace Vorlen::Core
