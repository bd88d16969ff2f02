/*
 * Keeps one shared selection of an item view in step with touches, and drives that view's tooltip
 * and Chain markers. While the component is enabled, a press hit-tests the listed views and stores
 * the result, and the release reads it back to decide what to show. The selection lives in a
 * shared variable that other code, such as an item's touch handler, may clear in between, so both
 * handlers fetch it afresh through SelectedItem.
 */
#include "Core/Item/MainGameInteractableItemAgent.h"

#include <algorithm>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/VorlenGameItemAgent.h"
#include "platform/core/Node.h"
#include "platform/ui/EventSystem.h"

namespace Vorlen::Core {

using Callback = Event::TouchPressEvent::Callback;

void MainGameInteractableItemAgent::OnEnable() {
  // Remembered separately because _touchPressEvent is a public field that may be pointed elsewhere
  // while the component is enabled; OnDisable must unregister from the source used here.
  _registeredTo = _touchPressEvent;
  Event::TouchPressEvent* source = _registeredTo.Get();
  if (source == nullptr) return;
  source->RegisterPointerPress(Callback::Of<&MainGameInteractableItemAgent::OnPointerPressEvent>(this));
  source->RegisterPointerPressUp(Callback::Of<&MainGameInteractableItemAgent::OnPointerPressUpEvent>(this));
}

void MainGameInteractableItemAgent::OnDisable() {
  // Removed from the source they were added to, and only when it still exists.
  if (Event::TouchPressEvent* source = _registeredTo.Get()) {
    source->UnregisterPointerPress(Callback::Of<&MainGameInteractableItemAgent::OnPointerPressEvent>(this));
    source->UnregisterPointerPressUp(Callback::Of<&MainGameInteractableItemAgent::OnPointerPressUpEvent>(this));
  }
  _registeredTo.Reset();
}

bool MainGameInteractableItemAgent::CheckPressCondition() { return ItemsUnlocked() && !PopupOpen(); }

bool MainGameInteractableItemAgent::CheckPressUpCondition() { return ItemsUnlocked(); }

// Null covers a missing selection variable, an empty selection and a view that is inactive in the
// hierarchy, so callers need only one test.
VorlenGameItemAgent* MainGameInteractableItemAgent::SelectedItem() const {
  if (_selectItem == nullptr) return nullptr;
  VorlenGameItemAgent* view = _selectItem->Value().Get();
  // A view on its way out (sold, hidden before it is destroyed) is no longer on screen.
  return view != nullptr && view->GetNode().ActiveInHierarchy() ? view : nullptr;
}

void MainGameInteractableItemAgent::OnPointerPressEvent(platform::Vec2 position) {
  VorlenGameItemAgent* selected = SelectedItem();
  if (selected != nullptr) selected->DisplayChainItemSlot(false, true);
  if (!CheckPressCondition()) return;
  if (selected != nullptr) selected->ShowItemStatusView(false);
  // A miss stores an empty handle, so a counted press beside the items clears the selection.
  if (_selectItem != nullptr) _selectItem->SetValue(platform::Handle<VorlenGameItemAgent>(GetSelectItem(position)));
}

void MainGameInteractableItemAgent::OnPointerPressUpEvent(platform::Vec2) {
  if (!CheckPressUpCondition()) return;
  VorlenGameItemAgent* selected = SelectedItem();
  if (selected == nullptr) return;
  selected->ShowItemStatusView(true);
  const Backpack* backpack = FindPlayerBackpack();
  if (backpack != nullptr && selected->Item() != nullptr && backpack->FindEquipItem(selected->Item()->EntityId) != nullptr)
    selected->GetNode().SetAsLastSibling();
  selected->DisplayChainItemSlot(true, true);
}

const Backpack* MainGameInteractableItemAgent::FindPlayerBackpack() const {
  if (PlayerBackpack) return PlayerBackpack();
  const MainGameManager* manager = MainGameManager::Instance();
  if (manager == nullptr || manager->PlayerUnit() == nullptr) return nullptr;
  return manager->PlayerUnit()->Backpack.get();
}

VorlenGameItemAgent* MainGameInteractableItemAgent::GetSelectItem(platform::Vec2 point) {
  _tempHits.clear();
  platform::EventSystem::RaycastAllAt(point, _tempHits);
  if (_tempHits.empty()) return nullptr;
  const platform::Node* top = _tempHits.front().HitNode.Get();
  // The range test comes before the shift, because shifting a 32-bit int by a negative amount or
  // by 32 and more is undefined. Layer 5, for example, tests bit value 32 of the mask.
  if (top == nullptr || top->Layer() < 0 || top->Layer() >= 32 || (_itemLayer & (1 << top->Layer())) == 0) return nullptr;
  if (collectionVorlenGameItemAgent == nullptr) return nullptr;

  auto& views = collectionVorlenGameItemAgent->List();
  const auto index = [](const platform::Handle<VorlenGameItemAgent>& handle) {
    const VorlenGameItemAgent* view = handle.Get();
    return view != nullptr ? view->GetNode().SiblingIndex() : -1;
  };
  // Sorts the shared collection itself, not a copy, so its order changes for other readers too.
  // Dead handles rank as -1 and go last: indices 2, dead, 5 become 5, 2, dead.
  std::sort(views.begin(), views.end(), [&](const auto& a, const auto& b) { return index(a) > index(b); });
  for (const auto& handle : views) {
    VorlenGameItemAgent* view = handle.Get();
    if (view != nullptr && view->GetNode().ActiveInHierarchy() && view->IsInPoint(point)) return view;
  }
  return nullptr;
}

}  // namespace Vorlen::Core
