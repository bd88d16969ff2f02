#include "Core/Backpack/BackpackAgent.h"

#include <algorithm>

#include "Core/GameAgent/MainGameManager.h"
#include "Global/Vorlen.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/ui/Canvas.h"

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

void BackpackAgent::SetBackpack(Core::Backpack* backpack) {
  _initialized = false;
  Backpack = backpack;
  // Until the new backpack is bound the cells hold no cell at all: the old backpack may be gone
  // before the run is ready, and a drop or a drag meanwhile must not read its cells.
  for (BackpackSlotAgent* slot : _backpackSlotAgents) slot->Initialize(nullptr);
  // A build of the previous backpack must not finish over this one.
  _buildTask = {};
  _building = false;
  if (backpack == nullptr) {
    // Nothing will be built to replace them, so the old views would go on showing items of a
    // backpack the board no longer shows.
    ClearItemViews();
    return;
  }
  _waitTask = WaitAndInitialize();
}

platform::Task<> BackpackAgent::WaitAndInitialize() {
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  std::function<bool()> ready = RunManagerInitialized;
  if (!ready) {
    ready = [] {
      const MainGameManager* manager = MainGameManager::Instance();
      return manager != nullptr && manager->Initialized();
    };
  }
  co_await platform::WaitUntil(ready, token);
  Initialize();
}

void BackpackAgent::Initialize() {
  if (_initialized || _building || Backpack == nullptr) return;
  BindBackpackSlots();
  _building = true;
  _buildTask = BuildItemViews();
}

platform::Task<> BackpackAgent::BuildItemViews() {
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  DestroyItemViews();
  if (_itemParent != nullptr && gameItemAgentTemplate) {
    for (const std::shared_ptr<::EquipItem>& item : Backpack->EquipItems()) {
      VorlenGameItemAgent* view = gameItemAgentTemplate(*_itemParent);
      if (view == nullptr) continue;
      view->Initialize(*item);
      view->DisplayItemImage(false);
      view->DisplayEquipItemSlot(false);
      _itemViews.push_back({view, item});
    }
  }
  // Positions are read only once the layout has settled, and the views appear only once they
  // stand on their cells, so none is seen at a wrong place.
  platform::Canvas::ForceUpdateCanvases();
  co_await platform::NextFrame(token);
  PruneRetired();
  for (ItemView& entry : _itemViews)
    if (VorlenGameItemAgent* view = entry.View.Get()) SetupEquipItemPosition(*view);
  platform::Canvas::ForceUpdateCanvases();
  co_await platform::NextFrame(token);
  for (ItemView& entry : _itemViews) {
    if (VorlenGameItemAgent* view = entry.View.Get()) {
      view->DisplayItemImage(true);
      view->DisplayEquipItemSlot(true);
    }
  }
  _building = false;
  _initialized = true;
}

void BackpackAgent::ClearItemViews() {
  _buildTask = {};
  _waitTask = {};
  _building = false;
  DestroyItemViews();
}

void BackpackAgent::DestroyItemViews() {
  for (ItemView& entry : _itemViews) _retired.push_back(std::move(entry));
  _itemViews.clear();
  if (_itemParent != nullptr) {
    for (size_t i = 0; i < _itemParent->ChildCount(); ++i) {
      platform::Node* child = _itemParent->GetChild(i);
      if (child->IsDestroyPending()) continue;
      // Hidden now: a destroyed node still draws and takes touches until the frame's end.
      child->SetActive(false);
      platform::Destroy(child);
    }
  }
}

void BackpackAgent::PruneRetired() {
  std::erase_if(_retired, [](const ItemView& entry) { return !entry.View; });
}

std::vector<VorlenGameItemAgent*> BackpackAgent::ItemViews() const {
  std::vector<VorlenGameItemAgent*> views;
  for (const ItemView& entry : _itemViews)
    if (VorlenGameItemAgent* view = entry.View.Get()) views.push_back(view);
  return views;
}

void BackpackAgent::OnDestroy() {
  _buildTask = {};
  _waitTask = {};
  _building = false;
}

