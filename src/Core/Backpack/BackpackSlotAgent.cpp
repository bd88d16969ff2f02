/*
 * Ties a model cell to its view and tick box. Status changes flow from the bound BackpackSlot
 * through a subscription to the view, while tick changes flow through a listener to the shared
 * expansion event. Queries go straight to the model cell and fall back to None or null while
 * unbound.
 */
#include "Core/Backpack/BackpackSlotAgent.h"

namespace Vorlen::Core {

void BackpackSlotAgent::Initialize(BackpackSlot* backpackSlot) {
  // The old subscription goes first, so a rebound agent no longer follows its former cell; passing
  // null just unbinds.
  _statusSubscription.Dispose();
  _backpackSlot = backpackSlot;
  if (_backpackSlot == nullptr) return;
  _statusSubscription = _backpackSlot->SlotStatusObservable().Subscribe([this](const BackpackSlotStatus& status) {
    if (_slotView != nullptr) _slotView->Refresh(status);
  });
}

BackpackSlotStatus BackpackSlotAgent::Status() const {
  return _backpackSlot != nullptr ? _backpackSlot->SlotStatus() : BackpackSlotStatus::None;
}

::EquipItem* BackpackSlotAgent::EquipItem() const { return _backpackSlot != nullptr ? _backpackSlot->EquipItem() : nullptr; }

void BackpackSlotAgent::SetSlotStatus(BackpackSlotStatus status) {
  if (_backpackSlot != nullptr) _backpackSlot->SetSlotStatus(status);
}

void BackpackSlotAgent::Awake() {
  if (platform::Toggle* toggle = _expandToggle.Get()) {
    // Remembered so that OnDestroy removes the listener from this very tick box, even if
    // _expandToggle is later pointed elsewhere.
    _listenedToggle = toggle;
    _toggleListenerId = toggle->OnValueChanged.AddListener([this](bool) { OnExpandToggleChanged(); });
  }
}

void BackpackSlotAgent::OnDestroy() {
  // The tick box may be destroyed first (it lives under this cell); then there is nothing to undo.
  if (platform::Toggle* toggle = _listenedToggle.Get()) toggle->OnValueChanged.RemoveListener(_toggleListenerId);
  _listenedToggle = nullptr;
  _statusSubscription.Dispose();
}

void BackpackSlotAgent::OnExpandToggleChanged() {
  // Changes made while the tick box's node is inactive raise nothing.
  if (IsExpandActivate() && _refreshExpandBackpackSlots != nullptr) _refreshExpandBackpackSlots->RaiseEvent();
}

bool BackpackSlotAgent::IsExpandActivate() const {
  const platform::Toggle* toggle = _expandToggle.Get();
  return toggle != nullptr && toggle->GetNode().ActiveSelf();
}

bool BackpackSlotAgent::IsExpandEnable() const {
  const platform::Toggle* toggle = _expandToggle.Get();
  return toggle != nullptr && toggle->IsOn() && IsExpandActivate();
}

void BackpackSlotAgent::DisplayExpandSlot(bool isDisplay) {
  // The look changes before the tick is cleared, because clearing notifies the listener, which
  // checks whether the tick box is still shown.
  if (_slotView != nullptr) _slotView->DisplayExpandSlot(isDisplay);
  if (!isDisplay)
    if (platform::Toggle* toggle = _expandToggle.Get()) toggle->SetIsOn(false);
}

void BackpackSlotAgent::RefreshEquipmentSlotColor() {
  if (_slotView == nullptr) return;
  _slotView->SetSlotColor(IsEquipment() ? EquippedColor : _slotView->OriginColor);
}

void BackpackSlotAgent::RefreshValidateSlotColor(bool isValidate) {
  if (_slotView != nullptr) _slotView->SetSlotColor(isValidate ? ValidColor : InvalidColor);
}

}  // namespace Vorlen::Core
