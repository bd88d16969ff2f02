#pragma once
// One scrolling canvas image of a UIAnimationController and the speed it is driven at.
#include "BackGround/UVImageAnimator.h"
#include "platform/core/Object.h"
#include "platform/util/Math.h"

struct ImageSpeedPair {
  platform::Handle<UVImageAnimator> animator;
  // UV offset per second.
  platform::Vec2 speed;
};
