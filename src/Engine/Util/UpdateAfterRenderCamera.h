#pragma once
// Keeps an overlay camera's view the same size as the main camera's, every frame, so what it
// draws over the world stays in register when the main camera zooms. The cameras here are
// orthographic: the view size is the orthographic size (half the view's height, world units).
//
// The main camera is taken when the component starts, and again whenever it is gone.
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/scene2d/Camera.h"

namespace Tesk::Engine {

class UpdateAfterRenderCamera : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Camera> _afterRenderCamera;

  platform::Camera* MainCamera() const { return _mainCamera.Get(); }

 protected:
  void Start() override;
  void Update() override;

 private:
  platform::Handle<platform::Camera> _mainCamera;
};

}  // namespace Tesk::Engine
