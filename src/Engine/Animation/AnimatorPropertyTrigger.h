#pragma once
// The wrapper of one trigger parameter of an animator (see AnimatorProperty.h). A trigger has
// no value to read: announcing it sets it (after resetting it first, with resetTrigger, so a
// trigger left set by an earlier announcement is not counted twice).
#include "Engine/Animation/AnimatorProperty.h"
#include "StateChannels/InspectorEvent.h"

namespace Corvane::Core {

class AnimatorPropertyTrigger : public AnimatorProperty {
 public:
  bool resetTrigger = false;
  Tesk::Tools::InspectorEvent<> onValueChanged;

  AnimatorPropertyTrigger() { parameterType = platform::AnimatorControllerParameterType::Trigger; }

  // Resets the trigger first when resetTrigger is set, then sets it, then announces.
  void OnValueChanged() override;
  // Act on the trigger at hashKey; nothing without an animator.
  void SetTrigger();
  void ResetTrigger();
};

}  // namespace Corvane::Core
