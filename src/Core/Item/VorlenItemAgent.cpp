/*
 * Binds a view to an item or to a bare definition and lays out picture, cell markers and effects
 * at that moment. A later change of rotation rebuilds nothing: the degree subscription leads to
 * Turn, which rotates the one child above those parts and sets the Chain markers upright again.
 * The display methods only toggle or tint what the build made.
 */
#include "Core/Item/VorlenItemAgent.h"

#include "Core/Item/VorlenItemDataAsset.h"
#include "CustomSO/SpriteAsset.h"
#include "Global/Vorlen.h"
#include "platform/core/Node.h"

namespace Vorlen {

namespace {
// Gives the marker getters something lasting to return by reference when there is no slot
// container; a temporary list would dangle.
const std::vector<Core::ItemSlotAgent*> NoMarkers;
}

void VorlenItemAgent::Initialize(Core::VorlenItem& item) {
  _item = &item;
  BuildView(item.ItemData, item.Degree());
  // The rotation is followed from the moment the item is bound, so a view built and hit-tested
  // in one frame already lies the way it is drawn; the current degree is applied at once.
  _degreeSubscription = item.DegreeObservable().Subscribe([this](const int& degree) { Turn(degree); });
  _initialized = true;
}

void VorlenItemAgent::Initialize(const GameAssets::VorlenItemDataAsset* itemData) {
  _itemData = itemData;
  BuildView(itemData, _item != nullptr ? _item->Degree() : 0);
  _initialized = true;
}

void VorlenItemAgent::BuildView(const GameAssets::VorlenItemDataAsset* itemData, int degree) {
  _itemData = itemData;
  if (_slotContainer != nullptr) _slotContainer->Initialize(itemData, degree);

  if (_itemImage != nullptr) {
    _itemImage->SetSprite(itemData != nullptr && itemData->Image != nullptr ? &itemData->Image->Sprite() : nullptr);
    if (ImageLayoutRect != nullptr && itemData != nullptr) {
      platform::Vec2Int start, end;
      // Measured at degree 0 because the rotator above the image does the turning; the item's own
      // degree here would turn the box twice. With 100 per cell, an Equip box from (0, 0) to (0,
      // 1) gives a picture of 100 x 200.
      itemData->GetBoundaryEquipSlot(start, end, 0);
      const float cell = _slotContainer != nullptr ? _slotContainer->SlotSize() : 100.f;
      ImageLayoutRect->SetSizeDelta(
          {cell * static_cast<float>(end.x - start.x + 1), cell * static_cast<float>(end.y - start.y + 1)});
      ImageLayoutRect->SetAnchoredPosition({0, 0});
    }
    // A view without a definition shows no picture rather than a flat square.
    _itemImage->SetEnabled(itemData != nullptr);
  }

  // Old effects go first, so binding the view again does not stack a second set on them.
  ClearEffects(_backItemEffectParent);
  ClearEffects(_frontItemEffectParent);
  if (itemData != nullptr) {
    CreateEffect(itemData->EffectTemplate.BackgroundEffectTemplate, _backItemEffectParent);
    CreateEffect(itemData->EffectTemplate.ForegroundEffectTemplate, _frontItemEffectParent);
  }

  // Starting state: Equip markers shown, Chain markers hidden with their lighting untouched,
  // effects off until DisplayEffect(true).
  DisplayItemSlot(true, ItemSlotType::Equip);
  DisplayChainItemSlot(false, true);
  DisplayEffect(false);
  // Turn also walks the container's markers, so it runs after the container has received the
  // definition.
  Turn(degree);
}

void VorlenItemAgent::ClearEffects(platform::Node* parent) {
  if (parent == nullptr) return;
  // Counting down keeps the remaining indices valid even if a child leaves the list during the
  // loop.
  for (size_t i = parent->ChildCount(); i-- > 0;) {
    platform::Node* child = parent->GetChild(i);
    if (child->IsDestroyPending()) continue;
    // Hidden at once, since a destroyed child can stay in the tree as pending for a while.
    child->SetActive(false);
    platform::Destroy(child);
  }
}

void VorlenItemAgent::CreateEffect(const std::string& name, platform::Node* parent) {
  if (name.empty() || parent == nullptr || !_effectTemplates) return;
  _effectTemplates(name, *parent);
}

void VorlenItemAgent::Start() {
  // A view bound before it started already follows its item.
  if (_item != nullptr && !_degreeSubscription.IsActive())
    _degreeSubscription = _item->DegreeObservable().Subscribe([this](const int& degree) { Turn(degree); });
}

// The observer captures this view, so an item that outlives it must not call Turn any more.
void VorlenItemAgent::OnDestroy() { _degreeSubscription.Dispose(); }

void VorlenItemAgent::Turn(int degree) {
  if (_rotLayoutRect != nullptr) _rotLayoutRect->GetNode().SetLocalRotation(static_cast<float>(degree));
  SetupChainSlotRotation();
}

const std::vector<Core::ItemSlotAgent*>& VorlenItemAgent::SlotAgents() const {
  return _slotContainer != nullptr ? _slotContainer->SlotAgents() : NoMarkers;
}

void VorlenItemAgent::DisplayItemSlot(bool isDisplay, ItemSlotType slotType) {
  for (Core::ItemSlotAgent* marker : SlotAgents()) {
    if (marker->SlotType() == ItemSlotType::None)
      marker->DisplaySlot(false);
    else if (marker->SlotType() == slotType)
      marker->DisplaySlot(isDisplay);
  }
}

void VorlenItemAgent::DisplayChainItemSlot(bool isDisplay, bool isLightUp) {
  DisplayItemSlot(isDisplay, ItemSlotType::Chain);
  // True lights nothing by itself; it only leaves the markers' lighting as it is.
  if (isLightUp) return;
  for (Core::ItemSlotAgent* marker : SlotAgents())
    if (marker->SlotType() == ItemSlotType::Chain) marker->LightUpSlot(false);
}

void VorlenItemAgent::DisplayItemImage(bool isDisplay) {
  if (_itemImage != nullptr) _itemImage->SetEnabled(isDisplay);
}

void VorlenItemAgent::DisplayEffect(bool isDisplay) {
  if (_backItemEffectParent != nullptr) _backItemEffectParent->SetActive(isDisplay);
  if (_frontItemEffectParent != nullptr) _frontItemEffectParent->SetActive(isDisplay);
}

void VorlenItemAgent::DisplayInActiveColor(bool isInteractable) {
  if (_itemImage != nullptr) _itemImage->SetColor(isInteractable ? platform::Color::White() : _inActiveColor);
}

// Tests the marker rectangles and not the picture's box: in a 2 x 2 shape with three Equip cells,
// a point over the fourth cell misses. A marker counts by its kind, whether or not it is
// displayed.
bool VorlenItemAgent::IsInPoint(platform::Vec2 point) {
  for (Core::ItemSlotAgent* marker : SlotAgents())
    if (marker->SlotType() == ItemSlotType::Equip && IsInsidePoint(*marker->LayoutRect(), point)) return true;
  return false;
}

const std::vector<Core::ItemSlotAgent*>& VorlenItemAgent::GetItemSlotAgents(ItemSlotType slotType) {
  if (_slotContainer == nullptr) return NoMarkers;
  return _slotContainer->GetItemSlotAgents(slotType);
}

void VorlenItemAgent::SetupChainSlotRotation() {
  for (Core::ItemSlotAgent* marker : SlotAgents())
    if (marker->SlotType() == ItemSlotType::Chain) marker->GetNode().SetRotation(0);
}

}  // namespace Vorlen
