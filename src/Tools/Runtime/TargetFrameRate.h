#pragma once
// Asks the application for a frame-rate target when it wakes. The default, 999 frames per
// second, effectively asks for as many frames as the device gives.
#include "platform/core/Component.h"

namespace Tesk::Tools {

class TargetFrameRate : public platform::Component {
 public:
  // Frames per second.
  int TargetFrame = 999;

 protected:
  void Awake() override;
};

}  // namespace Tesk::Tools
