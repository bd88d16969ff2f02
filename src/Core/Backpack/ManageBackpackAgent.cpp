/*
 * Handles drops and drag tinting on the manage board and keeps the coin text current. A drop first
 * checks its target cells, then clears the occupants, snaps the view and records the item. The
 * temporary lists are members reused by each call, so their contents hold only until the next drop
 * or drag step.
 */
#include "Core/Backpack/ManageBackpackAgent.h"

#include <string>

#include "StateChannels/Listener.h"

namespace Vorlen::Core {

using Tesk::Tools::Listener;

void ManageBackpackAgent::OnEnable() {
  if (_displayCoin == nullptr) return;
  _displayCoin->AddListener(Listener<int>::Of<&ManageBackpackAgent::RefreshCoinText>(this));
  // The count may have changed while the board was off; a stale figure would stay until the next
  // change.
  RefreshCoinText(_displayCoin->Value());
}

void ManageBackpackAgent::OnDisable() {
  if (_displayCoin != nullptr) _displayCoin->RemoveListener(Listener<int>::Of<&ManageBackpackAgent::RefreshCoinText>(this));
}

void ManageBackpackAgent::RefreshCoinText(int coin) {
  if (platform::Text* text = _coinText.Get()) text->SetText(std::to_string(coin));
}

IBackpackItemView* ManageBackpackAgent::FindView(const std::string& entityId) {
  for (IBackpackItemView* view : _tempItemViews)
    if (view != nullptr && view->ViewItem().EntityId == entityId) return view;
  return nullptr;
}

bool ManageBackpackAgent::SetEquipmentItem(IBackpackItemView& view) {
  if (Backpack == nullptr) return false;
  _tempEquipMarkers.clear();
  view.GetCellMarkers(ItemSlotType::Equip, _tempEquipMarkers);
  ItemSlotsToBackpackIndices(_tempEquipMarkers, _tempEquipIndices);
  // Fewer indices than markers means that some marker found no cell. Both refusals come before any
  // change to the board.
  if (_tempEquipIndices.size() < _tempEquipMarkers.size()) return false;
  for (int index : _tempEquipIndices)
    if (_backpackSlotAgents[static_cast<size_t>(index)]->Status() != BackpackSlotStatus::Active) return false;

  // Collected once here, since both the storage move and the chain feedback below search this
  // list.
  _tempItemViews.clear();
  if (collectionVorlenGameItemAgent) collectionVorlenGameItemAgent(_tempItemViews);

  const std::string& droppedId = view.ViewItem().EntityId;
  for (int index : _tempEquipIndices) {
    const ::EquipItem* occupant = _backpackSlotAgents[static_cast<size_t>(index)]->EquipItem();
    // Copied, because the backpack owns the item and the pointer must not be relied on after the
    // removal. An item covering two of the target cells is met once: by the second cell its slot
    // is already empty.
    if (occupant == nullptr) continue;
    // Removing the record frees the occupant's other cells too, so each occupant moves once.
    const std::string occupantId = occupant->EntityId;
    Backpack->RemoveItemEvent(occupantId);
    // A view dropped onto its own old cells keeps them; only other items go to storage.
    if (occupantId == droppedId) continue;
    if (IBackpackItemView* covered = FindView(occupantId)) covered->MoveToStorage();
  }

  SetupEquipItemPosition(view);

  // Chain markers move with the view, so their cells are read only after the snap; earlier they
  // would match the dragged position.
  _tempChainMarkers.clear();
  view.GetCellMarkers(ItemSlotType::Chain, _tempChainMarkers);
  ItemSlotsToBackpackIndices(_tempChainMarkers, _tempChainIndices);
  Backpack->EquipItemEvent(view.ViewItem(), _tempEquipIndices, _tempChainIndices);

  for (const ItemCellMarker& marker : _tempChainMarkers) {
    if (!marker.IsLightUp || marker.Rect == nullptr) continue;
    const platform::Vec2 centre = marker.Rect->Position();
    for (IBackpackItemView* other : _tempItemViews) {
      if (other != nullptr && other->IsInPoint(centre)) {
        other->ShowChainedFeedback();
        // Each lit marker triggers the first view under its centre, in collection order.
        break;
      }
    }
  }

  if (_sfxEquipEvent != nullptr) _sfxEquipEvent->PlayAudioClip();
  return true;
}

void ManageBackpackAgent::DisplayValidateSlot(IBackpackItemView& view) {
  _tempEquipMarkers.clear();
  view.GetCellMarkers(ItemSlotType::Equip, _tempEquipMarkers);
  _tempMatchBackpackSlots.clear();
  // The cell lookups below test points against these bounds, so they are refreshed before the
  // first one.
  RefreshSlotBounds();
  for (const ItemCellMarker& marker : _tempEquipMarkers) {
    if (marker.Rect == nullptr) continue;
    const int index = FindSlotIndex(marker.Rect->Position());
    if (index < 0) continue;
    BackpackSlotAgent* slot = _backpackSlotAgents[static_cast<size_t>(index)];
    if (slot->Status() == BackpackSlotStatus::Active) _tempMatchBackpackSlots.push_back(slot);
  }
  // With three markers and only two over Active cells, 2 differs from 3 and those two cells turn
  // red. An occupied cell also turns the whole match red.
  bool isValidate = _tempMatchBackpackSlots.size() == _tempEquipMarkers.size();
  for (const BackpackSlotAgent* slot : _tempMatchBackpackSlots)
    if (slot->IsEquipment()) isValidate = false;
  for (BackpackSlotAgent* slot : _tempMatchBackpackSlots) slot->RefreshValidateSlotColor(isValidate);
}

}  // namespace Vorlen::Core
