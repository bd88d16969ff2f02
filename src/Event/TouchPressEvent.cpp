#include "Event/TouchPressEvent.h"

namespace Vorlen::Event {

void TouchPressEvent::OnEnable() {
  _touchPress.Enable();
  _touchPosition.Enable();
  // The position action is applied before the press it belongs to, so the point read here is
  // the one the finger went down or came up at.
  _startedId = _touchPress.Started.AddListener([this](const platform::InputAction::CallbackContext&) {
    _onPointerPress.Invoke(GetTouchPosition());
  });
  _canceledId = _touchPress.Canceled.AddListener([this](const platform::InputAction::CallbackContext&) {
    _onPointerPressUp.Invoke(GetTouchPosition());
  });
}

void TouchPressEvent::OnDisable() {
  _touchPress.Started.RemoveListener(_startedId);
  _touchPress.Canceled.RemoveListener(_canceledId);
  _startedId = _canceledId = -1;
  _touchPress.Disable();
  _touchPosition.Disable();
}

}  // namespace Vorlen::Event
