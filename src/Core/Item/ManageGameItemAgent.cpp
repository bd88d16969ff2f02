/*
 * Extends the in-run item view with a placement, which decides the view's parent node, whether its
 * picture takes touches and how a point is tested against it. ChangeItemStorage is the one place
 * that sets the placement; a subscription made in Start passes the change on to the picture. Press
 * state is not kept here but asked of the touch handler, and sounds and effects go through Play,
 * which skips a missing player. The view enters the shared collection when it is initialized and
 * leaves it in OnDestroy.
 */
#include "Core/Item/ManageGameItemAgent.h"

#include "Core/Battle/Unit/Unit.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/ItemSlotAgent.h"
#include "Core/Item/ManageItemEventHandler.h"
#include "Global/Vorlen.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

void ManageGameItemAgent::Initialize(std::shared_ptr<VorlenItem> item) {
  if (item == nullptr) return;
  // Stored before binding, so the reference handed on refers to an object this view keeps alive. A
  // null item returns earlier and leaves the current binding untouched.
  _ownedItem = std::move(item);
  Initialize(*_ownedItem);
}

void ManageGameItemAgent::Initialize(VorlenItem& item) {
  VorlenGameItemAgent::Initialize(item);
  if (collectionVorlenGameItemAgent == nullptr) return;
  // Listed once, at the end, however often the view is set up.
  const platform::Handle<VorlenGameItemAgent> self(this);
  collectionVorlenGameItemAgent->Remove(self);
  collectionVorlenGameItemAgent->Add(self);
  _listed = true;
}

void ManageGameItemAgent::Start() {
  VorlenGameItemAgent::Start();
  _placementSubscription = _itemPlacement.Subscribe([this](const ItemPlacement& placement) {
    if (_itemImage != nullptr) _itemImage->RaycastTarget = placement == ItemPlacement::Storage;
  });
}

void ManageGameItemAgent::OnEnable() {
  VorlenGameItemAgent::OnEnable();
  if (_itemImage != nullptr) _itemImage->SetColor(platform::Color::White());
}

void ManageGameItemAgent::OnDestroy() {
  // The subscribed lambda captures this, so it is dropped before the view goes away.
  _placementSubscription.Dispose();
  if (_listed && collectionVorlenGameItemAgent != nullptr) collectionVorlenGameItemAgent->Remove(platform::Handle<VorlenGameItemAgent>(this));
  VorlenGameItemAgent::OnDestroy();
}

void ManageGameItemAgent::Play(const platform::Handle<platform::FeedbackPlayer>& feedback) {
  if (platform::FeedbackPlayer* player = feedback.Get()) player->Play();
}

void ManageGameItemAgent::ChangeRotation() {
  VorlenItem* item = Item();
  if (item == nullptr) return;
  item->SetDegree((item->Degree() + 90) % 360);
  Play(_sfxRotateEvent);
}

void ManageGameItemAgent::ChangeItemStorage(ItemPlacement placement) {
  // Set first, so the rest of the call and whatever it triggers already see the new placement.
  _itemPlacement.SetValue(placement);
  platform::Node& node = GetNode();
  if (placement == ItemPlacement::Storage) {
    platform::Node* container = _storageContainer != nullptr ? _storageContainer->Value().Get() : nullptr;
    if (container != nullptr && node.Parent() != container) {
      node.SetParent(container);
      Play(_sfxEquipEvent);
    }
    node.SetLocalScale({1, 1});
    // Runs after the scale reset, since the cell boxes are measured from the laid-out markers. It
    // also runs when the parent did not change, which pulls back an item moved past the edge
    // within storage.
    if (container != nullptr) KeepInsideStorage(*container);
    return;
  }
  if (placement == ItemPlacement::Backpack) {
    platform::Node* container = _backpackContainer != nullptr ? _backpackContainer->Value().Get() : nullptr;
    if (container != nullptr && node.Parent() != container) node.SetParent(container);
  }
  node.SetLocalScale({1, 1});
}

