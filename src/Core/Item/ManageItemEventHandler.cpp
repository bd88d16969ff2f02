#include "Core/Item/ManageItemEventHandler.h"

#include "Core/Item/ManageGameItemAgent.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

using State = ManageGameItemAgent::ManageItemState;

bool ManageItemEventHandler::IsSelectedItem() const {
  const ManageGameItemAgent* item = gameItemAgent.Get();
  return item != nullptr && _selectItem != nullptr && _selectItem->Value().Get() == item;
}

void ManageItemEventHandler::SetDragging(bool dragging) {
  if (_isDragging != nullptr) _isDragging->SetValue(dragging);
}

void ManageItemEventHandler::OnEnable() {
  // The drag flag is shared by every item: an item that appears while another one is being
  // dragged leaves that drag's flag alone, or the drag would end as a tap with its item lost
  // between the backpack and storage.
  const auto* selected = _selectItem != nullptr ? dynamic_cast<ManageGameItemAgent*>(_selectItem->Value().Get()) : nullptr;
  if (selected == nullptr || !selected->IsSelect()) SetDragging(false);

  _touchPress.Enable();
  _touchDrag.Enable();
  _rotPress.Enable();
  _releaseId = _touchPress.Canceled.AddListener([this](const platform::InputAction::CallbackContext& c) { OnPointerUpEvent(c); });
  _dragId = _touchDrag.Performed.AddListener([this](const platform::InputAction::CallbackContext& c) { OnDragEvent(c); });
  _rotateId = _rotPress.Canceled.AddListener([this](const platform::InputAction::CallbackContext&) { OnRotateEvent(); });
}

void ManageItemEventHandler::OnDisable() {
  const platform::Vec2 touch = _touchDrag.ReadValue<platform::Vec2>();
  _touchPress.Canceled.RemoveListener(_releaseId);
  _touchDrag.Performed.RemoveListener(_dragId);
  _rotPress.Canceled.RemoveListener(_rotateId);
  _releaseId = _dragId = _rotateId = -1;
  _touchPress.Disable();
  _touchDrag.Disable();
  _rotPress.Disable();

  if (!_isSelect || _isReleasing) return;
  // The finger is still down, but this item can no longer follow it.
  const bool selected = IsSelectedItem();
  EndPress(touch, false);
  if (selected && _selectItem != nullptr) _selectItem->SetValue({});
}

void ManageItemEventHandler::OnPointerDown(platform::PointerEventData& eventData) {
  // The second touch turns the dragged item; it never starts a press of its own.
  if (eventData.PointerId != 0 || eventData.Button != platform::PointerButton::Left) return;
  const bool unlocked = _interactableItem == nullptr || _interactableItem->Value();
  if (!unlocked || !_isTouchable || !IsSelectedItem() || _isSelect) return;
  OnPointerDownEvent(eventData);
}

void ManageItemEventHandler::OnPointerDownEvent(const platform::PointerEventData& eventData) {
  ManageGameItemAgent* item = gameItemAgent.Get();
  if (item == nullptr) return;
  _isSelect = true;
  _pointerDownPosition = eventData.Position;
  _originPosition = item->GetNode().Position();
  item->ShowManageItemStatusEvent(State::PressDown);
}

void ManageItemEventHandler::OnDragEvent(const platform::InputAction::CallbackContext& context) {
  if (!_isSelect) return;
  const platform::Vec2 point = context.ReadValue<platform::Vec2>();
  if (IsDragging()) {
    if (_dragItemAgentEvent != nullptr) _dragItemAgentEvent->RaiseEvent(DragTarget(point));
    return;
  }
  if (platform::Vec2::Distance(_pointerDownPosition, point) > DragThreshold) {
    SetDragging(true);
    if (platform::FeedbackPlayer* vive = _viveEffect.Get()) vive->Play();
  }
}

void ManageItemEventHandler::OnPointerUpEvent(const platform::InputAction::CallbackContext& context) {
  if (!_isSelect) return;
  EndPress(context.ReadValue<platform::Vec2>(), true);
}

void ManageItemEventHandler::EndPress(platform::Vec2 point, bool raiseTap) {
  _isReleasing = true;
  if (IsDragging()) {
    if (_dropItemAgentEvent != nullptr) _dropItemAgentEvent->RaiseEvent(point);
  } else if (raiseTap && _selectItemAgentEvent != nullptr) {
    _selectItemAgentEvent->RaiseEvent(point);
  }
  // A sold item is gone from the screen by now; it plays nothing.
  ManageGameItemAgent* item = gameItemAgent.Get();
  if (item != nullptr && item->GetNode().ActiveInHierarchy()) item->ShowManageItemStatusEvent(State::PressUp);
  _isSelect = false;
  SetDragging(false);
  _pointerDownPosition = {0, 0};
  _isReleasing = false;
}

void ManageItemEventHandler::OnRotateEvent() {
  if (!IsSelectedItem() || !IsDragging()) return;
  ManageGameItemAgent* item = gameItemAgent.Get();
  item->ChangeRotation();
  if (_dragItemAgentEvent != nullptr) _dragItemAgentEvent->RaiseEvent(DragTarget(_touchDrag.ReadValue<platform::Vec2>()));
}

}  // namespace Vorlen::Core
