#pragma once
// A two-state switch: a click slides the knob to the mirror of its local x over 0.2 s of real
// time (so it works while the game is paused), and when the slide ends the state becomes the
// sign of where the knob went (-1, 0 or 1). A second click during a slide starts a new slide
// towards the mirror of the knob's position at that moment.
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

class SwitchHandler : public platform::Component {
 public:
  static constexpr float SlideSeconds = 0.2f;

  // Scene data: the side the switch is on, and the knob.
  int switchState = 1;
  platform::Handle<platform::Node> switchBtn;

  void OnSwitchButtonClicked();
};
