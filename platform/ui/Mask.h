#pragma once
// A mask shaped by its node's graphic. This engine has no stencil: the mask clips its subtree's
// drawing and raycasts to the screen box of the mask graphic's rectangle, exactly as
// RectMask2D does, whatever the sprite's shape (a rounded or circular mask sprite clips to its
// square box). ShowMaskGraphic = false hides the mask's own graphic while it keeps clipping
// and still takes raycasts.
#include "platform/core/Component.h"
#include "platform/ui/ICameraProjection.h"
#include "platform/util/Math.h"

namespace platform {

class Mask : public Component {
 public:
  bool ShowMaskGraphic = true;

  Rect ScreenClipRect(const ICameraProjection* camera) const;
};

}  // namespace platform
