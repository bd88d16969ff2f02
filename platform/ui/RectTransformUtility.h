#pragma once
// Conversions between screen pixels and canvas rectangles. The camera is the one that draws the
// element's canvas (a world-space canvas's camera); null for screen-space overlay canvases,
// where world positions are screen pixels.
#include "platform/ui/ICameraProjection.h"
#include "platform/util/Math.h"

namespace platform {

class RectTransform;

class RectTransformUtility {
 public:
  static Vec2 WorldToScreenPoint(const ICameraProjection* camera, Vec2 world);
  static Vec2 ScreenToWorldPoint(const ICameraProjection* camera, Vec2 screen);
  // The screen point in the rectangle's local space (pivot at the origin). False when the
  // rectangle's transform cannot be inverted (a zero scale).
  static bool ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                 const ICameraProjection* camera, Vec2& localPoint);
  static bool ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                 const ICameraProjection* camera, Vec2& worldPoint);
  // Whether the point lies in the rectangle: minimum edges inside, maximum edges outside, so
  // that neighbouring rectangles never both claim a point.
  static bool RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                           const ICameraProjection* camera = nullptr);
  // The axis-aligned screen box of the rectangle's four corners.
  static Rect ScreenBounds(const RectTransform& rect, const ICameraProjection* camera = nullptr);
};

}  // namespace platform
