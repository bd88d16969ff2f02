#pragma once
// One cell of a backpack grid: its status and the item whose Equip cell covers it.
//
// The status is observable: SlotStatusObservable().Subscribe(fn) calls fn with the current
// status at once and then with every change; setting the status it already has tells nobody.
// The item pointer is set and cleared by the cell's Backpack, which owns the item.
#include <functional>
#include <memory>

#include "Core/Backpack/BackpackSlotStatus.h"
#include "Core/Item/Slot.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

class EquipItem;

namespace Vorlen::Core {

class BackpackSlot : public Slot {
 public:
  // The read side of the status.
  class StatusStream {
   public:
    explicit StatusStream(platform::ReactiveProperty<BackpackSlotStatus>& status) : _status(status) {}
    platform::Subscription Subscribe(std::function<void(const BackpackSlotStatus&)> observer) {
      return _status.Subscribe(std::move(observer));
    }

   private:
    platform::ReactiveProperty<BackpackSlotStatus>& _status;
  };

  explicit BackpackSlot(BackpackSlotStatus slotStatus);
  BackpackSlot(const BackpackSlot&) = delete;
  BackpackSlot& operator=(const BackpackSlot&) = delete;

  BackpackSlotStatus SlotStatus() const { return _slotStatus.Value(); }
  StatusStream SlotStatusObservable() { return StatusStream(_slotStatus); }
  // The item lying on this cell, or null.
  ::EquipItem* EquipItem() const { return _equipItem; }

  void SetSlotStatus(BackpackSlotStatus slotStatus) { _slotStatus.SetValue(slotStatus); }
  void SetEquipItem(::EquipItem* equipItem) { _equipItem = equipItem; }

  // A new cell with this one's status and no item.
  std::unique_ptr<BackpackSlot> DeepCopy() const { return std::make_unique<BackpackSlot>(SlotStatus()); }

 private:
  platform::ReactiveProperty<BackpackSlotStatus> _slotStatus{BackpackSlotStatus::InActive};
  ::EquipItem* _equipItem = nullptr;
};

}  // namespace Vorlen::Core
