/*
 * Keeps the state of the primary and secondary controls and reports changes to enabled actions.
 * Apply drops repeated presses and stray releases, updates the state and then calls Fire, so
 * callbacks already see the new values. Actions put themselves on the shared list in Enable and
 * leave it in Disable or on destruction. The state is a single static without locking, so all of
 * this belongs on one thread.
 */
#include "platform/ui/Input.h"

#include <algorithm>
#include <map>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/Time.h"
#include "platform/ui/InputAction.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

// Frame -1 means it has not happened yet. A press and release applied in the same frame make both
// "this frame" queries true.
struct ControlState {
  bool Pressed = false;
  int64_t PressFrame = -1;
  int64_t ReleaseFrame = -1;
  Vec2 Position;
};

struct InputState {
  ControlState Primary;
  ControlState Secondary;
  // The right button and the further fingers hold the secondary control jointly, so each source is
  // tracked apart from the control's pressed flag.
  bool RightHeld = false;
  std::set<int> Fingers;  // pointer ids 1 and up that are down
  std::map<int, Vec2> Pointers;
  // Each registration takes the next serial, which tells an action that was disabled and enabled
  // again from its earlier entry.
  std::vector<std::pair<InputAction*, uint64_t>> Actions;
  uint64_t NextSerial = 1;
};

InputState& S() {
  static InputState state;
  return state;
}

enum class Phase { Started, Performed, Canceled };

void Fire(InputControl control, Phase phase) {
  InputState& s = S();
  const ControlState& state =
      (control == InputControl::PrimaryPress || control == InputControl::PrimaryPosition) ? s.Primary : s.Secondary;
  // Values are copied once, so every callback of this pass gets the same context.
  InputAction::CallbackContext context{control, state.Position, state.Pressed};
  // Callbacks may enable or disable actions and so change the list, hence the loop over a copy.
  // Actions added meanwhile wait for the next call.
  auto snapshot = s.Actions;
  for (auto& [action, serial] : snapshot) {
    // An earlier callback may have disabled or destroyed this action.
    bool live = std::find(s.Actions.begin(), s.Actions.end(), std::make_pair(action, serial)) != s.Actions.end();
    // The live check must come first, because a destroyed action's pointer may not be followed.
    if (!live || action->Control() != control) continue;
    if (phase == Phase::Started) action->Started.Invoke(context);
    else if (phase == Phase::Performed) action->Performed.Invoke(context);
    else action->Canceled.Invoke(context);
  }
}

void MovePrimary(Vec2 position) {
  InputState& s = S();
  // An unchanged position runs no callbacks, so a press without movement sends no position event.
  if (s.Primary.Position == position) return;
  s.Primary.Position = position;
  Fire(InputControl::PrimaryPosition, Phase::Performed);
}

void MoveSecondary(Vec2 position) {
  InputState& s = S();
  if (s.Secondary.Position == position) return;
  s.Secondary.Position = position;
  Fire(InputControl::SecondaryPosition, Phase::Performed);
}

void SetSecondaryPressed(bool pressed) {
  InputState& s = S();
  // A second source pressing a held control ends here, with no new Started and no new press frame.
  if (s.Secondary.Pressed == pressed) return;
  s.Secondary.Pressed = pressed;
  if (pressed) {
    s.Secondary.PressFrame = Time::FrameCount();
    Fire(InputControl::SecondaryPress, Phase::Started);
    Fire(InputControl::SecondaryPress, Phase::Performed);
  } else {
    s.Secondary.ReleaseFrame = Time::FrameCount();
    Fire(InputControl::SecondaryPress, Phase::Canceled);
  }
}

const ControlState& StateOf(InputControl control) {
  return control == InputControl::PrimaryPress || control == InputControl::PrimaryPosition ? S().Primary : S().Secondary;
}

}  // namespace

bool Input::IsPressed(InputControl control) { return StateOf(control).Pressed; }
bool Input::WasPressedThisFrame(InputControl control) { return StateOf(control).PressFrame == Time::FrameCount(); }
bool Input::WasReleasedThisFrame(InputControl control) { return StateOf(control).ReleaseFrame == Time::FrameCount(); }
Vec2 Input::Position(InputControl control) { return StateOf(control).Position; }

