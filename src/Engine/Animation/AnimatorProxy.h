#pragma once
// The destroy proxy a scene puts beside an animator: a request to destroy invokes what the scene
// bound (destroying the node, returning it to a pool, ...).
#include "Engine/Animation/IAnimatorDestroyProxy.h"
#include "StateChannels/InspectorEvent.h"
#include "platform/core/Component.h"

namespace Corvane::Core {

class AnimatorProxy : public platform::Component, public IAnimatorDestroyProxy {
 public:
  // Scene data.
  Tesk::Tools::InspectorEvent<> onRequestDestroy;

  void RequestDestroy() override { onRequestDestroy.Invoke(); }
};

}  // namespace Corvane::Core
