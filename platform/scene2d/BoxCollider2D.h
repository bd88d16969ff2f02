#pragma once
// A rectangle of Size centred on Offset, in the node's space: it turns and stretches with the
// node's transform. Points on its edges count as inside.
#include "platform/scene2d/Collider2D.h"

namespace platform {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 Size{1, 1};

  bool OverlapPoint(Vec2 world) const override;
  Rect WorldBounds() const override;
};

}  // namespace platform
