#pragma once
// A background of sprite layers whose textures scroll sideways, each at its own speed (far
// layers slower than near ones). Each frame every layer's main-texture offset moves by its
// speed times the frame time; the vertical offset stays.
#include <vector>

#include "BackGround/SpriteSpeedPair.h"
#include "platform/core/Component.h"

class MultiSpeedScrollingBackground : public platform::Component {
 public:
  // Scene data.
  std::vector<SpriteSpeedPair> layers;

 protected:
  void Update() override;
};
