#pragma once
// Keeps the screen on while the game runs: when it starts, the screen's sleep time-out is set
// to never sleep.
#include "platform/core/Component.h"

namespace Tesk::Engine {

class ScreenWakeLock : public platform::Component {
 protected:
  void Start() override;
};

}  // namespace Tesk::Engine
