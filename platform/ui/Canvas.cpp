/*
 * Fits root overlay canvases to the screen and works out which canvas, camera and layer order
 * apply to a node. Enabled canvases stand in one shared registry, filled by OnEnable and emptied
 * by OnDisable, from which refits and the layer list are drawn. Tree relations are not cached:
 * queries climb the parents afresh, so moving a node or disabling a canvas shows in the next call.
 */
#include "platform/ui/Canvas.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/LayoutUtility.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UISystem.h"

namespace platform {
namespace {

struct Registry {
  std::vector<Canvas*> Enabled;  // removed in OnDisable, which always runs before destruction
  int NextSerial = 1;
};

Registry& R() {
  static Registry registry;
  return registry;
}

}  // namespace

void Canvas::SetScaleFactor(float scale) {
  // Zero, negative and NaN scales fall back to 1, because the fit divides by the scale.
  _manualScaleFactor = scale > 0 ? scale : 1.f;
  UpdateScreenFit();
}

void Canvas::SetWorldCamera(const ICameraProjection* camera) {
  _camera = camera;
  _cameraLife.reset();
  // A camera that is an engine object may be destroyed before the canvas forgets it.
  if (auto* object = dynamic_cast<const Object*>(camera)) _cameraLife = object->LifeRecord();
}

const ICameraProjection* Canvas::WorldCamera() const {
  // A camera that is not an engine object has no life record, so its owner must keep it alive
  // while it is set here.
  if (_cameraLife && !*_cameraLife) return nullptr;
  return _camera;
}

Canvas* Canvas::Find(const Node& node) {
  for (const Node* n = &node; n != nullptr; n = n->Parent()) {
    auto* canvas = n->GetComponent<Canvas>();
    // A disabled canvas does not end the search; the next one above can still match.
    if (canvas != nullptr && LayoutUtility::IsUsable(canvas)) return canvas;
  }
  return nullptr;
}

bool Canvas::IsRootCanvas() const {
  Node* parent = GetNode().Parent();
  return parent == nullptr || Find(*parent) == nullptr;
}

// Climbs to the top instead of stopping at the nearest canvas, so the outermost usable one wins.
// With none above, the canvas is its own root.
Canvas* Canvas::RootCanvas() {
  Canvas* root = this;
  for (Node* n = GetNode().Parent(); n != nullptr; n = n->Parent()) {
    auto* canvas = n->GetComponent<Canvas>();
    if (canvas != nullptr && LayoutUtility::IsUsable(canvas)) root = canvas;
  }
  return root;
}

bool Canvas::IsLayer() const { return OverrideSorting || IsRootCanvas(); }

RenderMode Canvas::EffectiveMode() const { return const_cast<Canvas*>(this)->RootCanvas()->Mode; }

// A nested canvas without its own layer takes the order of the nearest layer above: with 9 on
// itself and 5 on the root, the result is 5.
int Canvas::EffectiveSortingOrder() const {
  for (const Canvas* c = this; c != nullptr;) {
    if (c->IsLayer()) return c->SortingOrder;
    Node* parent = c->GetNode().Parent();
    c = parent != nullptr ? Find(*parent) : nullptr;
  }
  return SortingOrder;
}

const ICameraProjection* Canvas::EventCamera() const {
  Canvas* root = const_cast<Canvas*>(this)->RootCanvas();
  return root->Mode == RenderMode::WorldSpace ? root->WorldCamera() : nullptr;
}

void Canvas::UpdateScreenFit() {
  if (!IsRootCanvas() || Mode != RenderMode::ScreenSpaceOverlay) return;
  Vec2Int screen = RenderBackend::Current().ScreenSize();
  float scale = _manualScaleFactor;
  auto* scaler = GetComponent<CanvasScaler>();
  if (scaler != nullptr && LayoutUtility::IsUsable(scaler)) scale = scaler->ComputeScaleFactor(screen);
  if (!(scale > 0)) scale = 1;
  _scaleFactor = scale;

  Node& node = GetNode();
  RectTransform& rect = RectTransform::Of(node);
  // A 540 x 960 screen at scale 0.5 gives a 1080 x 1920 rectangle.
  Vec2 size{static_cast<float>(screen.x) / scale, static_cast<float>(screen.y) / scale};
  const Vec2 centre{0.5f, 0.5f};
  if (rect.AnchorMin() != centre || rect.AnchorMax() != centre) rect.SetAnchors(centre, centre);
  if (rect.Pivot() != centre) rect.SetPivot(centre);
  if (rect.SizeDelta() != size) rect.SetSizeDelta(size);
  // Divides out the parent's scale so the world scale equals the scale factor: scale 3 under a
  // parent of 2 gives a local 1.5. A zero parent scale is not divided by.
  Vec2 parentScale = node.Parent() != nullptr ? node.Parent()->LossyScale() : Vec2{1, 1};
  node.SetRotation(0);
  node.SetLocalScale({parentScale.x != 0 ? scale / parentScale.x : scale, parentScale.y != 0 ? scale / parentScale.y : scale});
  Vec2 screenCentre{screen.x * 0.5f, screen.y * 0.5f};
  if (rect.Position() != screenCentre) rect.SetPosition(screenCentre);
}

void Canvas::OnEnable() {
  Registry& r = R();
  _enableSerial = r.NextSerial++;
  // Appending keeps enable order, which settles ties in sorting; a canvas enabled again moves to
  // the end.
  r.Enabled.push_back(this);
  UISystem::EnsureInstalled();
  UpdateScreenFit();
}

void Canvas::OnDisable() { std::erase(R().Enabled, this); }

void Canvas::GetActiveCanvases(std::vector<Canvas*>& out) {
  for (Canvas* c : R().Enabled)
    if (LayoutUtility::IsUsable(c)) out.push_back(c);
}

void Canvas::GetLayersInDrawOrder(std::vector<Canvas*>& out) {
  // Only the entries added by this call are sorted; what the caller already had in the list stays
  // in place.
  size_t first = out.size();
  for (Canvas* c : R().Enabled)
    if (LayoutUtility::IsUsable(c) && c->IsLayer()) out.push_back(c);
  std::stable_sort(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(), [](Canvas* a, Canvas* b) {
    bool aOverlay = a->EffectiveMode() == RenderMode::ScreenSpaceOverlay;
    bool bOverlay = b->EffectiveMode() == RenderMode::ScreenSpaceOverlay;
    if (aOverlay != bOverlay) return !aOverlay;
    return a->SortingOrder < b->SortingOrder;
  });
}

void Canvas::UpdateAllScreenFits() {
  // Loops over a copy, so a registry change during a refit cannot invalidate the iteration.
  std::vector<Canvas*> all;
  GetActiveCanvases(all);
  for (Canvas* c : all) c->UpdateScreenFit();
}

void Canvas::ForceUpdateCanvases() {
  // Fits come first, so that layouts are computed from the new canvas sizes.
  UpdateAllScreenFits();
  LayoutRebuilder::Update();
}

}  // namespace platform
