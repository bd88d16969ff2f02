#pragma once
// A backpack board on screen: 48 cell components laid out as the 8 x 6 grid, bound to the cells
// of the backpack it shows. Its placement operations work on screen positions: an item view's
// cell markers are matched to the cells whose rectangles lie under their centres, so an item
// goes where a player sees it.
//
//   GetBackpackSlotIndex(point)      first cell, in index order, whose rectangle's world box holds
//                                    the point (edges included); -1 for none
//   ItemSlotsToBackpackIndices(...)  the cell under each marker's centre; markers over no cell
//                                    add nothing, so the list may come back shorter
//   SetupEquipItemPosition(view)     moves the view so its top-left Equip marker sits on its cell
//
// A cell lookup is a linear scan over the 48 rectangles and allocates nothing.
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/IBackpackItemView.h"
#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class BackpackAgent : public platform::Component {
 public:
  // Scene data: the cell components in index order, row by row from the top; they belong to
  // this board and live as long as it.
  std::vector<BackpackSlotAgent*> _backpackSlotAgents;

  const std::vector<BackpackSlotAgent*>& BackpackSlotAgents() const { return _backpackSlotAgents; }
  Core::Backpack* Backpack = nullptr;

  // Binds cell component i to cell i of Backpack and gives each its neighbours.
  void BindBackpackSlots();

  // The up, down, left and right neighbours that exist, in that order.
  void GetNeighborSlot(int targetIndex, std::vector<BackpackSlotAgent*>& out) const;
  int GetBackpackSlotIndex(platform::Vec2 point) const;
  BackpackSlotAgent* GetBackpackSlot(platform::Vec2 point) const;
  // Fills `out` with the cell under each marker's centre, in marker order.
  void ItemSlotsToBackpackIndices(const std::vector<ItemCellMarker>& targetItemSlots, std::vector<int>& out) const;
  std::vector<int> ItemSlotsToBackpackIndices(const std::vector<ItemCellMarker>& targetItemSlots) const;

  // Snaps a view onto the grid: its reference marker (the top-most, then left-most Equip marker
  // on screen) moves onto the first cell of its placed record when the item is placed, else onto
  // the cell under it; a view over no cell stays where it is.
  void SetupEquipItemPosition(IBackpackItemView& view);
  void RemoveEquipItem(const VorlenItem& item);
  // Every cell grey while it holds an item, else its own colour.
  void ResetDisplaySlotColor();

 protected:
  // The view's marker lists, reused by every operation.
  std::vector<ItemCellMarker> _tempEquipMarkers;
  std::vector<ItemCellMarker> _tempChainMarkers;
  std::vector<int> _tempEquipIndices;
  std::vector<int> _tempChainIndices;
};

}  // namespace Vorlen::Core
