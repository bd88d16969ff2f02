#pragma once
// The procedural motions that stand in for skeletal animations: what one animation does to the
// body at a time in its pass, as an offset, a scale factor and a colour tint.
#include "platform/anim/SkeletonData.h"
#include "platform/util/Math.h"

namespace platform {

struct SkeletonPose {
  Vec2 Offset;              // added to the body's rest position
  Vec2 ScaleFactor{1, 1};   // multiplies the rest scale
  Color Tint = Color::White();  // multiplies the rest colour, alpha included

  // Folds another track's pose into this one.
  void Combine(const SkeletonPose& other);
};

// The pose at `time` seconds into a pass of the animation (wrapped by the caller for loops, held
// at the end otherwise). facing is +1 for right, -1 for left.
SkeletonPose EvaluateSkeletonMotion(const SkeletonAnimationDef& animation, float time, float facing,
                                    Color flashColor);

}  // namespace platform
