#pragma once
// The wrapper of one bool parameter of an animator (see AnimatorProperty.h).
#include <any>

#include "Engine/Animation/AnimatorPropertyOf.h"

namespace Corvane::Core {

class AnimatorPropertyBool : public AnimatorPropertyOf<bool> {
 public:
  AnimatorPropertyBool() { parameterType = platform::AnimatorControllerParameterType::Bool; }

  // The animator's parameter at hashKey; false without an animator.
  std::any GetBaseValue() const override;
  // Writes the parameter at hashKey; nothing without an animator.
  void SetBaseValue(const std::any& value) override;
};

}  // namespace Corvane::Core
