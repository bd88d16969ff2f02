#pragma once
// An input action bound to one pointer control, as components hold them: enable it when the
// component is enabled, disable it when it is disabled.
//
// Callbacks, run while the Input phase applies the event that caused them:
//   press controls      Started then Performed on a press, Canceled on the release
//   position controls   Performed on every change of the position
// A disabled action reads as released at (0, 0) and runs no callbacks.
#include <cstdint>
#include <type_traits>

#include "platform/ui/Input.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class InputAction {
 public:
  struct CallbackContext {
    InputControl Control = InputControl::PrimaryPress;
    Vec2 Position;
    bool Pressed = false;
    // Vec2: the position; float: 1 while pressed, else 0; bool: pressed.
    template <class T>
    T ReadValue() const {
      if constexpr (std::is_same_v<T, Vec2>) return Position;
      else if constexpr (std::is_same_v<T, bool>) return Pressed;
      else return static_cast<T>(Pressed ? 1 : 0);
    }
  };

  explicit InputAction(InputControl control) : _control(control) {}
  ~InputAction();
  InputAction(const InputAction&) = delete;
  InputAction& operator=(const InputAction&) = delete;

  InputControl Control() const { return _control; }
  void Enable();
  void Disable();
  bool IsEnabled() const { return _enabled; }

  bool IsPressed() const { return _enabled && Input::IsPressed(_control); }
  bool WasPressedThisFrame() const { return _enabled && Input::WasPressedThisFrame(_control); }
  bool WasReleasedThisFrame() const { return _enabled && Input::WasReleasedThisFrame(_control); }
  template <class T>
  T ReadValue() const {
    CallbackContext context{_control, _enabled ? Input::Position(_control) : Vec2{}, IsPressed()};
    return context.ReadValue<T>();
  }

  UIEvent<const CallbackContext&> Started;
  UIEvent<const CallbackContext&> Performed;
  UIEvent<const CallbackContext&> Canceled;

 private:
  InputControl _control;
  bool _enabled = false;
};

}  // namespace platform
