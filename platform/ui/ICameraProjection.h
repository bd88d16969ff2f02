#pragma once
// What a world-space canvas needs from a camera: mapping between world points and screen
// pixels (y up, origin at the screen's bottom-left). The 2D scene's camera implements it; a
// screen-space overlay canvas needs none, since its world positions already are screen pixels.
#include "platform/util/Math.h"

namespace platform {

class ICameraProjection {
 public:
  virtual ~ICameraProjection() = default;
  virtual Vec2 WorldToScreenPoint(Vec2 world) const = 0;
  virtual Vec2 ScreenToWorldPoint(Vec2 screen) const = 0;
};

}  // namespace platform
