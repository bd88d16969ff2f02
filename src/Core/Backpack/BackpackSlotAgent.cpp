#include "Core/Backpack/BackpackSlotAgent.h"

namespace Vorlen::Core {

void BackpackSlotAgent::Initialize(BackpackSlot* backpackSlot) {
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

void BackpackSlotAgent::RefreshEquipmentSlotColor() {
  if (_slotView == nullptr) return;
  _slotView->SetSlotColor(IsEquipment() ? EquippedColor : _slotView->OriginColor);
}

void BackpackSlotAgent::RefreshValidateSlotColor(bool isValidate) {
  if (_slotView != nullptr) _slotView->SetSlotColor(isValidate ? ValidColor : InvalidColor);
}

}  // namespace Vorlen::Core
