/*
 * Turns a sprite into a single quad on screen. The sprite's size gives a local rectangle around
 * the pivot, the node's transform carries its corners into the world, and the camera's matrix
 * carries them on to the screen. Draw first drops the sprite if it has no area or its bounding box
 * misses the camera's view.
 */
#include "platform/scene2d/SpriteRenderer.h"

#include <utility>

#include "platform/core/Node.h"
#include "platform/scene2d/Camera.h"
#include "platform/ui/UIMath.h"

namespace platform {

Vec2 SpriteRenderer::Size() const {
  if (Sprite == nullptr || PixelsPerUnit <= 0) return {};
  return Sprite->PixelSize / PixelsPerUnit;
}

std::array<Vec2, 4> SpriteRenderer::WorldCorners() const {
  Vec2 size = Size();
  // The pivot becomes the local origin. A sprite of 200 by 100 pixels at 100 pixels per unit is 2
  // by 1, so a centred pivot puts left at -1, right at 1, bottom at -0.5 and top at 0.5.
  float left = -Pivot.x * size.x, bottom = -Pivot.y * size.y;
  float right = left + size.x, top = bottom + size.y;
  Affine2 toWorld = GetNode().LocalToWorld();
  return {toWorld.Apply({left, bottom}), toWorld.Apply({left, top}), toWorld.Apply({right, top}),
          toWorld.Apply({right, bottom})};
}

Rect SpriteRenderer::WorldBounds() const {
  return ui::BoundsOf(WorldCorners());
}

int SpriteRenderer::Draw(RenderBackend& backend, const Camera& camera) const {
  if (Sprite == nullptr || Color.a <= 0) return 0;
  Rect bounds = WorldBounds();
  if (bounds.width <= 0 || bounds.height <= 0 || !bounds.Overlaps(camera.WorldViewBounds())) return 0;
  Affine2 toScreen = camera.WorldToScreenMatrix();
  auto c = WorldCorners();
  // A flip mirrors which corner of the art lands on which corner of the quad.
  if (FlipX) {
    std::swap(c[0], c[3]);
    std::swap(c[1], c[2]);
  }
  if (FlipY) {
    std::swap(c[0], c[1]);
    std::swap(c[2], c[3]);
  }
  Quad quad{toScreen.Apply(c[0]), toScreen.Apply(c[1]), toScreen.Apply(c[2]), toScreen.Apply(c[3])};
  backend.DrawSprite(Sprite, quad, Rect(0, 0, 1, 1), Color, &Material);
  return 1;
}

}  // namespace platform