void BackpackAgent::BindBackpackSlots() {
  if (Backpack == nullptr) return;
  const int count = std::min(Backpack->SlotCount(), static_cast<int>(_backpackSlotAgents.size()));
  for (int i = 0; i < count; ++i) _backpackSlotAgents[static_cast<size_t>(i)]->Initialize(Backpack->GetSlot(i));
  // Cells the backpack doesn't have let go of what an earlier, larger backpack bound them to.
  for (size_t i = static_cast<size_t>(count); i < _backpackSlotAgents.size(); ++i) _backpackSlotAgents[i]->Initialize(nullptr);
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

uint64_t BackpackAgent::ChainVersion(const platform::Node* parent, bool again) const {
  // The cells of a board share one parent: the chain asked for last is tried first.
  if (!again && _lastChain != nullptr && _lastChain->Parent == parent && _lastChain->ReadIn == _refreshCount) {
    return _lastChain->Version;
  }
  ChainState* state = nullptr;
  for (ChainState& known : _chains)
    if (known.Parent == parent) state = &known;
  if (state == nullptr) {
    state = &_chains.emplace_back();
    state->Parent = parent;
    state->ReadIn = 0;
  }
  _lastChain = state;
  if (state->ReadIn == _refreshCount && !again) return state->Version;
  state->ReadIn = _refreshCount;
  state->Version = 0;
  for (const platform::Node* n = parent; n != nullptr; n = n->Parent()) state->Version = std::max(state->Version, n->TransformVersion());
  return state->Version;
}

void BackpackAgent::RefreshSlotBounds() const {
  const uint64_t clock = platform::Node::TransformClock();
  if (clock == _refreshedAtClock && _slotBounds.size() == _backpackSlotAgents.size()) {
    // No node has moved since the last refresh: a cell's box can only be stale if the cell now
    // has another rectangle.
    for (size_t i = 0; i < _slotBounds.size(); ++i) {
      if (_backpackSlotAgents[i]->LayoutRect != _slotBounds[i].Rect || !_slotBounds[i].Valid) CheckSlot(i);
    }
  } else {
    ++_refreshCount;
    _slotBounds.resize(_backpackSlotAgents.size());
    _slotBoxes.resize(_backpackSlotAgents.size());
    for (size_t i = 0; i < _slotBounds.size(); ++i) CheckSlot(i);
  }
  // Read after the boxes: placing a cell for the first time moves nodes.
  _refreshedAtClock = platform::Node::TransformClock();
}

void BackpackAgent::CheckSlot(size_t i) const {
  SlotBounds& bounds = _slotBounds[i];
  const platform::RectTransform* rect = _backpackSlotAgents[i]->LayoutRect;
  if (rect == nullptr) {
    bounds.Valid = false;
    _slotBoxes[i] = SlotBox::None();
    return;
  }
  // The cell's node is the one its rectangle sits on; cached, it saves a hop per cell.
  const platform::Node& node = bounds.Rect == rect && bounds.Node != nullptr ? *bounds.Node : rect->GetNode();
  const platform::Node* parent = node.Parent();
  if (bounds.Valid && bounds.Rect == rect && bounds.Parent == parent && bounds.NodeVersion == node.TransformVersion() &&
      bounds.ChainVersion == ChainVersion(parent))
    return;
  TryGetMinMaxXY(*rect, bounds.Min, bounds.Max);
  bounds.Rect = rect;
  bounds.Node = &node;
  bounds.Parent = parent;
  // A cell read for the first time is placed as it is read, which may move it and its parent:
  // the versions are read after the corners.
  bounds.NodeVersion = node.TransformVersion();
  bounds.ChainVersion = ChainVersion(parent, true);
  bounds.Valid = true;
  _slotBoxes[i] = {bounds.Min.x, bounds.Min.y, bounds.Max.x, bounds.Max.y};
}

int BackpackAgent::FindSlotIndex(platform::Vec2 point) const {
  // The world box of the four corners, edges included, first cell in index order. A cell
  // without a box has one that holds no point.
  for (size_t i = 0; i < _slotBoxes.size(); ++i) {
    const SlotBox& b = _slotBoxes[i];
    if (point.x >= b.MinX && point.x <= b.MaxX && point.y >= b.MinY && point.y <= b.MaxY) return static_cast<int>(i);
  }
  return -1;
}

int BackpackAgent::GetBackpackSlotIndex(platform::Vec2 point) const {
  RefreshSlotBounds();
  return FindSlotIndex(point);
}

BackpackSlotAgent* BackpackAgent::GetBackpackSlot(platform::Vec2 point) const {
  const int index = GetBackpackSlotIndex(point);
  return index < 0 ? nullptr : _backpackSlotAgents[static_cast<size_t>(index)];
}

void BackpackAgent::ItemSlotsToBackpackIndices(const std::vector<ItemCellMarker>& targetItemSlots, std::vector<int>& out) const {
  out.clear();
  RefreshSlotBounds();
  for (const ItemCellMarker& marker : targetItemSlots) {
    if (marker.Rect == nullptr) continue;
    const int index = FindSlotIndex(marker.Rect->Position());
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
