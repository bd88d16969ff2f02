/*
 * Works out which grid cells a turned item covers and tests those cells against a backpack's
 * slots. GetShapeCells does the geometry and knows nothing of slot state; the fit checks and the
 * anchor search call it first, then hand its Equip cells to CellsAreActive. Chain cells never
 * decide whether an item fits.
 */
#include "Core/Backpack/BackpackShape.h"

#include <algorithm>

#include "Core/Backpack/Backpack.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Global/Vorlen.h"

namespace Vorlen::Core {
namespace {

constexpr int GridCols = MaxBackpackSize.Cols;
constexpr int GridRows = MaxBackpackSize.Rows;

bool CellsAreActive(const Backpack& backpack, const std::vector<int>& cells, bool mustBeFree) {
  for (int cell : cells) {
    const BackpackSlot* slot = backpack.GetSlot(cell);
    // A missing slot counts as closed.
    if (slot == nullptr || slot->SlotStatus() != BackpackSlotStatus::Active) return false;
    if (mustBeFree && slot->EquipItem() != nullptr) return false;
  }
  return true;
}

}  // namespace

bool GetShapeCells(const GameAssets::VorlenItemDataAsset& item, int degree, int anchorIndex, std::vector<int>& equip,
                   std::vector<int>& chain) {
  equip.clear();
  chain.clear();
  if (anchorIndex < 0 || anchorIndex >= GridCols * GridRows) return false;

  const int turnedCols = item.GetCol(degree);
  const int cellCount = static_cast<int>(item.Slots().size());
  // The turned shape's first Equip cell in row-by-row order.
  int first = -1;
  // Turning reorders the cells, so the first Equip cell met here need not be the top-most once
  // turned; the smallest turned index has to be searched for.
  for (int i = 0; i < cellCount; ++i) {
    if (item.GetSlotType(i) != ItemSlotType::Equip) continue;
    const int turned = item.CalcRotationIndex(i, degree);
    if (first < 0 || turned < first) first = turned;
  }
  if (first < 0) return false;

  // Example with 8 columns: anchor 19 is column 3, row 2. If first is 1 in a shape 2 columns wide
  // (column 1, row 0), both offsets are 2, and turned cell 2 (column 0, row 1) lands on column 2,
  // row 3, cell 26.
  const int offsetCol = anchorIndex % GridCols - first % turnedCols;
  const int offsetRow = anchorIndex / GridCols - first / turnedCols;
  for (int i = 0; i < cellCount; ++i) {
    const ItemSlotType type = item.GetSlotType(i);
    if (type != ItemSlotType::Equip && type != ItemSlotType::Chain) continue;
    const int turned = item.CalcRotationIndex(i, degree);
    const int col = turned % turnedCols + offsetCol;
    const int row = turned / turnedCols + offsetRow;
    // Column and row are tested apart because a column past the edge would otherwise wrap into a
    // neighbouring row's cell number.
    const bool onGrid = col >= 0 && col < GridCols && row >= 0 && row < GridRows;
    if (type == ItemSlotType::Equip) {
      if (!onGrid) {
        equip.clear();
        chain.clear();
        return false;
      }
      equip.push_back(row * GridCols + col);
    } else if (onGrid) {
      chain.push_back(row * GridCols + col);
    }
  }
  // Cells were added in unturned order; sorting puts the anchor first.
  std::sort(equip.begin(), equip.end());
  return true;
}

bool FitsAt(const Backpack& backpack, const GameAssets::VorlenItemDataAsset& item, int degree, int anchorIndex) {
  std::vector<int> equip, chain;
  return GetShapeCells(item, degree, anchorIndex, equip, chain) && CellsAreActive(backpack, equip, false);
}

bool FitsFreeAt(const Backpack& backpack, const GameAssets::VorlenItemDataAsset& item, int degree, int anchorIndex) {
  std::vector<int> equip, chain;
  return GetShapeCells(item, degree, anchorIndex, equip, chain) && CellsAreActive(backpack, equip, true);
}

int FindFreeAnchor(const Backpack& backpack, const GameAssets::VorlenItemDataAsset& item, int degree,
                   std::vector<int>& equipScratch, std::vector<int>& chainScratch) {
  for (int anchor = 0; anchor < GridCols * GridRows; ++anchor)
    if (GetShapeCells(item, degree, anchor, equipScratch, chainScratch) && CellsAreActive(backpack, equipScratch, true))
      return anchor;
  return -1;
}

}  // namespace Vorlen::Core
