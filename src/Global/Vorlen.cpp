/*
 * Reduces layout rectangles to axis-aligned world boxes and tests points against them.
 * TryGetMinMaxXY folds the corners into a minimum and a maximum, which IsInsidePoint and
 * IsInsideRect pass to InBox, while GetBoundingBox grows a centre-and-extents box instead.
 */
#include "Global/Vorlen.h"

#include <algorithm>
#include <array>

namespace Vorlen {
namespace {

bool InBox(platform::Vec2 lo, platform::Vec2 hi, platform::Vec2 p) {
  return lo.x <= p.x && p.x <= hi.x && lo.y <= p.y && p.y <= hi.y;
}

}  // namespace

void TryGetMinMaxXY(const platform::RectTransform& rt, platform::Vec2& minXY, platform::Vec2& maxXY) {
  std::array<platform::Vec2, 4> corners;
  rt.GetWorldCorners(corners);
  // Seeding from a real corner keeps the origin out: x values from 2 to 5 give 2 and 5, where a
  // zero seed would give 0 and 5.
  minXY = maxXY = corners[0];
  for (const platform::Vec2& c : corners) {
    minXY.x = std::min(minXY.x, c.x);
    minXY.y = std::min(minXY.y, c.y);
    maxXY.x = std::max(maxXY.x, c.x);
    maxXY.y = std::max(maxXY.y, c.y);
  }
}

bool IsInsidePoint(const platform::RectTransform& rt, platform::Vec2 targetPoint) {
  platform::Vec2 lo, hi;
  TryGetMinMaxXY(rt, lo, hi);
  return InBox(lo, hi, targetPoint);
}

// The box of `rt` is worked out once for all four corners of the target.
bool IsInsideRect(const platform::RectTransform& rt, const platform::RectTransform& target) {
  std::array<platform::Vec2, 4> corners;
  target.GetWorldCorners(corners);
  platform::Vec2 lo, hi;
  TryGetMinMaxXY(rt, lo, hi);
  return std::any_of(corners.begin(), corners.end(), [&](platform::Vec2 c) { return InBox(lo, hi, c); });
}

Bounds GetBoundingBox(const platform::RectTransform& layoutRect) {
  std::array<platform::Vec2, 4> corners;
  layoutRect.GetWorldCorners(corners);
  // Starts as a zero-size box on the first corner, so the loop can begin at 1.
  Bounds bounds{platform::Vec3(corners[0]), platform::Vec3{}};
  for (size_t i = 1; i < corners.size(); ++i) bounds.Encapsulate(platform::Vec3(corners[i]));
  return bounds;
}

}  // namespace Vorlen
