#pragma once
// Decides a root overlay canvas's scale factor from the screen size.
//
// ScaleWithScreenSize blends the width ratio and the height ratio to the reference resolution
// in log space: match 0 follows the width, 1 the height, 0.5 halves the difference in doubling
// steps. A 540 x 960 window on the 1080 x 1920 reference gives 0.5 whatever the match.
#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace platform {

enum class ScaleMode { ConstantPixelSize, ScaleWithScreenSize };

class CanvasScaler : public Component {
 public:
  ScaleMode UiScaleMode = ScaleMode::ScaleWithScreenSize;
  Vec2 ReferenceResolution{1080, 1920};
  float MatchWidthOrHeight = 0;  // 0 width .. 1 height
  float ConstantScaleFactor = 1;  // for ConstantPixelSize

  float ComputeScaleFactor(Vec2Int screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace platform
