/*
 * Picks whether width or height drives the canvas scale by comparing the window's aspect ratio
 * with the reference's.
 */
#include "Engine/Util/PortraitCanvasFit.h"

#include "platform/core/Node.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/CanvasScaler.h"

namespace Tesk::Engine {

float PortraitCanvasFit::MatchFor(platform::Vec2Int screen, platform::Vec2 reference) {
  if (screen.x <= 0 || screen.y <= 0 || reference.x <= 0 || reference.y <= 0) return 0;
  // Wider than the reference's shape: the height decides the scale.
  const float screenAspect = static_cast<float>(screen.x) / static_cast<float>(screen.y);
  // For a 1080 x 1920 reference (0.5625), a 1920 x 1080 window (1.78) gives 1 and a 1080 x 2400
  // one (0.45) gives 0; equal shapes give 0.
  return screenAspect > reference.x / reference.y ? 1.f : 0.f;
}

void PortraitCanvasFit::Fit() {
  auto* scaler = GetComponent<platform::CanvasScaler>();
  if (scaler == nullptr) return;
  scaler->MatchWidthOrHeight = MatchFor(platform::RenderBackend::Current().ScreenSize(), scaler->ReferenceResolution);
}

}  // namespace Tesk::Engine
