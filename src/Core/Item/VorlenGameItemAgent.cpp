/*
 * Runs the in-run behaviour of an item view: the tint while items are locked, the tooltip and
 * floating-number events, and the live chain highlight. DisplayChainItemSlot sets a flag, Update
 * reads it each frame, and RefreshChainSlots then compares this view's Chain markers with the
 * other views in the shared collection. Two scratch lists carry the work: the items found under
 * the markers, and placed-item copies of them for the list test. Disabling the view clears the
 * flag, so the highlight has to be asked for again afterwards.
 */
#include "Core/Item/VorlenGameItemAgent.h"

#include <algorithm>
#include <span>

#include "Core/Ability/Ability.h"
#include "Core/Item/EquipItem.h"
#include "Core/Item/ItemFloatingEffect.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "StateChannels/Listener.h"

namespace Vorlen {

void VorlenGameItemAgent::OnEnable() {
  if (_interactableItem != nullptr)
    _interactableItem->AddListener(Tesk::Tools::Listener<bool>::Of<&VorlenGameItemAgent::DisplayInActiveColor>(this));
}

void VorlenGameItemAgent::OnDisable() {
  _isPlayRefreshChainSlotEvent = false;
  // The listener is built from the same method and object as in OnEnable, which is what lets the
  // channel match and drop it.
  if (_interactableItem != nullptr)
    _interactableItem->RemoveListener(Tesk::Tools::Listener<bool>::Of<&VorlenGameItemAgent::DisplayInActiveColor>(this));
}

void VorlenGameItemAgent::Update() {
  if (_isPlayRefreshChainSlotEvent) RefreshChainSlots();
}

void VorlenGameItemAgent::ShowItemStatusView(bool isShow) {
  if (_itemStatusView == nullptr) return;
  // An empty handle is the signal to close, so listeners must expect one without a view.
  _itemStatusView->RaiseEvent(isShow ? platform::Handle<VorlenItemAgent>(this) : platform::Handle<VorlenItemAgent>());
}

void VorlenGameItemAgent::ShowFloatingEffect(int value, BackpackItemEffectType effectType) {
  if (_floatingEffects == nullptr) return;
  Core::ItemFloatingEffect* effects = _floatingEffects->Value().Get();
  // Two things can be missing: the variable itself, checked above, and the effects object it holds
  // at this moment.
  if (effects == nullptr) return;
  effects->ShowFloatingEffect(GetNode().Position(), value, effectType);
}

void VorlenGameItemAgent::DisplayChainItemSlot(bool isDisplay, bool isLightUp) {
  _isPlayRefreshChainSlotEvent = false;
  DisplayItemSlot(isDisplay, ItemSlotType::Chain);
  if (isLightUp) {
    // The markers keep their present light until the next Update recomputes it. Called with (true,
    // true) the highlight starts, with (false, true) it stops, and (true, false) shows the markers
    // dark.
    _isPlayRefreshChainSlotEvent = isDisplay;
    return;
  }
  for (Core::ItemSlotAgent* marker : SlotAgents())
    if (marker->SlotType() == ItemSlotType::Chain) marker->LightUpSlot(false);
}

bool VorlenGameItemAgent::InFound(const Core::VorlenItem* item) const {
  return std::find(_tempChainItems.begin(), _tempChainItems.end(), item) != _tempChainItems.end();
}

void VorlenGameItemAgent::RefreshChainSlots() {
  const GameAssets::VorlenItemDataAsset* data = ItemData();
  const Core::ChainAbility* chain = data != nullptr ? data->ChainAbility.get() : nullptr;
  if (collectionVorlenGameItemAgent == nullptr) return;
  const auto& views = collectionVorlenGameItemAgent->List();

  // Clearing keeps the capacity, so refilling it every frame needs no new memory once it has
  // grown.
  _tempChainItems.clear();
  for (Core::ItemSlotAgent* marker : SlotAgents()) {
    if (marker->SlotType() != ItemSlotType::Chain) continue;
    const platform::Vec2 centre = marker->LayoutRect()->WorldCenter();
    for (const auto& handle : views) {
      VorlenGameItemAgent* view = handle.Get();
      // InFound keeps an item that lies under several Chain markers from being listed twice, which
      // would make the And test see it as two neighbours.
      if (view == nullptr || view == this || view->Item() == nullptr || InFound(view->Item())) continue;
      if (view->IsInPoint(centre)) _tempChainItems.push_back(view->Item());
    }
  }

  const Core::ChainConditionType type = chain != nullptr ? chain->ConditionType() : Core::ChainConditionType::None;
  if (type == Core::ChainConditionType::And || type == Core::ChainConditionType::NoExist) {
    // This already settles NoExist; for And it is replaced by the list test, which also runs when
    // nothing was found.
    bool lit = _tempChainItems.empty();
    if (type == Core::ChainConditionType::And) {
      // The list test reads placed items. The scratch list only ever grows and its elements are
      // overwritten in place: each takes the found item's definition, rotation, identity and
      // cells (none for an item off the board) into the storage it already has, so a highlight
      // allocates nothing once the list has reached the most neighbours it has seen.
      const size_t found = _tempChainItems.size();
      while (_tempChainEquipItems.size() < found) _tempChainEquipItems.emplace_back();
      for (size_t i = 0; i < found; ++i) {
        const Core::VorlenItem* item = _tempChainItems[i];
        ::EquipItem& entry = _tempChainEquipItems[i];
        if (const auto* placed = dynamic_cast<const ::EquipItem*>(item)) {
          entry = *placed;
        } else {
          // The blank copy must come first: it wipes the cells a placed item left in this entry on
          // an earlier frame, and the three setters then fill in what an unplaced item does have.
          entry = _unplacedItem;
          entry.SetItemData(item->ItemData);
          entry.SetDegree(item->Degree());
          entry.EntityId = item->EntityId;
        }
      }
      // The span stops at the found count because later entries are leftovers. With five entries
      // grown and two items found, only the first two are tested.
      lit = chain->CheckChainCondition(std::span<const ::EquipItem>(_tempChainEquipItems.data(), found));
    }
    for (Core::ItemSlotAgent* marker : SlotAgents())
      if (marker->SlotType() == ItemSlotType::Chain) marker->LightUpSlot(lit);
    return;
  }

  // The found list now serves as a pool that the markers use up in order. Say X fails and Y
  // passes, both under the first marker, X earlier in the collection: both leave the pool and the
  // marker lights. A second marker over X alone then stays dark.
  for (Core::ItemSlotAgent* marker : SlotAgents()) {
    if (marker->SlotType() != ItemSlotType::Chain) continue;
    const platform::Vec2 centre = marker->LayoutRect()->WorldCenter();
    bool lit = false;
    for (const auto& handle : views) {
      VorlenGameItemAgent* view = handle.Get();
      if (view == nullptr || view == this || view->Item() == nullptr) continue;
      auto found = std::find(_tempChainItems.begin(), _tempChainItems.end(), view->Item());
      if (found == _tempChainItems.end() || !view->IsInPoint(centre)) continue;
      const bool passes = chain != nullptr && chain->CheckChainCondition(*view->Item());
      // Erasing here doesn't disturb the loop, which walks the views and not the pool; `found` is
      // invalid from this point on.
      _tempChainItems.erase(found);
      if (passes) {
        lit = true;
        break;
      }
    }
    marker->LightUpSlot(lit);
  }
}

// The interface returns a reference, so a view without an item answers with its own blank
// placeholder. Callers can't detect the missing item by a null check.
Core::VorlenItem& VorlenGameItemAgent::ViewItem() { return Item() != nullptr ? *Item() : _noItem; }

void VorlenGameItemAgent::GetCellMarkers(ItemSlotType slotType, std::vector<Core::ItemCellMarker>& out) {
  // Markers are appended and `out` is never cleared, so a caller that reuses its list must empty
  // it first.
  for (Core::ItemSlotAgent* marker : SlotAgents())
    if (marker->SlotType() == slotType) out.push_back({marker->LayoutRect(), marker->IsLightUp()});
}

}  // namespace Vorlen
