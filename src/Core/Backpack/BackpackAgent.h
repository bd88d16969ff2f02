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
// A cell lookup is a linear scan over the 48 cells' world boxes and allocates nothing. The boxes
// are kept between lookups and each is worked out again only when something it depends on has
// changed (its parent's place on screen, its own position, turn, scale, anchors, pivot or size,
// or the size of a parent it stretches with), so a drag step costs a few comparisons per cell
// rather than a walk up the hierarchy per cell and marker.
#include <cstdint>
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
  // Brings every cell's world box up to date for the lookups that follow (FindSlotIndex); cells
  // that moved after it are seen at the next refresh.
  void RefreshSlotBounds() const;
  int FindSlotIndex(platform::Vec2 point) const;

  // The view's marker lists, reused by every operation.
  std::vector<ItemCellMarker> _tempEquipMarkers;
  std::vector<ItemCellMarker> _tempChainMarkers;
  std::vector<int> _tempEquipIndices;
  std::vector<int> _tempChainIndices;

 private:
  // What a cell's world box was worked out from: its parent, the parent's place on screen and
  // size, and the cell's own transform and rectangle settings, compared bit for bit.
  struct SlotBounds {
    const platform::RectTransform* Rect = nullptr;
    const platform::Node* Node = nullptr;
    const platform::Node* Parent = nullptr;
    uint64_t ParentVersion = 0;
    platform::Vec2 LocalPosition, LocalScale, AnchorMin, AnchorMax, Pivot, SizeDelta;
    float LocalRotation = 0;
    bool Valid = false;
    platform::Vec2 Min, Max;
  };
  // The parents of the cells as last read, each with a number that changes whenever its place on
  // screen or its size does.
  struct ParentState {
    const platform::Node* Parent = nullptr;
    platform::Affine2 ToWorld;
    platform::Vec2 Size;
    uint64_t Version = 0;
    uint64_t ReadIn = 0;
  };
  // The parent's state, read once per refresh (and again when `again` is set).
  const ParentState& ReadParent(const platform::Node* parent, const platform::RectTransform* child, bool again = false) const;
  // Brings cell i's world box up to date.
  void CheckSlot(size_t i) const;
  mutable std::vector<SlotBounds> _slotBounds;
  mutable std::vector<ParentState> _parents;
  mutable uint64_t _nextParentVersion = 1;
  mutable uint64_t _refreshCount = 0;
};

}  // namespace Vorlen::Core
