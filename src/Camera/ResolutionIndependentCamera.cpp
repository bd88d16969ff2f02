/*
 * Computes the camera's orthographic size once, when the component wakes; after a change of screen
 * size AdjustCameraSize has to be called again.
 */
#include "Camera/ResolutionIndependentCamera.h"

#include "platform/core/Node.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"

void ResolutionIndependentCamera::Awake() {
  if (!cam) {
    platform::Log::Error("Camera component is not attached to " + GetNode().Name());
    SetEnabled(false);
    return;
  }
  AdjustCameraSize();
}

void ResolutionIndependentCamera::AdjustCameraSize() {
  platform::Camera* camera = cam.Get();
  if (camera == nullptr || baseWidth <= 0 || baseHeight <= 0) return;
  const float screenAspect = static_cast<float>(platform::AppServices::ScreenWidth()) /
                             static_cast<float>(platform::AppServices::ScreenHeight());
  // With the default 1125 x 1125 design, a 1080 x 1920 screen gives 0.5625, so the size grows from
  // 5.625 to 10.
  const float ratio = screenAspect / (baseWidth / baseHeight);
  // 200 = 2 (half the view's height) x 100 design pixels per world unit.
  camera->OrthographicSize = ratio >= 1 ? baseHeight / 200 : baseHeight / 200 / ratio;
}
