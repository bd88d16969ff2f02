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
// Showing a backpack (SetBackpack, then Initialize once the run is ready):
//   1. cell component i is bound to cell i of the backpack and given its grid neighbours
//   2. the old item views are destroyed; one view per placed item is made from the template
//      under the item layer, in placing order, with its picture and Equip cells hidden
//   3. a frame for the layout to settle; each view snaps onto its first recorded cell
//   4. another frame; the views show; Initialized turns true
// The views hold the board's share of their items, so a view never outlives the item it draws
// even when the backpack it came from is gone first.
//
// A cell lookup is a linear scan over the 48 cells' world boxes and allocates nothing. The boxes
// are kept between lookups and each is worked out again only when something it depends on has
// changed (its parent's place on screen, its own position, turn, scale, anchors, pivot or size,
// or the size of a parent it stretches with), so a drag step costs a few comparisons per cell
// rather than a walk up the hierarchy per cell and marker.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackSlotAgent.h"
#include "Core/Backpack/IBackpackItemView.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "Engine/Interface/IInitialize.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

class BackpackAgent : public platform::Component, public Tesk::Engine::IInitialize {
 public:
  // Makes one item view under the given parent and returns it (null makes none): the board's
  // template of the view kind it shows.
  using ItemViewTemplate = std::function<VorlenGameItemAgent*(platform::Node& parent)>;

  // Scene data.
  ItemViewTemplate gameItemAgentTemplate;
  // The parent of the item views; every child it has is the board's to destroy on a rebuild.
  platform::Node* _itemParent = nullptr;
  // Whether the run is ready for boards to be built; unset, the run manager's own Initialized
  // answers (no manager counts as not ready).
  std::function<bool()> RunManagerInitialized;

  // Scene data: the cell components in index order, row by row from the top; they belong to
  // this board and live as long as it.
  std::vector<BackpackSlotAgent*> _backpackSlotAgents;

  const std::vector<BackpackSlotAgent*>& BackpackSlotAgents() const { return _backpackSlotAgents; }
  Core::Backpack* Backpack = nullptr;

  // Shows another backpack: unbound at once (the cells let go of the old backpack's cells, whose
  // item views stay until the new ones are built), bound and built once the run is ready (tested
  // once a frame). A later call or the board's destruction drops the wait. No backpack clears
  // the board at once.
  void SetBackpack(Core::Backpack* backpack);
  // Binds the cells and builds the item views once Backpack is set; nothing while bound or
  // while a build is under way.
  void Initialize() override;
  bool Initialized() const override { return _initialized; }

  // The item views made for the backpack's items, in placing order, as long as they live.
  std::vector<VorlenGameItemAgent*> ItemViews() const;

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
  void OnDestroy() override;

  // Stops any wait or build under way and destroys every item view at once (hidden now, gone at
  // the frame's end).
  void ClearItemViews();
  void SetInitialized(bool initialized) { _initialized = initialized; }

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
  struct ItemView {
    platform::Handle<VorlenGameItemAgent> View;
    std::shared_ptr<::EquipItem> Item;
  };
  platform::Task<> WaitAndInitialize();
  platform::Task<> BuildItemViews();
  void DestroyItemViews();
  // Lets go of the items of views that are gone.
  void PruneRetired();

  bool _initialized = false;
  bool _building = false;
  platform::Task<> _waitTask;
  platform::Task<> _buildTask;
  std::vector<ItemView> _itemViews;
  // Views being destroyed keep their items until they are gone.
  std::vector<ItemView> _retired;

  // What a cell's world box was worked out from: its node's transform version and the newest
  // version along its parent chain (platform::Node::TransformVersion). Versions only grow, so
  // the box is current while both numbers are as they were.
  struct SlotBounds {
    const platform::RectTransform* Rect = nullptr;
    const platform::Node* Node = nullptr;
    const platform::Node* Parent = nullptr;
    uint64_t NodeVersion = 0;
    uint64_t ChainVersion = 0;
    bool Valid = false;
    platform::Vec2 Min, Max;
  };
  // The newest transform version among a parent and its ancestors, read once per refresh.
  struct ChainState {
    const platform::Node* Parent = nullptr;
    uint64_t Version = 0;
    uint64_t ReadIn = 0;
  };
  uint64_t ChainVersion(const platform::Node* parent, bool again = false) const;
  // Brings cell i's world box up to date.
  void CheckSlot(size_t i) const;
  // The boxes alone, side by side, for the lookups to scan.
  struct SlotBox {
    float MinX, MinY, MaxX, MaxY;
    static SlotBox None() { return {1, 1, 0, 0}; }
  };
  mutable std::vector<SlotBounds> _slotBounds;
  mutable std::vector<SlotBox> _slotBoxes;
  mutable std::vector<ChainState> _chains;
  mutable const ChainState* _lastChain = nullptr;
  mutable uint64_t _refreshCount = 0;
  mutable uint64_t _refreshedAtClock = 0;  // the transform clock when the boxes were last brought up to date
};

}  // namespace Vorlen::Core
