#pragma once
// Drives scrolling canvas images: each frame, for each pair in order, it hands the pair's speed
// to its animator and moves the animator by the frame time.
#include <vector>

#include "BackGround/ImageSpeedPair.h"
#include "platform/core/Component.h"

class UIAnimationController : public platform::Component {
 public:
  // Scene data.
  std::vector<ImageSpeedPair> imageSpeedPairs;

  // Changes the speed of the first pair driving `animator`; nothing when no pair does.
  void SetSpeedForImage(UVImageAnimator* animator, platform::Vec2 newSpeed);

 protected:
  void Update() override;
};
