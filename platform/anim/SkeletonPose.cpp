/*
 * Turns an animation definition and a time into an offset, scale factor and tint by simple
 * formulas. It keeps no state, so the same inputs give the same pose, and Combine merges the
 * results of several tracks.
 */
#include "platform/anim/SkeletonPose.h"

#include <cmath>

namespace platform {

namespace {

constexpr float kPi = 3.14159265358979f;

float DefaultAmplitude(SkeletonMotion motion) {
  switch (motion) {
    case SkeletonMotion::Idle: return 0.05f;
    case SkeletonMotion::Attack: return 0.5f;
    case SkeletonMotion::Hit: return 0.08f;
    case SkeletonMotion::Die: return 0.2f;
    case SkeletonMotion::Move: return 0.1f;
    case SkeletonMotion::Generic: return 0.05f;
  }
  return 0.05f;
}

}  // namespace

void SkeletonPose::Combine(const SkeletonPose& other) {
  Offset += other.Offset;
  ScaleFactor = Vec2::Scale(ScaleFactor, other.ScaleFactor);
  Tint = Color{Tint.r * other.Tint.r, Tint.g * other.Tint.g, Tint.b * other.Tint.b, Tint.a * other.Tint.a};
}

SkeletonPose EvaluateSkeletonMotion(const SkeletonAnimationDef& animation, float time, float facing,
                                    Color flashColor) {
  SkeletonPose pose;
  const float duration = animation.Duration;
  // A zero duration counts as finished, so Die shows fully faded and Attack is back at rest.
  const float p = duration > 0 ? Mathf::Clamp01(time / duration) : 1.f;
  const float a = animation.Amplitude > 0 ? animation.Amplitude : DefaultAmplitude(animation.Motion);
  switch (animation.Motion) {
    case SkeletonMotion::Idle:
      // One full sine wave starts and ends at 0, so looped passes join without a jump.
      pose.Offset.y = a * std::sin(2 * kPi * p);
      pose.ScaleFactor.y = 1 + 0.02f * std::sin(2 * kPi * p);
      break;
    case SkeletonMotion::Attack: {
      // Quick out, slower back: the reach peaks at 30 % of the pass.
      float shape = p < 0.3f ? std::sin(0.5f * kPi * p / 0.3f) : std::cos(0.5f * kPi * (p - 0.3f) / 0.7f);
      // Both halves of the shape equal 1 at p = 0.3, so they meet smoothly; a 0.5 s attack reaches
      // furthest at 0.15 s. A facing of 0 counts as right.
      pose.Offset.x = (facing < 0 ? -1.f : 1.f) * a * shape;
      break;
    }
    case SkeletonMotion::Hit:
      // Four swings per pass, shrinking to nothing as p nears 1.
      pose.Offset.x = a * std::sin(8 * kPi * p) * (1 - p);
      pose.Tint = Color::Lerp(flashColor, Color::White(), p);
      break;
    case SkeletonMotion::Die:
      pose.Offset.y = -a * p;
      pose.Tint.a = 1 - p;
      break;
    case SkeletonMotion::Move:
      // The absolute value folds the wave into two upward hops per pass.
      pose.Offset.y = a * std::fabs(std::sin(2 * kPi * p));
      break;
    case SkeletonMotion::Generic:
      pose.ScaleFactor = Vec2{1, 1} * (1 + a * std::sin(kPi * p));
      break;
  }
  return pose;
}

}  // namespace platform
