#pragma once
// A sprite in the 2D world, drawn by the world renderer under the node's transform.
//
// Its size in world units is the sprite's pixel size over PixelsPerUnit (100 pixels make one
// unit), then scaled, turned and moved by the node. Pivot is the point of the sprite that sits
// at the node's position, as fractions of its size ((0.5, 0.5) is the centre).
#include <array>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/scene2d/Renderer2D.h"
#include "platform/util/Math.h"

namespace platform {

class SpriteRenderer : public Renderer2D {
 public:
  static constexpr float DefaultPixelsPerUnit = 100;

  // Not owned; null draws nothing.
  const platform::Sprite* Sprite = nullptr;
  platform::Color Color = platform::Color::White();
  bool FlipX = false;
  bool FlipY = false;
  float PixelsPerUnit = DefaultPixelsPerUnit;
  Vec2 Pivot{0.5f, 0.5f};
  // This renderer's own material: texture offsets and shader properties set here touch no
  // other renderer.
  platform::Material Material;

  // Size in world units before the node's scale; zero without a sprite.
  Vec2 Size() const;
  // Corners in world space, in the order bottom-left, top-left, top-right, bottom-right of the
  // unflipped sprite.
  std::array<Vec2, 4> WorldCorners() const;
  Rect WorldBounds() const;

  int Draw(RenderBackend& backend, const Camera& camera) const override;
};

}  // namespace platform
