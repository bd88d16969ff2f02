/*
 * Tests the target's viewport point against the widened unit square on each update and sends the
 * answer through the event.
 */
#include "Tools/Runtime/IsInViewportArea.h"

namespace Tesk::Tools {

void IsInViewportArea::Start() {
  if (!TargetCamera) TargetCamera = platform::Camera::Main();
}

void IsInViewportArea::Update() {
  if (!TargetCamera || !TargetTransform) return;
  IsInViewportEvent.Invoke(IsInViewport());
}

bool IsInViewportArea::IsInViewport() const {
  const platform::Camera* camera = TargetCamera.Get();
  const platform::Node* target = TargetTransform.Get();
  if (camera == nullptr || target == nullptr) return false;
  const platform::Vec3 p = camera->WorldToViewportPoint(platform::Vec3(target->Position()));
  // With Offset.x at 0.1, x passes from -0.1 to 1.1; at -0.5 only 0.5 passes, and below that
  // nothing does.
  return -Offset.x <= p.x && p.x <= 1 + Offset.x && p.z > 0 && -Offset.y <= p.y && p.y <= 1 + Offset.y;
}

}  // namespace Tesk::Tools
