/*
 * Draws a tinted overlay with a rectangular gap over a target and lets touches through that gap.
 * Drawing and hit testing both call HoleLocalRect, which caches nothing, so the visible gap and
 * the touchable one agree.
 */
#include "platform/anim/CutoutMask.h"

#include <algorithm>
#include <array>

#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"

namespace platform {

void CutoutMask::SetFitTarget(RectTransform* target) {
  _target = target;
}

std::optional<Rect> CutoutMask::HoleLocalRect() {
  RectTransform* target = _target.Get();
  if (target == nullptr || !target->GetNode().ActiveInHierarchy()) return std::nullopt;
  std::array<Vec2, 4> corners;
  target->GetWorldCorners(corners);
  const Affine2 toLocal = GetRectTransform().LocalToWorld().Inverse();
  float xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  for (size_t i = 0; i < corners.size(); ++i) {
    Vec2 p = toLocal.Apply(corners[i]);
    // The first corner seeds the bounds; starting from the zeros above would stretch the box to
    // the origin.
    xMin = i == 0 ? p.x : std::min(xMin, p.x);
    yMin = i == 0 ? p.y : std::min(yMin, p.y);
    xMax = i == 0 ? p.x : std::max(xMax, p.x);
    yMax = i == 0 ? p.y : std::max(yMax, p.y);
  }
  const Rect own = GetRectTransform().GetRect();
  // With Padding 5, a target spanning 90 to 120 on an overlay spanning 0 to 100 gives 85 to 100.
  xMin = std::max(xMin - Padding, own.xMin());
  yMin = std::max(yMin - Padding, own.yMin());
  xMax = std::min(xMax + Padding, own.xMax());
  yMax = std::min(yMax + Padding, own.yMax());
  // A target wholly outside leaves a minimum at or above its maximum, which would make the bands
  // in Draw overlap.
  if (xMax <= xMin || yMax <= yMin) return std::nullopt;
  return Rect::MinMax(xMin, yMin, xMax, yMax);
}

bool CutoutMask::IsInHole(Vec2 screenPoint, const ICameraProjection* camera) {
  std::optional<Rect> hole = HoleLocalRect();
  if (!hole) return false;
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(GetRectTransform(), screenPoint, camera, local))
    return false;
  return hole->Contains(local);
}

bool CutoutMask::IsRaycastHit(Vec2 screenPoint, const ICameraProjection* camera) {
  return Graphic::IsRaycastHit(screenPoint, camera) && !IsInHole(screenPoint, camera);
}

void CutoutMask::Draw(UIDrawContext& context) {
  const Rect own = GetRectTransform().GetRect();
  const Color tint = FinalColor(context);
  const Rect uv{0, 0, 1, 1};
  const std::optional<Rect> hole = HoleLocalRect();
  if (!hole) {
    DrawLocalRect(context, nullptr, own, uv, tint);
    return;
  }
  // Four bands around the hole: below and above it across the whole width, then left and right
  // of it between them.
  const Rect& h = *hole;
  // The bands meet without overlapping, as a translucent tint would look darker where drawn twice.
  // A 100 by 100 overlay with a hole from 40 to 60 on both axes gives two bands of 100 by 40 and
  // two of 40 by 20.
  DrawLocalRect(context, nullptr, Rect::MinMax(own.xMin(), own.yMin(), own.xMax(), h.yMin()), uv, tint);
  DrawLocalRect(context, nullptr, Rect::MinMax(own.xMin(), h.yMax(), own.xMax(), own.yMax()), uv, tint);
  DrawLocalRect(context, nullptr, Rect::MinMax(own.xMin(), h.yMin(), h.xMin(), h.yMax()), uv, tint);
  DrawLocalRect(context, nullptr, Rect::MinMax(h.xMax(), h.yMin(), own.xMax(), h.yMax()), uv, tint);
}

}  // namespace platform
