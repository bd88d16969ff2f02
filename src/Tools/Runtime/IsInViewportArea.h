#pragma once
// Reports every frame whether a node lies inside a camera's view, widened by Offset beyond each
// edge (in viewport units: 0.1 is a tenth of the view; negative narrows it), through a response
// bound in the scene. The result is sent every frame, changed or not.
//
// The camera is the main camera, taken when the component starts, unless the builder set one.
// With no camera or no target nothing is sent that frame, and IsInViewport answers false.
#include "StateChannels/TypedInspectorEvents.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/scene2d/Camera.h"
#include "platform/util/Math.h"

namespace Tesk::Tools {

class IsInViewportArea : public platform::Component {
 public:
  platform::Vec2 Offset;
  platform::Handle<platform::Node> TargetTransform;
  platform::Handle<platform::Camera> TargetCamera;
  InspectorEventBool IsInViewportEvent;

  // Whether the target's world position maps inside the widened view and in front of the
  // camera; edges count as inside.
  bool IsInViewport() const;

 protected:
  void Start() override;
  void Update() override;
};

}  // namespace Tesk::Tools
