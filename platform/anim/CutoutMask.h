#pragma once
// A dark overlay over its own rectangle (stretch it over the screen) with a hole cut over a
// target rectangle, following the target wherever it moves, every frame. Touches on the dark
// part stop at the overlay; touches in the hole pass through to what lies below it, so a
// tutorial can leave exactly one control usable.
//
//   auto& mask = overlay->AddComponent<CutoutMask>();  // the overlay: last child, on top
//   mask.SetFitTarget(&RectTransform::Of(*masteryButton));
//
// The hole is worked out afresh whenever the overlay draws or is hit, so it sits where the
// target is after the frame's movement and tweens. It is the axis-aligned box of the target's
// corners, grown by Padding canvas units on every side, clipped to the overlay. Without a live
// target there is no hole: the overlay covers and blocks everything.
#include <optional>

#include "platform/core/Object.h"
#include "platform/ui/Graphic.h"

namespace platform {

class RectTransform;

class CutoutMask : public Graphic {
 public:
  CutoutMask() { SetColor(Color{0, 0, 0, 0.7f}); }

  float Padding = 0;  // canvas units around the target

  void SetFitTarget(RectTransform* target);
  RectTransform* FitTarget() const { return _target.Get(); }

  // The hole now, in the overlay's local space (nullopt without a target or when it lies
  // outside the overlay).
  std::optional<Rect> HoleLocalRect();
  // Whether a screen point lies in the hole.
  bool IsInHole(Vec2 screenPoint, const ICameraProjection* camera);

  void Draw(UIDrawContext& context) override;
  bool IsRaycastHit(Vec2 screenPoint, const ICameraProjection* camera) override;

 private:
  Handle<RectTransform> _target;
};

}  // namespace platform
