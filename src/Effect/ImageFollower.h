#pragma once
// Glides one canvas rectangle onto another: over smoothTime seconds the following rectangle's
// anchored position moves towards the target's with critically damped smoothing (fast at first,
// settling without overshoot), then lands exactly on it. Each trigger starts a glide of its own;
// glides started together share the smoothing velocity. A glide ends quietly when this component
// is destroyed, and stops where it is when either rectangle is gone.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Math.h"

class ImageFollower : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::RectTransform> targetImage;
  platform::Handle<platform::RectTransform> followingImage;
  float smoothTime = 0.2f;  // seconds
  // The smoothing state, canvas units per second.
  platform::Vec2 currentVelocity;

  void TriggerFollowEvent();
  void FollowTarget();

  // One step of critically damped smoothing from current towards target over smoothTime seconds
  // (no speed limit), advancing velocity; it never steps past the target.
  static platform::Vec2 SmoothDamp(platform::Vec2 current, platform::Vec2 target, platform::Vec2& velocity,
                                   float smoothTime, float deltaTime);

 private:
  platform::Task<> Glide();
};
