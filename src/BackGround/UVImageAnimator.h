#pragma once
// Scrolls a canvas raw image's texture by moving its UV rectangle. It has no per-frame work of
// its own: a UIAnimationController drives it with UpdateAnimation.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RawImage.h"
#include "platform/util/Math.h"

class UVImageAnimator : public platform::Component {
 public:
  // UV offset per second; set by the controller that drives this animator.
  platform::Vec2 speed;
  // The raw image on this node, taken when the component wakes; without one nothing moves.
  platform::Handle<platform::RawImage> uvImage;

  // Moves the UV rectangle by speed x deltaTime, keeping its width and height.
  void UpdateAnimation(float deltaTime);

 protected:
  void Awake() override { uvImage = GetComponent<platform::RawImage>(); }
};
