#pragma once
// Fires responses bound in the scene on the steps of its own component lifecycle: waking,
// starting, each enable and disable, each pause (true) and resume (false) of the application,
// and destruction.
#include "StateChannels/InspectorEvent.h"
#include "StateChannels/TypedInspectorEvents.h"
#include "platform/core/Component.h"

namespace Tesk::Tools {

class LifecycleEventTrigger : public platform::Component {
 public:
  InspectorEvent<> OnAwakeEvent;
  InspectorEvent<> OnStartEvent;
  InspectorEvent<> OnEnableEvent;
  InspectorEvent<> OnDisableEvent;
  InspectorEventBool OnApplicationPauseEvent;
  InspectorEvent<> OnDestroyEvent;

 protected:
  void Awake() override { OnAwakeEvent.Invoke(); }
  void Start() override { OnStartEvent.Invoke(); }
  void OnEnable() override { OnEnableEvent.Invoke(); }
  void OnDisable() override { OnDisableEvent.Invoke(); }
  void OnApplicationPause(bool paused) override { OnApplicationPauseEvent.Invoke(paused); }
  void OnDestroy() override { OnDestroyEvent.Invoke(); }
};

}  // namespace Tesk::Tools
