/*
 * Converts points between world, viewport and screen pixels. The conversions between world and the
 * other two build on one world-to-viewport matrix, and the reverse directions invert it, so both
 * ways agree. Matrices are rebuilt on each call from the node, the orthographic size and the
 * screen size, so nothing needs refreshing when those change. Enabled cameras register in a shared
 * list that the main camera lookup scans.
 */
#include "platform/scene2d/Camera.h"

#include <array>
#include <vector>

#include "platform/core/Node.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/UIMath.h"

namespace platform {
namespace {

// Cameras that are enabled on an active node, in the order they were enabled. A camera always
// leaves in OnDisable, which runs before it is destroyed, so the list never holds a dead one.
std::vector<Camera*>& EnabledCameras() {
  static std::vector<Camera*> cameras;
  return cameras;
}

}  // namespace

Camera* Camera::Main() {
  for (Camera* c : EnabledCameras())
    if (c->GetNode().CompareTag(MainCameraTag)) return c;
  return nullptr;
}

// Enabling appends, so a camera switched off and on again ranks behind those that stayed enabled.
void Camera::OnEnable() { EnabledCameras().push_back(this); }

void Camera::OnDisable() { std::erase(EnabledCameras(), this); }

Vec2 Camera::ScreenSize() const {
  // Both override sides must be positive; otherwise the whole size comes from the backend.
  Vec2Int size = ScreenSizeOverride.x > 0 && ScreenSizeOverride.y > 0 ? ScreenSizeOverride
                                                                       : RenderBackend::Current().ScreenSize();
  return {static_cast<float>(size.x), static_cast<float>(size.y)};
}

float Camera::Aspect() const {
  Vec2 s = ScreenSize();
  return s.x > 0 && s.y > 0 ? s.x / s.y : 1.f;
}

Vec2 Camera::ViewSize() const {
  // On a 1080 by 1920 screen with size 5, the view is 10 high and 10 * 0.5625 = 5.625 wide.
  float height = 2 * OrthographicSize;
  return {height * Aspect(), height};
}

Affine2 Camera::WorldToViewportMatrix() const {
  const Node& node = GetNode();
  // A scale of 1 keeps the node's own scale from zooming the view.
  Affine2 worldToCamera = Affine2::TRS(node.Position(), node.Rotation(), {1, 1}).Inverse();
  Vec2 view = ViewSize();
  if (view.x == 0 || view.y == 0) return worldToCamera;
  // Camera space has the view's centre at the origin; the viewport has it at (0.5, 0.5).
  Affine2 cameraToViewport{1 / view.x, 0, 0, 1 / view.y, 0.5f, 0.5f};
  return cameraToViewport * worldToCamera;
}

Affine2 Camera::WorldToScreenMatrix() const {
  Vec2 screen = ScreenSize();
  Affine2 viewportToScreen{screen.x, 0, 0, screen.y, 0, 0};
  // The right-hand map applies first: the camera's centre becomes (0.5, 0.5), then (540, 960) on a
  // 1080 by 1920 screen.
  return viewportToScreen * WorldToViewportMatrix();
}

Rect Camera::WorldViewBounds() const {
  Affine2 viewportToWorld = WorldToViewportMatrix().Inverse();
  std::array<Vec2, 4> corners = {viewportToWorld.Apply({0, 0}), viewportToWorld.Apply({0, 1}),
                                 viewportToWorld.Apply({1, 1}), viewportToWorld.Apply({1, 0})};
  return ui::BoundsOf(corners);
}

Vec2 Camera::WorldToScreenPoint(Vec2 world) const { return WorldToScreenMatrix().Apply(world); }

Vec2 Camera::ScreenToWorldPoint(Vec2 screen) const { return WorldToScreenMatrix().Inverse().Apply(screen); }

Vec3 Camera::WorldToViewportPoint(Vec3 world) const {
  Vec2 p = WorldToViewportMatrix().Apply(world.xy());
  return {p.x, p.y, world.z - PositionZ};
}

Vec3 Camera::ViewportToWorldPoint(Vec3 viewport) const {
  Vec2 p = WorldToViewportMatrix().Inverse().Apply(viewport.xy());
  return {p.x, p.y, PositionZ + viewport.z};
}

Vec2 Camera::ViewportToScreenPoint(Vec2 viewport) const { return Vec2::Scale(viewport, ScreenSize()); }

Vec2 Camera::ScreenToViewportPoint(Vec2 screen) const {
  Vec2 s = ScreenSize();
  return {s.x > 0 ? screen.x / s.x : 0, s.y > 0 ? screen.y / s.y : 0};
}

}  // namespace platform