Vec2 Input::PointerPosition(int pointerId) {
  auto it = S().Pointers.find(pointerId);
  return it == S().Pointers.end() ? Vec2{} : it->second;
}

void Input::Apply(const PointerInputEvent& e) {
  InputState& s = S();
  // Recorded for every kind of event, including scrolls and presses that are ignored below.
  s.Pointers[e.PointerId] = e.Position;
  bool mouse = e.PointerId == 0;
  switch (e.Kind) {
    case PointerEventKind::Down:
      if (mouse && e.Button == PointerButton::Left) {
        // Moving first lets the press callbacks carry this event's position.
        MovePrimary(e.Position);
        if (s.Primary.Pressed) break;
        s.Primary.Pressed = true;
        s.Primary.PressFrame = Time::FrameCount();
        Fire(InputControl::PrimaryPress, Phase::Started);
        Fire(InputControl::PrimaryPress, Phase::Performed);
      } else if (mouse && e.Button == PointerButton::Right) {
        MovePrimary(e.Position);
        if (s.RightHeld) break;
        s.RightHeld = true;
        // The right button moves both controls, as the mouse cursor also drives the primary
        // position.
        MoveSecondary(e.Position);
        SetSecondaryPressed(true);
      } else if (!mouse) {
        // A finger already in the set is a repeated press and changes nothing.
        if (!s.Fingers.insert(e.PointerId).second) break;
        MoveSecondary(e.Position);
        SetSecondaryPressed(true);
      }
      break;
    case PointerEventKind::Move:
      if (mouse) {
        MovePrimary(e.Position);
        if (s.RightHeld) MoveSecondary(e.Position);
      } else if (s.Fingers.count(e.PointerId)) {
        MoveSecondary(e.Position);
      }
      break;
    case PointerEventKind::Up:
      if (mouse && e.Button == PointerButton::Left) {
        MovePrimary(e.Position);
        if (!s.Primary.Pressed) break;
        s.Primary.Pressed = false;
        s.Primary.ReleaseFrame = Time::FrameCount();
        Fire(InputControl::PrimaryPress, Phase::Canceled);
      } else if (mouse && e.Button == PointerButton::Right) {
        MovePrimary(e.Position);
        if (!s.RightHeld) break;
        s.RightHeld = false;
        MoveSecondary(e.Position);
        // Right button down, finger 1 down, right button up: the control stays pressed until the
        // finger lifts as well.
        if (s.Fingers.empty()) SetSecondaryPressed(false);
      } else if (!mouse) {
        if (s.Fingers.erase(e.PointerId) == 0) break;
        MoveSecondary(e.Position);
        if (s.Fingers.empty() && !s.RightHeld) SetSecondaryPressed(false);
      }
      break;
    case PointerEventKind::Scroll:
      break;
  }
}

void Input::Reset() {
  InputState& s = S();
  // Registered actions survive a reset and stay enabled, while held buttons, fingers and positions
  // are forgotten without Canceled callbacks.
  auto actions = std::move(s.Actions);
  s = InputState{};
  s.Actions = std::move(actions);
}

void Input::Register(InputAction* action) {
  InputState& s = S();
  for (auto& entry : s.Actions)
    if (entry.first == action) return;
  s.Actions.emplace_back(action, s.NextSerial++);
}

void Input::Unregister(InputAction* action) {
  std::erase_if(S().Actions, [action](const auto& entry) { return entry.first == action; });
}

// The list holds plain pointers, so an enabled action must leave it before its memory goes.
InputAction::~InputAction() {
  if (_enabled) Input::Unregister(this);
}

// Enabling during a held press runs no Started callback, though IsPressed reads true at once.
void InputAction::Enable() {
  if (_enabled) return;
  _enabled = true;
  Input::Register(this);
  UISystem::EnsureInstalled();
}

// Disabling during a held press runs no Canceled callback, so a component that tracks the press
// has to end it itself.
void InputAction::Disable() {
  if (!_enabled) return;
  _enabled = false;
  Input::Unregister(this);
}

}  // namespace platform
