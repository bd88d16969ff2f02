#pragma once
// Routes a boolean to one of two responses bound in the scene: code hands it a value and the
// scene decides what true and false do (switching views, buttons and effects on and off).
// Exactly one list is invoked per call, also when the value repeats.
#include "StateChannels/InspectorEvent.h"
#include "platform/core/Component.h"

namespace Tesk::Tools {

class BooleanEventSplitter : public platform::Component {
 public:
  InspectorEvent<> OnTrueEventTriggered;
  InspectorEvent<> OnFalseEventTriggered;

  void OnValueChanged(bool value);
};

}  // namespace Tesk::Tools
