#pragma once
// The wrapper of one int parameter of an animator (see AnimatorProperty.h).
#include <any>

#include "Engine/Animation/AnimatorPropertyOf.h"

namespace Corvane::Core {

class AnimatorPropertyInt : public AnimatorPropertyOf<int> {
 public:
  AnimatorPropertyInt() { parameterType = platform::AnimatorControllerParameterType::Int; }

  // The animator's parameter at hashKey; 0 without an animator.
  std::any GetBaseValue() const override;
  // Writes the parameter at hashKey; nothing without an animator.
  void SetBaseValue(const std::any& value) override;
};

}  // namespace Corvane::Core
