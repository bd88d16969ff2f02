#pragma once
// The base of every popup (shop, battle result, rest event, notices, ...). A popup sits inactive
// in its scene and is open exactly while its scene object is active: opening and closing are
// activation and deactivation, so a popup does its opening work in OnEnable and its closing
// work in OnDisable. Only the scene's PopupAgent opens and closes popups, on the shared events.
#include "platform/core/Component.h"

namespace Tesk::Engine::Meta {

class PopupBehaviour : public platform::Component {
 public:
  // Scene data: while this popup is open the joystick is switched off; opening it first closes
  // every popup of the agent's table.
  bool DisableJoystick = false;
  bool CloseAllPopups = false;

  // A smaller number ranks higher; the topmost open popup is the one with the smallest number.
  int Priority() const { return _priority; }
  void SetPriority(int priority) { _priority = priority; }

  // The agent opens the popup only while this is true. Nothing here clears it; a derived popup
  // may, while it is not ready to show.
  bool Initialized() const { return _initialized; }
  void SetInitialized(bool initialized) { _initialized = initialized; }

  // Open: the popup's scene object is active in the hierarchy.
  bool IsActivated() const;

  // Activates (true) or deactivates (false) the popup's scene object.
  void OnOpenPopup(bool isOpen);

 private:
  int _priority = 0;
  bool _initialized = true;
};

}  // namespace Tesk::Engine::Meta
