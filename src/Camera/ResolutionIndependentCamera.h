#pragma once
// Fits an orthographic camera to the screen so the design area stays in view: on a screen of
// the design aspect (or a wider one) the camera shows baseHeight / 200 world units above and
// below its centre; a narrower screen shows proportionally more height, so the design width
// still fits.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene2d/Camera.h"

class ResolutionIndependentCamera : public platform::Component {
 public:
  // Scene data: the design resolution, pixels.
  float baseWidth = 1125;
  float baseHeight = 1125;
  platform::Handle<platform::Camera> cam;

  // Sets the camera's orthographic size from the current screen size.
  void AdjustCameraSize();

 protected:
  // Without a camera it logs an error and disables itself; otherwise it fits the camera.
  void Awake() override;
};
