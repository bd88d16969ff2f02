#pragma once
// Turns its node to face the main camera after every per-frame update: the node's world
// rotation becomes the camera's, so a label or a sprite stays upright on screen however the
// camera turns. Without a main camera nothing happens that frame.
#include "platform/core/Component.h"

namespace Tesk::Tools {

class Billboard : public platform::Component {
 protected:
  void LateUpdate() override;
};

}  // namespace Tesk::Tools
