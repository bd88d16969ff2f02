/*
 * Holds the colour, material, hit test and quad drawing that canvas elements share. Colour passes
 * from DrawColor to FinalColor, which adds the context's opacity, while geometry passes from
 * DrawLocalRect through DrawLocalQuad to the backend.
 */
#include "platform/ui/Graphic.h"

#include "platform/core/Node.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIMath.h"

namespace platform {

void Graphic::Awake() { RectTransform::Of(GetNode()); }

RectTransform& Graphic::GetRectTransform() { return RectTransform::Of(GetNode()); }

Color Graphic::DrawColor() const { return ui::Multiply(_color, _transitionTint); }

Color Graphic::FinalColor(const UIDrawContext& context) const {
  return ui::WithAlphaScaled(DrawColor(), context.Alpha);
}

void Graphic::SetMaterial(const Material* material) {
  _material = material;
  // The private copy came from the old material, so it is dropped along with any changes made to
  // it. References obtained from InstanceMaterial end here.
  _instance.reset();
}

Material& Graphic::InstanceMaterial() {
  // Once the copy exists, later edits to the shared material no longer reach this element.
  if (!_instance) _instance = std::make_unique<Material>(_material != nullptr ? *_material : Material{});
  return *_instance;
}

const Material* Graphic::MaterialForRendering() const {
  return _instance ? _instance.get() : _material;
}

bool Graphic::IsRaycastHit(Vec2 screenPoint, const ICameraProjection* camera) {
  return RectTransformUtility::RectangleContainsScreenPoint(GetRectTransform(), screenPoint, camera);
}

void Graphic::DrawLocalQuad(UIDrawContext& context, const Sprite* sprite, const Quad& local, Rect uv,
                            Color tint) {
  Affine2 m = GetRectTransform().LocalToWorld();
  Quad screen;
  // Corners go from local to world to screen one by one, so a rotated element keeps its shape.
  for (size_t i = 0; i < 4; ++i) screen[i] = context.ToScreen(m.Apply(local[i]));
  context.Backend->DrawSprite(sprite, screen, uv, tint, MaterialForRendering());
}

void Graphic::DrawLocalRect(UIDrawContext& context, const Sprite* sprite, const Rect& r, Rect uv,
                            Color tint) {
  // Empty or inverted rectangles emit no draw call.
  if (r.width <= 0 || r.height <= 0) return;
  Quad local{Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}};
  DrawLocalQuad(context, sprite, local, uv, tint);
}

}  // namespace platform
