/*
 * Copies one camera's orthographic size to another through handles resolved anew on each update.
 */
#include "Engine/Util/UpdateAfterRenderCamera.h"

namespace Tesk::Engine {

void UpdateAfterRenderCamera::Start() { _mainCamera = platform::Camera::Main(); }

void UpdateAfterRenderCamera::Update() {
  if (!_mainCamera) _mainCamera = platform::Camera::Main();
  platform::Camera* main = _mainCamera.Get();
  platform::Camera* overlay = _afterRenderCamera.Get();
  // With either camera gone, the overlay keeps its last size.
  if (main == nullptr || overlay == nullptr) return;
  overlay->OrthographicSize = main->OrthographicSize;
}

}  // namespace Tesk::Engine
