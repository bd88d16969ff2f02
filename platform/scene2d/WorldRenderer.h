#pragma once
// Draws the 2D world: every enabled sprite renderer and particle system on an active node,
// through one camera, lowest sorting order first and, within one order, in hierarchy order.
// The app calls it each frame in the render phase, after clearing the screen and before the
// screen-space UI, so the canvases draw over the world.
#include <vector>

#include "platform/render/RenderBackend.h"

namespace platform {

class Camera;
class Renderer2D;

class WorldRenderer {
 public:
  // Through the main camera; draws nothing (and returns 0) without one. Returns the number of
  // quads drawn.
  static int RenderFrame(RenderBackend& backend);
  static int RenderFrame(RenderBackend& backend, const Camera& camera);

  // The renderers in the order they draw.
  static void CollectInDrawOrder(std::vector<Renderer2D*>& out);
};

}  // namespace platform
