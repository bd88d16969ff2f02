/*
 * Shifts the image's UV rectangle from its current position by a step proportional to the time
 * passed.
 */
#include "BackGround/UVImageAnimator.h"

void UVImageAnimator::UpdateAnimation(float deltaTime) {
  platform::RawImage* image = uvImage.Get();
  if (image == nullptr) return;
  image->UvRect.x += speed.x * deltaTime;
  image->UvRect.y += speed.y * deltaTime;
}
