#pragma once
// The common base of the cell records: one cell of an item's shape (ItemSlot) and one cell of a
// backpack grid (BackpackSlot). It carries nothing itself.
namespace Vorlen::Core {

class Slot {
 public:
  virtual ~Slot() = default;

 protected:
  Slot() = default;
  Slot(const Slot&) = default;
  Slot& operator=(const Slot&) = default;
};

}  // namespace Vorlen::Core
