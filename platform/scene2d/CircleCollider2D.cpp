#include "platform/scene2d/CircleCollider2D.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"

namespace platform {

Vec2 CircleCollider2D::WorldCenter() const { return GetNode().TransformPoint(Offset); }

float CircleCollider2D::WorldRadius() const {
  Vec2 s = GetNode().LossyScale();
  return std::fabs(Radius) * std::max(std::fabs(s.x), std::fabs(s.y));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  float r = WorldRadius();
  Vec2 d = world - WorldCenter();
  // Compared squared, with a little slack so a point computed on the rim is not lost to
  // rounding.
  return d.x * d.x + d.y * d.y <= r * r * (1 + 1e-6f);
}

Rect CircleCollider2D::WorldBounds() const {
  Vec2 c = WorldCenter();
  float r = WorldRadius();
  return Rect::MinMax(c.x - r, c.y - r, c.x + r, c.y + r);
}

}  // namespace platform
