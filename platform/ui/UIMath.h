#pragma once
// Small geometry helpers shared by the canvas UI: per-axis access to vectors, rectangle
// intersection and the bounding box of four corners.
#include <array>
#include <optional>

#include "platform/util/Math.h"

namespace platform::ui {

// Axis 0 is horizontal (x), axis 1 vertical (y).
inline float Axis(Vec2 v, int axis) { return axis == 0 ? v.x : v.y; }
inline void SetAxis(Vec2& v, int axis, float value) { (axis == 0 ? v.x : v.y) = value; }

inline Color Multiply(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }
inline Color WithAlphaScaled(Color c, float alpha) { return {c.r, c.g, c.b, c.a * alpha}; }

inline Rect BoundsOf(const std::array<Vec2, 4>& corners) {
  float xmin = corners[0].x, xmax = corners[0].x, ymin = corners[0].y, ymax = corners[0].y;
  for (const Vec2& c : corners) {
    xmin = std::min(xmin, c.x);
    xmax = std::max(xmax, c.x);
    ymin = std::min(ymin, c.y);
    ymax = std::max(ymax, c.y);
  }
  return Rect::MinMax(xmin, ymin, xmax, ymax);
}

// The overlap of two rectangles; an empty (zero-size) rectangle when they do not overlap.
inline Rect Intersect(const Rect& a, const Rect& b) {
  float xmin = std::max(a.xMin(), b.xMin()), ymin = std::max(a.yMin(), b.yMin());
  float xmax = std::min(a.xMax(), b.xMax()), ymax = std::min(a.yMax(), b.yMax());
  if (xmax < xmin) xmax = xmin;
  if (ymax < ymin) ymax = ymin;
  return Rect::MinMax(xmin, ymin, xmax, ymax);
}

inline std::optional<Rect> Intersect(const std::optional<Rect>& a, const Rect& b) {
  return a ? Intersect(*a, b) : b;
}

// Inclusive of every edge: a point on the border of a clip or a hit rectangle counts as inside.
inline bool ContainsInclusive(const Rect& r, Vec2 p) {
  return p.x >= r.xMin() && p.x <= r.xMax() && p.y >= r.yMin() && p.y <= r.yMax();
}

}  // namespace platform::ui
