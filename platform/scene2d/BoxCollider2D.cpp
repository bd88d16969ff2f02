/*
 * Hit test and bounds of a box, both computed from the node's current local-to-world transform.
 */
#include "platform/scene2d/BoxCollider2D.h"

#include <array>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/UIMath.h"

namespace platform {

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  Affine2 toWorld = GetNode().LocalToWorld();
  // A node scaled to zero on an axis has no area.
  if (toWorld.a * toWorld.d - toWorld.b * toWorld.c == 0) return false;
  // The point is brought into the box's own space, where a turned box is axis-aligned again.
  Vec2 local = toWorld.Inverse().Apply(world) - Offset;
  return std::fabs(local.x) <= std::fabs(Size.x) / 2 && std::fabs(local.y) <= std::fabs(Size.y) / 2;
}

Rect BoxCollider2D::WorldBounds() const {
  Affine2 toWorld = GetNode().LocalToWorld();
  Vec2 h = Size / 2;
  // All four corners are needed, since under rotation any of them can be the extreme one.
  std::array<Vec2, 4> corners = {toWorld.Apply(Offset + Vec2{-h.x, -h.y}), toWorld.Apply(Offset + Vec2{-h.x, h.y}),
                                 toWorld.Apply(Offset + Vec2{h.x, h.y}), toWorld.Apply(Offset + Vec2{h.x, -h.y})};
  return ui::BoundsOf(corners);
}

}  // namespace platform
