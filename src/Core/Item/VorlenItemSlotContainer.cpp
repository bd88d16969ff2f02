/*
 * Rebuilds the grid of cell markers for an item definition, then shifts the grid so that its Equip
 * cells are centred. Initialize clears the old markers, asks CreateMarker for one marker per cell
 * and records each in the list that GetItemSlotAgents filters. SlotContainer must be set, or
 * nothing is built.
 */
#include "Core/Item/VorlenItemSlotContainer.h"

#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

void VorlenItemSlotContainer::Initialize(const GameAssets::VorlenItemDataAsset* itemData, int /*degree*/) {
  _itemSlotAgents.clear();
  if (SlotContainer == nullptr) return;
  platform::Node& container = SlotContainer->GetNode();
  // Destroying is deferred to the end of the frame; the old markers are hidden now so that
  // nothing draws or takes a touch on them meanwhile.
  for (size_t i = container.ChildCount(); i-- > 0;) {
    platform::Node* child = container.GetChild(i);
    // A second build in the same frame still finds the first one's children, already hidden and
    // waiting to be destroyed.
    if (child->IsDestroyPending()) continue;
    child->SetActive(false);
    platform::Destroy(child);
  }
  if (itemData == nullptr) {
    SlotContainer->SetSizeDelta({0, 0});
    SlotContainer->SetAnchoredPosition({0, 0});
    return;
  }

  const int cols = itemData->GetCol(0);
  const int rows = itemData->GetRow(0);
  SlotContainer->SetSizeDelta({_slotSize * static_cast<float>(cols), _slotSize * static_cast<float>(rows)});

  const auto& cells = itemData->GetSlots(0);
  for (size_t i = 0; i < cells.size(); ++i) {
    const ItemSlot& cell = *cells[i];
    ItemSlotAgent* marker = CreateMarker(cell.SlotType);
    // A kind without a template leaves a gap: later markers keep their cells, but positions in
    // _itemSlotAgents no longer equal cell indices.
    if (marker == nullptr) continue;
    marker->GetNode().SetName(std::to_string(i));
    marker->Initialize(cell);
    // Row by row from the top-left corner, each marker centred on its cell.
    const int col = static_cast<int>(i) % cols;
    const int row = static_cast<int>(i) / cols;
    platform::RectTransform& rect = *marker->LayoutRect();
    rect.SetAnchors({0, 1}, {0, 1});
    rect.SetPivot({0.5f, 0.5f});
    rect.SetSizeDelta({_slotSize, _slotSize});
    // Anchored to the top-left corner, so y runs negative downwards: with 3 columns and cells of
    // 100, index 4 is column 1, row 1 and lands at (150, -150).
    rect.SetAnchoredPosition({_slotSize * (static_cast<float>(col) + 0.5f), -_slotSize * (static_cast<float>(row) + 0.5f)});
    if (cell.SlotType == ItemSlotType::Equip && _gameDataAsset != nullptr)
      marker->SetSlotColor(_gameDataAsset->GetGradeColor(itemData->Grade));
    _itemSlotAgents.push_back(marker);
  }

  platform::Vec2Int start, end;
  itemData->GetBoundaryEquipSlot(start, end, 0);
  // A 3 x 2 shape with Equip cells from (0, 0) to (2, 0) and cells of 100 gives x = 100 * (0 + 2 +
  // 1 - 3) * -0.5 = 0 and y = 100 * (0 + 0 + 1 - 2) * 0.5 = -50.
  SlotContainer->SetAnchoredPosition({_slotSize * static_cast<float>(start.x + end.x + 1 - itemData->Cols) * -0.5f,
                                      _slotSize * static_cast<float>(start.y + end.y + 1 - itemData->Rows) * 0.5f});
}

ItemSlotAgent* VorlenItemSlotContainer::CreateMarker(ItemSlotType slotType) {
  // Kinds other than Equip and Chain fall through to the empty-cell template.
  const auto& build = slotType == ItemSlotType::Equip   ? EquipSlotTemplate
                      : slotType == ItemSlotType::Chain ? ChainSlotTemplate
                                                        : EmptySlotTemplate;
  if (!build) return nullptr;
  return build(SlotContainer->GetNode());
}

const std::vector<ItemSlotAgent*>& VorlenItemSlotContainer::GetItemSlotAgents(ItemSlotType slotType) {
  _tempItemSlotAgents.clear();
  for (ItemSlotAgent* marker : _itemSlotAgents)
    if (marker->SlotType() == slotType) _tempItemSlotAgents.push_back(marker);
  return _tempItemSlotAgents;
}

}  // namespace Vorlen::Core
