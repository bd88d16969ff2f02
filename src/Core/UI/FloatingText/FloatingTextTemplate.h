#pragma once
// The node of one pooled floating text: a bold centred label that takes no touches, with an
// animation (played by the pool) that raises it and fades it out. The caller adds the floating
// text component of its kind and hands it the label and the animation.
#include <optional>

#include "platform/core/Node.h"
#include "platform/tween/Ease.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Text.h"

namespace Vorlen::Core {

struct FloatingTextLook {
  platform::Vec2 Size = {};
  float FontSize = 0;
  platform::Color Colour = {};
  float Rise = 0;  // canvas units, over Seconds
  float Seconds = 0;
  std::optional<platform::Ease> RiseEase = std::nullopt;  // the tweens' default without one
};

struct FloatingTextNode {
  platform::Node* Node = nullptr;
  platform::Text* Label = nullptr;
  platform::TweenAnimation* Animation = nullptr;
};

FloatingTextNode BuildFloatingTextNode(platform::Node& parent, const FloatingTextLook& look);

}  // namespace Vorlen::Core
