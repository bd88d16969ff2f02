/*
 * Moves one rectangle onto another with a coroutine that takes one smoothing step per frame. Both
 * public triggers start the same Glide, which feeds the anchored position through SmoothDamp and
 * keeps the speed between frames in the currentVelocity member.
 */
#include "Effect/ImageFollower.h"

#include <algorithm>

#include "platform/core/Time.h"
#include "platform/core/Waits.h"

void ImageFollower::TriggerFollowEvent() { platform::Forget(Glide()); }

void ImageFollower::FollowTarget() { platform::Forget(Glide()); }

platform::Task<> ImageFollower::Glide() {
  const platform::CancellationToken token = GetCancellationTokenOnDestroy();
  float elapsed = 0;
  while (elapsed < smoothTime) {
    // The handles are resolved again on each pass because either rectangle can go away while the
    // glide waits for the next frame.
    platform::RectTransform* following = followingImage.Get();
    platform::RectTransform* target = targetImage.Get();
    if (following == nullptr || target == nullptr) co_return;
    const float dt = platform::Time::DeltaTime();
    following->SetAnchoredPosition(
        SmoothDamp(following->AnchoredPosition(), target->AnchoredPosition(), currentVelocity, smoothTime, dt));
    elapsed += dt;
    co_await platform::NextFrame(token);
  }
  platform::RectTransform* following = followingImage.Get();
  platform::RectTransform* target = targetImage.Get();
  // Smoothing only approaches the target, so a small remainder can be left when the time is up;
  // this closes it.
  if (following != nullptr && target != nullptr) following->SetAnchoredPosition(target->AnchoredPosition());
}

platform::Vec2 ImageFollower::SmoothDamp(platform::Vec2 current, platform::Vec2 target, platform::Vec2& velocity,
                                         float smoothTime, float deltaTime) {
  // A frame of zero length leaves both position and velocity as they were.
  if (deltaTime <= 0) return current;
  // A spring with damping ratio 1; the exponential decay is approximated by a rational function
  // that is accurate to a fraction of a percent for the step sizes of a frame.
  smoothTime = std::max(0.0001f, smoothTime);
  const float omega = 2.f / smoothTime;
  const float x = omega * deltaTime;
  // With smoothTime 0.2 and a step of 0.02, omega is 10, x is 0.2 and decay about 0.819; from rest
  // 100 units away, the step covers about 1.7 units and leaves a velocity of about 164.
  const float decay = 1.f / (1.f + x + 0.48f * x * x + 0.235f * x * x * x);
  const platform::Vec2 change = current - target;
  const platform::Vec2 temp = (velocity + change * omega) * deltaTime;
  velocity = (velocity - temp * omega) * decay;
  platform::Vec2 output = target + (change + temp) * decay;
  // Past the target: stop on it.
  const platform::Vec2 toTarget = target - current;
  const platform::Vec2 beyond = output - target;
  // A positive dot product means the new position lies beyond the target in the direction of
  // travel.
  if (toTarget.x * beyond.x + toTarget.y * beyond.y > 0) {
    output = target;
    velocity = {0, 0};
  }
  return output;
}
