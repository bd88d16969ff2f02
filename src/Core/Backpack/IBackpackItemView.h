#pragma once
// What the backpack components need from an item view to place it: its item, the screen
// rectangles of its Equip and Chain cell markers, and the few things placement does to it. The
// in-run item view implements it; placement reads nothing else, so it works on any view whose
// markers are laid out on screen the way the item looks.
//
// Markers come in shape order (row by row of the unturned shape); a marker's world position is
// its centre (markers pivot at their centre), and its rectangle is the size of a backpack cell.
#include <vector>

#include "Core/Item/ItemEnums.h"
#include "Core/Item/VorlenItem.h"
#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Core {

struct ItemCellMarker {
  const platform::RectTransform* Rect = nullptr;
  // Lit by the live chain highlight while the item is dragged (Chain markers only).
  bool IsLightUp = false;
};

class IBackpackItemView {
 public:
  virtual ~IBackpackItemView() = default;

  virtual VorlenItem& ViewItem() = 0;
  // Appends the markers of one kind, in shape order, to `out` (which the caller cleared).
  virtual void GetCellMarkers(ItemSlotType slotType, std::vector<ItemCellMarker>& out) = 0;
  // The node whose world position moves the whole view.
  virtual platform::Node& ViewNode() = 0;
  // Whether a world point lies on the item as a player sees it.
  virtual bool IsInPoint(platform::Vec2 point) = 0;
  // The item leaves the backpack for storage (a drop covered it).
  virtual void MoveToStorage() = 0;
  // The short feedback of an item that a newly placed item chains to.
  virtual void ShowChainedFeedback() = 0;
};

}  // namespace Vorlen::Core
