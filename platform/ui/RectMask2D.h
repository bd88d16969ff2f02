#pragma once
// Clips the drawing and the raycasts of everything below its node to its rectangle. The clip is
// the axis-aligned screen box of the rectangle's corners (a rotated mask clips to that box).
// Nested masks intersect. The mask's own node is not clipped by itself.
#include "platform/core/Component.h"
#include "platform/ui/ICameraProjection.h"
#include "platform/util/Math.h"

namespace platform {

class RectMask2D : public Component {
 public:
  Rect ScreenClipRect(const ICameraProjection* camera) const;
};

}  // namespace platform
