#pragma once
// The pointer controls the game binds actions to, kept from the queued pointer events:
//
//   PrimaryPress, PrimaryPosition      the mouse's left button / the first finger (pointer 0)
//   SecondaryPress, SecondaryPosition  the mouse's right button or any further finger: the
//                                      second touch that turns a dragged item
//
// A press control's position is the position of the pointer that presses it. A second press of
// a control that is already held, and a release of one that is not, change nothing.
// "This frame" is the frame whose Input phase applied the event.
#include <cstdint>

#include "platform/ui/InputQueue.h"
#include "platform/util/Math.h"

namespace platform {

class InputAction;

enum class InputControl { PrimaryPress, PrimaryPosition, SecondaryPress, SecondaryPosition };

class Input {
 public:
  static bool IsPressed(InputControl control);
  static bool WasPressedThisFrame(InputControl control);
  static bool WasReleasedThisFrame(InputControl control);
  static Vec2 Position(InputControl control);
  // The last position any event gave for the pointer.
  static Vec2 PointerPosition(int pointerId);

  // Applies one event and runs the callbacks of the enabled actions it concerns.
  static void Apply(const PointerInputEvent& event);
  static void Reset();

 private:
  friend class InputAction;
  static void Register(InputAction* action);
  static void Unregister(InputAction* action);
};

}  // namespace platform
