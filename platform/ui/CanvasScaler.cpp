/*
 * Computes a canvas scale from the screen size and refits the canvas on its node when the scaler
 * is enabled or disabled.
 */
#include "platform/ui/CanvasScaler.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"

namespace platform {

float CanvasScaler::ComputeScaleFactor(Vec2Int screen) const {
  if (UiScaleMode == ScaleMode::ConstantPixelSize) return ConstantScaleFactor > 0 ? ConstantScaleFactor : 1.f;
  // Sizes of zero or less have no usable logarithm.
  if (ReferenceResolution.x <= 0 || ReferenceResolution.y <= 0 || screen.x <= 0 || screen.y <= 0) return 1.f;
  float match = std::clamp(MatchWidthOrHeight, 0.f, 1.f);
  float logWidth = std::log2(static_cast<float>(screen.x) / ReferenceResolution.x);
  float logHeight = std::log2(static_cast<float>(screen.y) / ReferenceResolution.y);
  // With match 0.5, ratios of 2 and 1 have logarithms 1 and 0, giving 2^0.5, about 1.41.
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

void CanvasScaler::OnEnable() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateScreenFit();
}

void CanvasScaler::OnDisable() {
  if (auto* canvas = GetComponent<Canvas>()) canvas->UpdateScreenFit();
}

}  // namespace platform
