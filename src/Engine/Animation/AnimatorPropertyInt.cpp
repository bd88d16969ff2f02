/*
 * Reads and writes an int parameter by its hash; the box must hold exactly an int, as
 * std::any_cast converts nothing.
 */
#include "Engine/Animation/AnimatorPropertyInt.h"

namespace Corvane::Core {

std::any AnimatorPropertyInt::GetBaseValue() const {
  const platform::Animator* target = Target();
  return std::any(target != nullptr ? target->GetInteger(hashKey) : 0);
}

void AnimatorPropertyInt::SetBaseValue(const std::any& value) {
  if (platform::Animator* target = Target()) target->SetInteger(hashKey, std::any_cast<int>(value));
}

}  // namespace Corvane::Core
