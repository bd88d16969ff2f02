/*
 * Keeps two linked records in step: the list of placed items, which shares ownership of them, and
 * the cells, which hold plain pointers to the items lying on them. Placing builds a new record,
 * evicts whatever is in its way, marks its cells and then lists it. Removal clears the cells
 * before the list lets go. Cell numbers go through GetSlot, so numbers outside the backpack are
 * skipped.
 */
#include "Core/Backpack/Backpack.h"

#include <algorithm>

#include "Core/Character/BackpackDataAsset.h"
#include "Global/Vorlen.h"

namespace Vorlen::Core {

Backpack::Backpack(const std::vector<BackpackSlotStatus>& statuses) {
  _backpackSlots.reserve(statuses.size());
  for (BackpackSlotStatus status : statuses) _backpackSlots.push_back(std::make_unique<BackpackSlot>(status));
}

// The cells are built first by the other constructor, because marking the copied items needs them
// to exist.
Backpack::Backpack(const GameAssets::BackpackDataAsset& data) : Backpack(data.Slots) {
  for (const auto& [key, placed] : data.EquipItems) {
    auto copy = std::make_shared<::EquipItem>(placed.DeepCopy());
    for (int cell : copy->BackpackEquipIndices())
      if (BackpackSlot* slot = GetSlot(cell)) slot->SetEquipItem(copy.get());
    _equipItems.push_back(std::move(copy));
  }
}

BackpackSlot* Backpack::GetSlot(int index) const {
  if (index < 0 || index >= SlotCount()) return nullptr;
  return _backpackSlots[static_cast<size_t>(index)].get();
}

::EquipItem* Backpack::FindEquipItem(std::string_view itemId) const {
  for (const auto& item : _equipItems)
    if (item->EntityId == itemId) return item.get();
  return nullptr;
}

::EquipItem& Backpack::EquipItemEvent(const VorlenItem& item, const std::vector<int>& backpackEquipIndices,
                                      const std::vector<int>& backpackChainIndices) {
  // The arguments are not read again once the new record has its identity, so `item` may itself be
  // the record replaced below.
  auto placed = std::make_shared<::EquipItem>(item.ItemData, item.Degree(), backpackEquipIndices, backpackChainIndices);
  placed->SetItemId(item.EntityId);

  // Keep one record per identity and one item per cell, whatever the caller did before.
  RemoveItemEvent(placed->EntityId);
  // An item on cells 3 and 4 leaves both when the new one takes only 4. Removal also empties its
  // other cells, so the loop meets each evicted item once.
  for (int cell : placed->BackpackEquipIndices())
    if (BackpackSlot* slot = GetSlot(cell); slot != nullptr && slot->EquipItem() != nullptr)
      RemoveItemEvent(slot->EquipItem()->EntityId);

  for (int cell : placed->BackpackEquipIndices())
    if (BackpackSlot* slot = GetSlot(cell)) slot->SetEquipItem(placed.get());
  _equipItems.push_back(placed);
  return *placed;
}

void Backpack::RemoveItemEvent(std::string_view itemId) {
  auto it = std::find_if(_equipItems.begin(), _equipItems.end(), [&](const auto& item) { return item->EntityId == itemId; });
  if (it == _equipItems.end()) return;
  // The list may hold the last reference; keep the item alive until its cells are cleared.
  std::shared_ptr<::EquipItem> removed = *it;
  Unmark(*removed);
  // `itemId` may view the removed item's own EntityId, as in the eviction loop of EquipItemEvent,
  // so `removed` must also outlive this comparison.
  std::erase_if(_equipItems, [&](const auto& item) { return item->EntityId == itemId; });
}

void Backpack::Unmark(const ::EquipItem& item) {
  for (int cell : item.BackpackEquipIndices())
    if (BackpackSlot* slot = GetSlot(cell); slot != nullptr && slot->EquipItem() == &item) slot->SetEquipItem(nullptr);
}

const std::vector<::EquipItem*>& Backpack::GetTargetSlotToEquipItems(const std::vector<int>& targetSlotIndices) {
  // Clearing keeps the capacity, so repeated calls can reuse the storage.
  _tempTargetEquipItems.clear();
  for (int cell : targetSlotIndices) {
    const BackpackSlot* slot = GetSlot(cell);
    if (slot == nullptr || slot->EquipItem() == nullptr) continue;
    if (std::find(_tempTargetEquipItems.begin(), _tempTargetEquipItems.end(), slot->EquipItem()) ==
        _tempTargetEquipItems.end())
      _tempTargetEquipItems.push_back(slot->EquipItem());
  }
  return _tempTargetEquipItems;
}

int Backpack::GetInActiveSlotCount() const {
  return static_cast<int>(std::count_if(_backpackSlots.begin(), _backpackSlots.end(), [](const auto& slot) {
    return slot->SlotStatus() == BackpackSlotStatus::InActive;
  }));
}

bool Backpack::OpenSlot(int index) {
  BackpackSlot* slot = GetSlot(index);
  if (slot == nullptr || slot->SlotStatus() != BackpackSlotStatus::InActive) return false;
  slot->SetSlotStatus(BackpackSlotStatus::Active);
  return true;
}

// `index` must be a cell of the grid. The row and column tests stop steps across an edge: with 8
// columns, cell 7 gives 15 and 6, but not 8, which starts the next row. With a `cellCount` of 10,
// 15 is dropped too.
void Backpack::GetNeighborIndices(int index, int cellCount, std::vector<int>& out) {
  out.clear();
  const int cols = MaxBackpackSize.Cols;
  const int rows = MaxBackpackSize.Rows;
  const int row = index / cols;
  const int col = index % cols;
  auto add = [&](int neighbor) {
    if (neighbor >= 0 && neighbor < cellCount) out.push_back(neighbor);
  };
  if (row > 0) add(index - cols);
  if (row < rows - 1) add(index + cols);
  if (col > 0) add(index - 1);
  if (col < cols - 1) add(index + 1);
}

}  // namespace Vorlen::Core
