#pragma once
// Where an item's shape lands on the backpack grid, worked out on cell numbers alone: the same
// answer the screen gives once a view is snapped, without a view. Data checks (a monster's
// placed items, the tutorial's offers) and fit searches use it.
//
// The anchor is the grid cell under the turned shape's first Equip cell in row-by-row order,
// which is the item's top-most, then left-most Equip cell on screen: the cell a snapped view
// puts its reference cell on, and the first entry of the placed item's equip list.
#include <vector>

#include "Core/Backpack/BackpackSlotStatus.h"

namespace Vorlen::GameAssets {
class VorlenItemDataAsset;
}

namespace Vorlen::Core {

class Backpack;

// Fills `equip` (ascending) and `chain` (in the unturned shape's order, as an item view lists its
// Chain markers; cells off the grid left out) for the item turned by `degree` with its anchor on
// `anchorIndex`. False, with both lists empty, when the anchor is not a cell of the 8 x 6 grid or
// an Equip cell falls off the grid.
bool GetShapeCells(const GameAssets::VorlenItemDataAsset& item, int degree, int anchorIndex, std::vector<int>& equip,
                   std::vector<int>& chain);

// Whether the turned item would lie on Active cells only with its anchor on `anchorIndex`;
// cells holding items count as well (a drop sends those items to storage).
bool FitsAt(const Backpack& backpack, const GameAssets::VorlenItemDataAsset& item, int degree, int anchorIndex);
// Whether it fits on Active cells that hold no item.
bool FitsFreeAt(const Backpack& backpack, const GameAssets::VorlenItemDataAsset& item, int degree, int anchorIndex);

// The first anchor, in cell order, at which the turned item fits on free Active cells; -1 when
// there is none. The scratch lists are the caller's, so a search allocates nothing once they
// have grown.
int FindFreeAnchor(const Backpack& backpack, const GameAssets::VorlenItemDataAsset& item, int degree,
                   std::vector<int>& equipScratch, std::vector<int>& chainScratch);

}  // namespace Vorlen::Core
