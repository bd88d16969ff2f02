#pragma once
// The base of everything the world renderer draws (sprites, particle systems): a sorting order
// and a draw call through a camera. Higher orders draw later, over lower ones; equal orders
// draw in hierarchy order.
#include "platform/core/Component.h"
#include "platform/render/RenderBackend.h"

namespace platform {

class Camera;

class Renderer2D : public Component {
 public:
  int SortingOrder = 0;

  // Draws through the camera; returns the number of quads drawn.
  virtual int Draw(RenderBackend& backend, const Camera& camera) const = 0;
};

}  // namespace platform
