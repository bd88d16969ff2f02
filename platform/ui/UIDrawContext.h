#pragma once
// What a graphic needs while it draws: the backend, the camera of its canvas (null for an
// overlay canvas, whose world positions are screen pixels) and the opacity of the canvas groups
// above it. The renderer has already set the backend's clip rectangle.
#include <optional>

#include "platform/render/RenderBackend.h"
#include "platform/ui/ICameraProjection.h"

namespace platform {

struct UIDrawContext {
  RenderBackend* Backend = nullptr;
  const ICameraProjection* Camera = nullptr;
  float Alpha = 1;
  std::optional<Rect> Clip;

  Vec2 ToScreen(Vec2 world) const { return Camera != nullptr ? Camera->WorldToScreenPoint(world) : world; }
};

}  // namespace platform