// Merges the boxes of the Equip markers into one footprint, compares it with the container's box
// and moves the whole view by the difference. Without a container rectangle, a container area or a
// measurable Equip marker, the view stays where it is.
void ManageGameItemAgent::KeepInsideStorage(const platform::Node& container) {
  // An item sent to storage from over the board (a refused drop, an item pushed off its cells)
  // would otherwise stay drawn over the grid, looking equipped while it is not.
  const auto* area = container.GetComponent<platform::RectTransform>();
  if (area == nullptr) return;
  const Bounds b = GetBoundingBox(*area);
  if (b.Extents.x <= 0 || b.Extents.y <= 0) return;
  // The item's footprint is the box of its Equip cells, which the picture fills; measured on the
  // cells, a picture swelling with its touch feedback does not move the item.
  Bounds t;
  bool any = false;
  for (ItemSlotAgent* marker : SlotAgents()) {
    if (marker->SlotType() != ItemSlotType::Equip || marker->LayoutRect() == nullptr) continue;
    const Bounds cell = GetBoundingBox(*marker->LayoutRect());
    // The first cell replaces the default box instead of growing it, otherwise the default box
    // would count as part of the footprint.
    if (!any) {
      t = cell;
      any = true;
    } else {
      t.Encapsulate(cell.Min());
      t.Encapsulate(cell.Max());
    }
  }
  if (!any) return;
  platform::Vec2 shift;
  // Each axis is corrected on its own. With an area from 0 to 500, a footprint from 450 to 550
  // shifts by -50 and one from -30 to 70 by +30. Only one edge per axis is corrected, the minimum
  // edge being tested first, so a footprint of -10 to 520 shifts by +10 and still reaches past
  // 500.
  if (t.Min().x < b.Min().x)
    shift.x = b.Min().x - t.Min().x;
  else if (t.Max().x > b.Max().x)
    shift.x = b.Max().x - t.Max().x;
  if (t.Min().y < b.Min().y)
    shift.y = b.Min().y - t.Min().y;
  else if (t.Max().y > b.Max().y)
    shift.y = b.Max().y - t.Max().y;
  if (shift.x == 0 && shift.y == 0) return;
  if (platform::RectTransform* rect = LayoutRect())
    rect->SetPosition(rect->Position() + shift);
  else
    GetNode().SetPosition(GetNode().Position() + shift);
}

platform::Vec2 ManageGameItemAgent::EventOriginPosition() const {
  // The handler records this position at pointer down, so it stays fixed while a drag moves the
  // view. Without a handler the current position stands in.
  if (const ManageItemEventHandler* handler = _eventHandler.Get()) return handler->OriginPosition();
  return GetNode().Position();
}

bool ManageGameItemAgent::IsSelect() const {
  const ManageItemEventHandler* handler = _eventHandler.Get();
  return handler != nullptr && handler->IsSelect();
}

void ManageGameItemAgent::SetTouchable(bool isTouchable) {
  if (ManageItemEventHandler* handler = _eventHandler.Get()) handler->SetTouchable(isTouchable);
}

void ManageGameItemAgent::ShowManageItemStatusEvent(ManageItemState state) {
  if (const auto* feedback = _itemStatusEvent.Find(state)) Play(*feedback);
}

void ManageGameItemAgent::IncreaseCoin(int coin) {
  if (_collectCoinEvent != nullptr) _collectCoinEvent->RaiseEvent(Tesk::Engine::CollectData(&GetNode(), coin));
  if (_coin != nullptr) _coin->SetValue(_coin->Value() + coin);
  Play(_sfxGainCoinEvent);
}

void ManageGameItemAgent::IncreasePermanentMana(int value) {
  if (const MainGameManager* manager = MainGameManager::Instance())
    if (const std::shared_ptr<Unit>& unit = manager->PlayerUnit()) unit->IncreaseMana(value);
  ShowFloatingEffect(value, BackpackItemEffectType::IncreaseMp);
  Play(_sfxGainManaEvent);
}

void ManageGameItemAgent::DisplayItemSlot(bool isDisplay, ItemSlotType slotType) {
  // Done for hiding as well as showing. Selection tries views by descending sibling index, so this
  // also puts the view ahead of its siblings in the next hit test.
  if (Placement() == ItemPlacement::Backpack) GetNode().SetAsLastSibling();
  VorlenGameItemAgent::DisplayItemSlot(isDisplay, slotType);
}

bool ManageGameItemAgent::IsInPoint(platform::Vec2 point) {
  // The picture's whole rectangle counts here, including parts no Equip cell covers; without a
  // picture rectangle the item cannot be picked in storage.
  if (Placement() == ItemPlacement::Storage) return ImageLayoutRect != nullptr && IsInsidePoint(*ImageLayoutRect, point);
  return VorlenItemAgent::IsInPoint(point);
}

}  // namespace Vorlen::Core
