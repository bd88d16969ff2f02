/*
 * Gathers the enabled renderers, sorts them and lets each draw itself through one camera, adding
 * up their quads. The list is a static shared by all calls of RenderFrame, so a Draw must not
 * start another frame.
 */
#include "platform/scene2d/WorldRenderer.h"

#include <algorithm>

#include "platform/scene2d/Camera.h"
#include "platform/scene2d/HierarchyOrder.h"
#include "platform/scene2d/Renderer2D.h"

namespace platform {

void WorldRenderer::CollectInDrawOrder(std::vector<Renderer2D*>& out) {
  out.clear();
  CollectEnabledInHierarchy(out);
  // The sort must be stable: equal orders keep the hierarchy order in which they were collected.
  std::stable_sort(out.begin(), out.end(),
                   [](const Renderer2D* a, const Renderer2D* b) { return a->SortingOrder < b->SortingOrder; });
}

int WorldRenderer::RenderFrame(RenderBackend& backend) {
  Camera* camera = Camera::Main();
  return camera != nullptr ? RenderFrame(backend, *camera) : 0;
}

int WorldRenderer::RenderFrame(RenderBackend& backend, const Camera& camera) {
  static std::vector<Renderer2D*> renderers;  // kept between frames: no allocation per frame
  CollectInDrawOrder(renderers);
  backend.SetClip(std::nullopt);
  int quads = 0;
  for (const Renderer2D* r : renderers) quads += r->Draw(backend, camera);
  renderers.clear();
  return quads;
}

}  // namespace platform
