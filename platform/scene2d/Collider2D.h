#pragma once
// The base of the 2D colliders: a shape placed by the node's transform, offset from its origin
// in the node's own units. Colliders here answer point queries (taps on world objects); there
// is no simulation. A disabled collider, or one on an inactive node, is not found.
#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace platform {

class Collider2D : public Component {
 public:
  Vec2 Offset;

  virtual bool OverlapPoint(Vec2 world) const = 0;
  // The axis-aligned world box around the shape.
  virtual Rect WorldBounds() const = 0;
};

}  // namespace platform
