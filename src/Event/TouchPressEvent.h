#pragma once
// The touch source of a screen: turns the touch press and position actions into press and
// release callbacks that carry the screen point of the touch at that moment.
//
//   press started    every press callback, in registration order, with GetTouchPosition()
//   press released   every release callback, likewise
//
// Callbacks are registered and removed by their owners (the item selection of a screen); the
// touch source never drops them itself, so a source switched off and on again still reaches
// everyone who registered and has not left. The actions are live only while it is enabled.
#include "StateChannels/Listener.h"
#include "StateChannels/ListenerList.h"
#include "platform/core/Component.h"
#include "platform/ui/InputAction.h"
#include "platform/util/Math.h"

namespace Vorlen::Event {

class TouchPressEvent : public platform::Component {
 public:
  using Callback = Tesk::Tools::Listener<platform::Vec2>;

  // Scene data: the bindings, the primary touch (the mouse's left button on a desktop).
  platform::InputAction _touchPress{platform::InputControl::PrimaryPress};
  platform::InputAction _touchPosition{platform::InputControl::PrimaryPosition};

  void RegisterPointerPress(const Callback& callback) { _onPointerPress.Add(callback); }
  void RegisterPointerPressUp(const Callback& callback) { _onPointerPressUp.Add(callback); }
  void UnregisterPointerPress(const Callback& callback) { _onPointerPress.Remove(callback); }
  void UnregisterPointerPressUp(const Callback& callback) { _onPointerPressUp.Remove(callback); }
  size_t PressCallbackCount() const { return _onPointerPress.Count(); }
  size_t PressUpCallbackCount() const { return _onPointerPressUp.Count(); }

  // The position action's current screen point; (0, 0) while the source is off.
  platform::Vec2 GetTouchPosition() const { return _touchPosition.ReadValue<platform::Vec2>(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tesk::Tools::ListenerList<platform::Vec2> _onPointerPress;
  Tesk::Tools::ListenerList<platform::Vec2> _onPointerPressUp;
  int _startedId = -1;
  int _canceledId = -1;
};

}  // namespace Vorlen::Event
