/*
 * Converts points between screen and world through an optional camera, and on into a rectangle's
 * local space. The hit test chains the steps: screen to world, world to local, then a comparison
 * with the local rectangle. No state is kept between calls, and a null camera returns the point as
 * given.
 */
#include "platform/ui/RectTransformUtility.h"

#include <array>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMath.h"

namespace platform {

Vec2 RectTransformUtility::WorldToScreenPoint(const ICameraProjection* camera, Vec2 world) {
  return camera != nullptr ? camera->WorldToScreenPoint(world) : world;
}

Vec2 RectTransformUtility::ScreenToWorldPoint(const ICameraProjection* camera, Vec2 screen) {
  return camera != nullptr ? camera->ScreenToWorldPoint(screen) : screen;
}

bool RectTransformUtility::ScreenPointToWorldPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const ICameraProjection* camera, Vec2& worldPoint) {
  (void)rect;  // a 2D canvas lies in the screen plane: every screen point meets it
  worldPoint = ScreenToWorldPoint(camera, screen);
  return true;
}

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(const RectTransform& rect, Vec2 screen,
                                                              const ICameraProjection* camera, Vec2& localPoint) {
  Affine2 m = rect.LocalToWorld();
  // A zero determinant means the rectangle is flattened to a line or a point, so there is no
  // inverse; localPoint is then left unwritten.
  if (m.a * m.d - m.b * m.c == 0) return false;
  localPoint = m.Inverse().Apply(ScreenToWorldPoint(camera, screen));
  return true;
}

bool RectTransformUtility::RectangleContainsScreenPoint(const RectTransform& rect, Vec2 screen,
                                                        const ICameraProjection* camera) {
  Vec2 local;
  if (!ScreenPointToLocalPointInRectangle(rect, screen, camera, local)) return false;
  return rect.GetRect().Contains(local);
}

Rect RectTransformUtility::ScreenBounds(const RectTransform& rect, const ICameraProjection* camera) {
  std::array<Vec2, 4> corners;
  rect.GetWorldCorners(corners);
  // The corners are projected before the box is taken, so a rotated rectangle gets the box around
  // its turned corners.
  for (Vec2& c : corners) c = WorldToScreenPoint(camera, c);
  return ui::BoundsOf(corners);
}

}  // namespace platform
