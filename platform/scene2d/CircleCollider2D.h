#pragma once
// A circle of Radius around Offset, in the node's space. It stays round under a non-uniform
// scale: the radius grows with the larger of the node's two world scale factors. Points on the
// rim count as inside.
#include "platform/scene2d/Collider2D.h"

namespace platform {

class CircleCollider2D : public Collider2D {
 public:
  float Radius = 0.5f;

  Vec2 WorldCenter() const;
  float WorldRadius() const;
  bool OverlapPoint(Vec2 world) const override;
  Rect WorldBounds() const override;
};

}  // namespace platform
