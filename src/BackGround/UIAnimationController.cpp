/*
 * Copies each pair's speed to its animator every frame before moving it, so the pair holds the
 * lasting speed and one set directly on the animator is overwritten.
 */
#include "BackGround/UIAnimationController.h"

#include "platform/core/Time.h"

void UIAnimationController::SetSpeedForImage(UVImageAnimator* animator, platform::Vec2 newSpeed) {
  if (animator == nullptr) return;
  for (ImageSpeedPair& pair : imageSpeedPairs) {
    if (pair.animator == animator) {
      pair.speed = newSpeed;
      // A later pair with the same animator keeps its old speed and still moves it in Update.
      return;
    }
  }
}

void UIAnimationController::Update() {
  const float dt = platform::Time::DeltaTime();
  for (ImageSpeedPair& pair : imageSpeedPairs) {
    UVImageAnimator* animator = pair.animator.Get();
    if (animator == nullptr) continue;
    animator->speed = pair.speed;
    animator->UpdateAnimation(dt);
  }
}
