#include "Core/Popup/PopupRestEventItemElement.h"

#include <algorithm>

#include "Core/Item/VorlenItemSlotContainer.h"
#include "Core/Popup/PopupBattleRestEvent.h"
#include "platform/core/Waits.h"

namespace Vorlen::Core {

void PopupRestEventItemElement::SetItem(const GameAssets::VorlenItemDataAsset* itemData) {
  _hasItem = itemData != nullptr;
  if (itemData != nullptr) {
    // The item stays at one address, so the view bound to it never points at one that is gone.
    const VorlenItem fresh(itemData, 0);
    _item.SetItemData(itemData);
    _item.SetDegree(0);
    _item.SetItemId(fresh.EntityId);
    if (VorlenItemAgent* view = _itemAgent.Get()) {
      view->Initialize(_item);
      view->DisplayChainItemSlot(false, true);
      FitItemView(*view);
    }
  }
  GetNode().SetActive(_hasItem);
}

void PopupRestEventItemElement::FitItemView(VorlenItemAgent& view) const {
  const GameAssets::VorlenItemDataAsset* data = _item.ItemData;
  if (_itemRoom.x <= 0 || _itemRoom.y <= 0 || data == nullptr || data->Cols <= 0 || data->Rows <= 0) return;
  const float cell = view._slotContainer != nullptr ? view._slotContainer->SlotSize() : 100.f;
  const float scale = std::min({_maxItemScale, _itemRoom.x / (cell * static_cast<float>(data->Cols)),
                                _itemRoom.y / (cell * static_cast<float>(data->Rows))});
  view.GetNode().SetLocalScale({scale, scale});
}

void PopupRestEventItemElement::DisplayChainCells(bool lit) {
  // The chain cells show while the choice is selected and hide otherwise.
  if (VorlenItemAgent* view = _itemAgent.Get()) view->DisplayChainItemSlot(lit, true);
}

void PopupRestEventItemElement::OnSelectItem() {
  _selected = true;
  if (platform::Node* highlight = _onSelectItem.Get()) highlight->SetActive(true);
  DisplayChainCells(true);
  platform::Forget(ShowTooltipLater(++_selection));
}

void PopupRestEventItemElement::OnDeSelectItem() {
  _selected = false;
  ++_selection;
  DisplayChainCells(false);
  if (_showItemTooltip != nullptr) _showItemTooltip->RaiseEvent({});
  if (platform::Node* highlight = _onSelectItem.Get()) highlight->SetActive(false);
}

void PopupRestEventItemElement::OnClickAcquireItem() {
  PopupBattleRestEvent* popup = _restEvent.Get();
  if (!_hasItem || (popup != nullptr && !popup->TryTakePick())) return;
  OnDeSelectItem();
  if (_acquireItemEvent != nullptr) _acquireItemEvent->RaiseEvent(_item.ItemData);
  platform::Forget(ClosePopupLater());
}

platform::Task<> PopupRestEventItemElement::ShowTooltipLater(int selection) {
  co_await platform::Delay(_showTooltipDelay, GetCancellationTokenOnDestroy());
  if (selection != _selection || !_selected || _showItemTooltip == nullptr) co_return;
  _showItemTooltip->RaiseEvent(platform::Handle<VorlenItemAgent>(_itemAgent.Get()));
}

platform::Task<> PopupRestEventItemElement::ClosePopupLater() {
  // The close runs to its end even when the choice is switched off meanwhile; it is dropped
  // only when the choice is destroyed, and it closes nothing once the popup has closed, since
  // the close event would shut whatever popup is on top then.
  platform::Handle<PopupBattleRestEvent> popup = _restEvent;
  Tesk::Tools::GameEventBase<>* close = _closePopupEvent;
  co_await platform::Delay(_acquireDelay, GetCancellationTokenOnDestroy());
  if (close == nullptr) co_return;
  if (popup && !popup->IsActivated()) co_return;
  close->RaiseEvent();
}

}  // namespace Vorlen::Core
