#include "Global/Vorlen.h"

#include <algorithm>
#include <array>

namespace Vorlen {
namespace {

// The point test writes its corners into one buffer and the rectangle test into the other, so a
// rectangle test that calls the point test for each of its corners keeps its own.
std::array<platform::Vec2, 4> _rectCornerPoints;
std::array<platform::Vec2, 4> _pointCornerPoints;

void MinMaxOf(const std::array<platform::Vec2, 4>& corners, platform::Vec2& minXY, platform::Vec2& maxXY) {
  minXY = maxXY = corners[0];
  for (const platform::Vec2& c : corners) {
    minXY.x = std::min(minXY.x, c.x);
    minXY.y = std::min(minXY.y, c.y);
    maxXY.x = std::max(maxXY.x, c.x);
    maxXY.y = std::max(maxXY.y, c.y);
  }
}

}  // namespace

bool IsInsidePoint(const platform::RectTransform& rt, platform::Vec2 targetPoint) {
  rt.GetWorldCorners(_pointCornerPoints);
  platform::Vec2 lo, hi;
  MinMaxOf(_pointCornerPoints, lo, hi);
  return lo.x <= targetPoint.x && targetPoint.x <= hi.x && lo.y <= targetPoint.y && targetPoint.y <= hi.y;
}

bool IsInsideRect(const platform::RectTransform& rt, const platform::RectTransform& target) {
  target.GetWorldCorners(_rectCornerPoints);
  for (const platform::Vec2& corner : _rectCornerPoints)
    if (IsInsidePoint(rt, corner)) return true;
  return false;
}

void TryGetMinMaxXY(const platform::RectTransform& rt, platform::Vec2& minXY, platform::Vec2& maxXY) {
  rt.GetWorldCorners(_pointCornerPoints);
  MinMaxOf(_pointCornerPoints, minXY, maxXY);
}

Bounds GetBoundingBox(const platform::RectTransform& layoutRect) {
  std::array<platform::Vec2, 4> corners;
  layoutRect.GetWorldCorners(corners);
  Bounds bounds{platform::Vec3(corners[0]), platform::Vec3{}};
  for (size_t i = 1; i < corners.size(); ++i) bounds.Encapsulate(platform::Vec3(corners[i]));
  return bounds;
}

}  // namespace Vorlen
