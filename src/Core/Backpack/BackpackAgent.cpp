#include "Core/Backpack/BackpackAgent.h"

#include <cmath>

#include "Global/Vorlen.h"

namespace Vorlen::Core {
namespace {

// World positions of markers in one row can differ by a rounding error once the view is turned;
// closer than this, in world units, they count as one row or one column.
constexpr float SameLineTolerance = 1.f;

// Whether marker position a is further up, then further left, than b.
bool IsTopLeftOf(platform::Vec2 a, platform::Vec2 b) {
  if (a.y > b.y + SameLineTolerance) return true;
  if (a.y < b.y - SameLineTolerance) return false;
  return a.x < b.x - SameLineTolerance;
}

void MoveBy(platform::Node& node, platform::Vec2 delta) {
  if (auto* rect = node.GetComponent<platform::RectTransform>())
    rect->SetPosition(rect->Position() + delta);
  else
    node.SetPosition(node.Position() + delta);
}

}  // namespace

void BackpackAgent::BindBackpackSlots() {
  if (Backpack == nullptr) return;
  const int count = std::min(Backpack->SlotCount(), static_cast<int>(_backpackSlotAgents.size()));
  for (int i = 0; i < count; ++i) _backpackSlotAgents[static_cast<size_t>(i)]->Initialize(Backpack->GetSlot(i));
  std::vector<BackpackSlotAgent*> neighbors;
  for (int i = 0; i < count; ++i) {
    GetNeighborSlot(i, neighbors);
    _backpackSlotAgents[static_cast<size_t>(i)]->SetNeighbors(neighbors);
  }
}

void BackpackAgent::GetNeighborSlot(int targetIndex, std::vector<BackpackSlotAgent*>& out) const {
  out.clear();
  std::vector<int> indices;
  Core::Backpack::GetNeighborIndices(targetIndex, static_cast<int>(_backpackSlotAgents.size()), indices);
  for (int index : indices) out.push_back(_backpackSlotAgents[static_cast<size_t>(index)]);
}

int BackpackAgent::GetBackpackSlotIndex(platform::Vec2 point) const {
  for (size_t i = 0; i < _backpackSlotAgents.size(); ++i) {
    const platform::RectTransform* rect = _backpackSlotAgents[i]->LayoutRect;
    if (rect != nullptr && IsInsidePoint(*rect, point)) return static_cast<int>(i);
  }
  return -1;
}

BackpackSlotAgent* BackpackAgent::GetBackpackSlot(platform::Vec2 point) const {
  const int index = GetBackpackSlotIndex(point);
  return index < 0 ? nullptr : _backpackSlotAgents[static_cast<size_t>(index)];
}

void BackpackAgent::ItemSlotsToBackpackIndices(const std::vector<ItemCellMarker>& targetItemSlots, std::vector<int>& out) const {
  out.clear();
  for (const ItemCellMarker& marker : targetItemSlots) {
    if (marker.Rect == nullptr) continue;
    const int index = GetBackpackSlotIndex(marker.Rect->Position());
    if (index >= 0) out.push_back(index);
  }
}

std::vector<int> BackpackAgent::ItemSlotsToBackpackIndices(const std::vector<ItemCellMarker>& targetItemSlots) const {
  std::vector<int> indices;
  ItemSlotsToBackpackIndices(targetItemSlots, indices);
  return indices;
}

void BackpackAgent::SetupEquipItemPosition(IBackpackItemView& view) {
  _tempEquipMarkers.clear();
  view.GetCellMarkers(ItemSlotType::Equip, _tempEquipMarkers);
  const platform::RectTransform* reference = nullptr;
  for (const ItemCellMarker& marker : _tempEquipMarkers) {
    if (marker.Rect == nullptr) continue;
    if (reference == nullptr || IsTopLeftOf(marker.Rect->Position(), reference->Position())) reference = marker.Rect;
  }
  if (reference == nullptr) return;

  const BackpackSlotAgent* target = nullptr;
  const ::EquipItem* placed = Backpack != nullptr ? Backpack->FindEquipItem(view.ViewItem().EntityId) : nullptr;
  if (placed != nullptr && !placed->BackpackEquipIndices().empty()) {
    const int first = placed->BackpackEquipIndices().front();
    if (first >= 0 && first < static_cast<int>(_backpackSlotAgents.size())) target = _backpackSlotAgents[static_cast<size_t>(first)];
  } else {
    target = GetBackpackSlot(reference->Position());
  }
  if (target == nullptr || target->LayoutRect == nullptr) return;
  MoveBy(view.ViewNode(), target->LayoutRect->Position() - reference->Position());
}

void BackpackAgent::RemoveEquipItem(const VorlenItem& item) {
  if (Backpack != nullptr) Backpack->RemoveItemEvent(item.EntityId);
}

void BackpackAgent::ResetDisplaySlotColor() {
  for (BackpackSlotAgent* slot : _backpackSlotAgents) slot->RefreshEquipmentSlotColor();
}

}  // namespace Vorlen::Core
