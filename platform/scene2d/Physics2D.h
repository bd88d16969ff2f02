#pragma once
// Point queries against the 2D colliders: what lies under a tap. Results come topmost first,
// as the player sees them: by the sorting order of a renderer (sprite or particles) on the
// collider's node, higher first, colliders without one counting as order 0; within one order,
// the one later in the hierarchy (drawn over the other) first.
//
// A layer mask selects node layers by bit: layer n is bit (1 << n).
#include <vector>

#include "platform/scene2d/Collider2D.h"

namespace platform {

struct RaycastHit2D {
  Collider2D* Collider = nullptr;
  Vec2 Point;
  explicit operator bool() const { return Collider != nullptr; }
};

class Physics2D {
 public:
  static constexpr int AllLayers = ~0;

  // The topmost collider containing the point, or null.
  static Collider2D* OverlapPoint(Vec2 point, int layerMask = AllLayers);
  // Every collider containing the point, topmost first.
  static void OverlapPointAll(Vec2 point, std::vector<Collider2D*>& out, int layerMask = AllLayers);

  // A ray of zero length cast at a point: the hits are the colliders containing it, topmost
  // first, each with the point itself as the hit point.
  static RaycastHit2D Raycast(Vec2 point, int layerMask = AllLayers);
  static std::vector<RaycastHit2D> RaycastAll(Vec2 point, int layerMask = AllLayers);
};

}  // namespace platform
