/*
 * Passes a bool between the boxed value and the animator; with an animator present, a box holding
 * another type makes std::any_cast throw.
 */
#include "Engine/Animation/AnimatorPropertyBool.h"

namespace Corvane::Core {

std::any AnimatorPropertyBool::GetBaseValue() const {
  const platform::Animator* target = Target();
  return std::any(target != nullptr ? target->GetBool(hashKey) : false);
}

void AnimatorPropertyBool::SetBaseValue(const std::any& value) {
  if (platform::Animator* target = Target()) target->SetBool(hashKey, std::any_cast<bool>(value));
}

}  // namespace Corvane::Core
