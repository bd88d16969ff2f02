#pragma once
// A combatant's backpack: the cells of the 8 x 6 grid and the items placed in it. Engine-free;
// the backpack components match item views to cells on screen and record the result here.
//
// Cells are numbered row by row from the top-left: index = row x 8 + column. The backpack holds
// the cells its layout lists, in that order.
//
// Invariants kept by every operation:
//   - a cell points at an item exactly when the cell is one of that item's equip cells;
//   - an item's identity (EntityId) occurs at most once among the placed items;
//   - chain cells are never marked in cells.
// Recording an item whose identity is already placed takes the old record out first, and items
// still lying on the cells it records are taken out whole, so no cell ever points at an item that
// is gone or at two items.
//
// Items are shared: a caller that keeps an item past its removal keeps a valid object, no longer
// placed. Cell pointers (BackpackSlots) stay valid for the backpack's life.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Backpack/BackpackSlot.h"
#include "Core/Item/EquipItem.h"

namespace Vorlen::GameAssets {
class BackpackDataAsset;
}

namespace Vorlen::Core {

class Backpack {
 public:
  using ItemList = std::vector<std::shared_ptr<::EquipItem>>;

  // The layout's cells (statuses only) and copies of its placed items, each with a new
  // identity. The layout is trusted to have been checked when it loaded; cells it names that
  // the backpack doesn't have are skipped.
  explicit Backpack(const GameAssets::BackpackDataAsset& data);
  // Cells with the given statuses and no items.
  explicit Backpack(const std::vector<BackpackSlotStatus>& statuses);
  Backpack(const Backpack&) = delete;
  Backpack& operator=(const Backpack&) = delete;

  // The cells in index order.
  const std::vector<std::unique_ptr<BackpackSlot>>& BackpackSlots() const { return _backpackSlots; }
  int SlotCount() const { return static_cast<int>(_backpackSlots.size()); }
  // The cell at an index, or null outside the list.
  BackpackSlot* GetSlot(int index) const;
  // The placed items in the order they were placed.
  const ItemList& EquipItems() const { return _equipItems; }
  // The placed item with this identity, or null.
  ::EquipItem* FindEquipItem(std::string_view itemId) const;

  // Records `item` (its definition, rotation and identity) as lying on the equip cells, with
  // the chain cells under its Chain cells; the lists are cleaned as EquipItem does. Returns the
  // placed record.
  ::EquipItem& EquipItemEvent(const VorlenItem& item, const std::vector<int>& backpackEquipIndices,
                              const std::vector<int>& backpackChainIndices);
  // Takes the item with this identity out; nothing happens when it is not placed.
  void RemoveItemEvent(std::string_view itemId);

  // The distinct items lying on the cells, in the order first met. The list is reused by the
  // next call: use or copy it before calling again.
  const std::vector<::EquipItem*>& GetTargetSlotToEquipItems(const std::vector<int>& targetSlotIndices);
  // The cells a bag could open. Disabled cells don't count.
  int GetInActiveSlotCount() const;
  // Opens one closed cell for a bag: an InActive cell becomes Active. A Disabled cell is never
  // opened, whatever asks for it, and an Active cell stays as it is; both answer false.
  bool OpenSlot(int index);

  // The up, down, left and right neighbours of a cell on the 8 x 6 grid, in that order, only
  // those that exist and lie below `cellCount`.
  static void GetNeighborIndices(int index, int cellCount, std::vector<int>& out);

 private:
  void Unmark(const ::EquipItem& item);

  std::vector<std::unique_ptr<BackpackSlot>> _backpackSlots;
  ItemList _equipItems;
  std::vector<::EquipItem*> _tempTargetEquipItems;
};

}  // namespace Vorlen::Core
