#pragma once
// The base of every drawn canvas element: a colour, an optional shared material with a
// per-element copy on demand, and whether pointer raycasts hit it.
//
// The colour drawn is the element's colour times a transition tint that selectables set for
// their normal, highlighted, pressed and disabled looks, times the opacity of the canvas groups
// above it; the element's own colour stays as its builder set it.
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/render/Material.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/ICameraProjection.h"
#include "platform/ui/UIDrawContext.h"

namespace platform {

class RectTransform;

class Graphic : public Component {
 public:
  bool RaycastTarget = true;

  Color GetColor() const { return _color; }
  void SetColor(Color color) { _color = color; }
  // Set by selectables; multiplies the colour when drawn.
  Color TransitionTint() const { return _transitionTint; }
  void SetTransitionTint(Color tint) { _transitionTint = tint; }
  Color DrawColor() const;

  // The shared material (not owned; it must outlive the element, as an asset does).
  const Material* GetMaterial() const { return _material; }
  void SetMaterial(const Material* material);
  // This element's own copy of its material, made on first use from the shared one (or the
  // default material): property changes here touch no other element.
  Material& InstanceMaterial();
  bool HasInstanceMaterial() const { return _instance != nullptr; }
  // The instance copy when there is one, else the shared material (or null for the default).
  const Material* MaterialForRendering() const;

  RectTransform& GetRectTransform();

  // Emits this element's draw calls.
  virtual void Draw(UIDrawContext& context) = 0;
  // Whether a screen point hits the element; by default, a point in its rectangle.
  virtual bool IsRaycastHit(Vec2 screenPoint, const ICameraProjection* camera);

 protected:
  void Awake() override;
  // Draws a sprite (or a flat tint) over four local corners in the order bottom-left, top-left,
  // top-right, bottom-right.
  void DrawLocalQuad(UIDrawContext& context, const Sprite* sprite, const Quad& localCorners, Rect uv,
                     Color tint);
  void DrawLocalRect(UIDrawContext& context, const Sprite* sprite, const Rect& local, Rect uv,
                     Color tint);
  // The colour to draw with, group opacity included.
  Color FinalColor(const UIDrawContext& context) const;

 private:
  Color _color = Color::White();
  Color _transitionTint = Color::White();
  const Material* _material = nullptr;
  std::unique_ptr<Material> _instance;
};

}  // namespace platform
