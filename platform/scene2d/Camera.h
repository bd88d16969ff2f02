#pragma once
// The 2D world's camera: orthographic, looking at the world plane (z = 0) from PositionZ.
//
// The view is centred on the camera node's world position and turned with its world rotation
// (its scale is ignored). OrthographicSize is half the view's height in world units; the
// width follows from the screen's aspect ratio, so a taller screen sees the same height and
// less width. Screen points are pixels, y up, origin at the screen's bottom-left corner;
// viewport points run from (0, 0) at that corner to (1, 1) at the top-right one, and their z is
// the depth in front of the camera.
//
// The main camera is the first enabled camera, on an active node tagged "MainCamera", in the
// order cameras were enabled.
#include "platform/core/Component.h"
#include "platform/ui/ICameraProjection.h"
#include "platform/util/Math.h"

namespace platform {

class Camera final : public Component, public ICameraProjection {
 public:
  static constexpr const char* MainCameraTag = "MainCamera";

  // Half the view's height, world units.
  float OrthographicSize = 5;
  // The camera's place along z; the world plane is z = 0, so points on it lie 10 units in front.
  float PositionZ = -10;
  // The colour the app clears the screen with before drawing the world.
  platform::Color BackgroundColor = platform::Color::FromRgba8(49, 77, 121);
  // Screen size used for the conversions, pixels; zero (the default) reads the current render
  // backend's, which is what a running game wants. Tests and off-screen views set it.
  Vec2Int ScreenSizeOverride;

  static Camera* Main();

  Vec2 ScreenSize() const;
  // Width over height of the screen; 1 when the screen has no size yet.
  float Aspect() const;
  // The visible extent in world units (width, height).
  Vec2 ViewSize() const;
  // The axis-aligned world box that holds everything the camera sees.
  Rect WorldViewBounds() const;
  // World to screen pixels, as one affine map.
  Affine2 WorldToScreenMatrix() const;

  Vec2 WorldToScreenPoint(Vec2 world) const override;
  Vec2 ScreenToWorldPoint(Vec2 screen) const override;
  // z of a viewport point is its depth in front of the camera (10 for the world plane with the
  // default PositionZ); a point behind the camera has z <= 0.
  Vec3 WorldToViewportPoint(Vec3 world) const;
  Vec3 ViewportToWorldPoint(Vec3 viewport) const;
  Vec2 ViewportToScreenPoint(Vec2 viewport) const;
  Vec2 ScreenToViewportPoint(Vec2 screen) const;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // World to viewport (x, y in [0, 1] across the view).
  Affine2 WorldToViewportMatrix() const;
};

}  // namespace platform
