#include "Core/GameAgent/GameManageAgent.h"

#include <memory>

#include "Core/Container/ManageBackpackContainer.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

using Tesk::Tools::Listener;

void GameManageAgent::Start() { Initialize(); }

void GameManageAgent::Initialize() {
  if (_coin != nullptr) _coin->SetValue(0);
  RefreshDisplayCoin();
  _initialized = true;
}

void GameManageAgent::OnEnable() { AddEnableListeners(); }

void GameManageAgent::OnDisable() {
  // The phase can end with a finger still dragging an item: the drop happens now, while the
  // zones still hear it, so the item ends in the backpack or in storage.
  if (VorlenGameItemAgent* dragged = _draggedItem.Get()) DropItem(*dragged);
  _draggedItem.Reset();
  RemoveEnableListeners();
}

void GameManageAgent::AddEnableListeners() {
  if (_dragItemAgentEvent != nullptr) _dragItemAgentEvent->AddListener(Listener<platform::Vec2>::Of<&GameManageAgent::DragItemEvent>(this));
  if (_dropItemAgentEvent != nullptr) _dropItemAgentEvent->AddListener(Listener<platform::Vec2>::Of<&GameManageAgent::DropItemEvent>(this));
  if (_addCoinEvent != nullptr) _addCoinEvent->AddListener(Listener<int>::Of<&GameManageAgent::IncreaseCoin>(this));
  if (_addDisplayCoinEvent != nullptr) _addDisplayCoinEvent->AddListener(Listener<int>::Of<&GameManageAgent::IncreaseDisplayCoin>(this));
}

void GameManageAgent::RemoveEnableListeners() {
  if (_dragItemAgentEvent != nullptr) _dragItemAgentEvent->RemoveListener(Listener<platform::Vec2>::Of<&GameManageAgent::DragItemEvent>(this));
  if (_dropItemAgentEvent != nullptr) _dropItemAgentEvent->RemoveListener(Listener<platform::Vec2>::Of<&GameManageAgent::DropItemEvent>(this));
  if (_addCoinEvent != nullptr) _addCoinEvent->RemoveListener(Listener<int>::Of<&GameManageAgent::IncreaseCoin>(this));
  if (_addDisplayCoinEvent != nullptr) _addDisplayCoinEvent->RemoveListener(Listener<int>::Of<&GameManageAgent::IncreaseDisplayCoin>(this));
}

void GameManageAgent::IncreaseCoin(int coin) {
  if (_coin != nullptr) _coin->SetValue(_coin->Value() + coin);
  IncreaseDisplayCoin(coin);
}

void GameManageAgent::IncreaseDisplayCoin(int value) {
  if (_displayCoin != nullptr) _displayCoin->SetValue(_displayCoin->Value() + value);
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
  if (_isExpandMode != nullptr && _isExpandMode->Value()) return;
  if (_defaultButtonContents != nullptr) _defaultButtonContents->RaiseEvent();
}

UIContainerAgent* GameManageAgent::GetContainerAgent(const platform::RectTransform& rect) const {
  for (const auto& handle : _containerAgents)
    if (UIContainerAgent* zone = handle.Get(); zone != nullptr && zone->IsInsideRect(rect)) return zone;
  return nullptr;
}

void GameManageAgent::ChangeItemPosition(VorlenGameItemAgent& gameItemAgent, platform::Vec2 position) {
  platform::Node& node = gameItemAgent.GetNode();
  if (node.Parent() != nullptr && node.SiblingIndex() != static_cast<int>(node.Parent()->ChildCount()) - 1) node.SetAsLastSibling();
  if (platform::RectTransform* rect = gameItemAgent.LayoutRect())
    rect->SetPosition(position);
  else
    node.SetPosition(position);
}

void GameManageAgent::DragItemEvent(platform::Vec2 position) {
  VorlenGameItemAgent* item = _selectItem != nullptr ? _selectItem->Value().Get() : nullptr;
  if (item == nullptr || _dropping) return;
  ButtonContentsEvent(true);
  item->DisplayChainItemSlot(true, true);
  if (auto* manageItem = dynamic_cast<ManageGameItemAgent*>(item)) manageItem->ChangeItemStorage(ItemPlacement::Backpack);
  ChangeItemPosition(*item, position);
  _draggedItem = item;
  for (const auto& handle : _containerAgents)
    if (UIContainerAgent* zone = handle.Get()) zone->OnItemDrag(*item);
}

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
      ChangeItemPosition(item, manageItem->EventOriginPosition());
      if (backpackZone != nullptr)
        backpackZone->ReturnItem(item);
      else
        manageItem->ChangeItemStorage(ItemPlacement::Storage);
    }
  }
  for (const auto& handle : _containerAgents)
    if (auto* backpackZone = dynamic_cast<ManageBackpackContainer*>(handle.Get())) backpackZone->ForgetLiftedItem();
  _dropping = false;
}

}  // namespace Vorlen::Core
