#pragma once
// The rounded card the lobby and tutorial test scenes draw their pages and boxes on: a 120-pixel
// panel with 40-pixel corners, sliced so it stretches to any size.
#include "platform/render/Sprite.h"

namespace testsupport {

inline const platform::Sprite& RoundedCardSprite() {
  static const platform::Sprite sprite = [] {
    platform::Sprite s;
    s.Name = "RoundedCard";
    s.Kind = platform::SpriteKind::Panel;
    s.Shape = platform::SpriteShape::Rounded;
    s.PixelSize = {120, 120};
    s.CornerRadius = 40;
    s.BorderLeft = s.BorderRight = s.BorderBottom = s.BorderTop = 40;
    return s;
  }();
  return sprite;
}

}  // namespace testsupport
