#include "Tools/Runtime/Billboard.h"

#include "platform/core/Node.h"
#include "platform/scene2d/Camera.h"

namespace Tesk::Tools {

// Looking along the camera's forward direction with the camera's up as up is, in the plane,
// taking the camera's world rotation.
void Billboard::LateUpdate() {
  const platform::Camera* camera = platform::Camera::Main();
  if (camera == nullptr) return;
  GetNode().SetRotation(camera->GetNode().Rotation());
}

}  // namespace Tesk::Tools
