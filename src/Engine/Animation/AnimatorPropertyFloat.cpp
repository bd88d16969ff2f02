/*
 * Reads and writes a float parameter by its hash; a boxed double, as from the literal 0.5, makes
 * the cast in SetBaseValue throw.
 */
#include "Engine/Animation/AnimatorPropertyFloat.h"

namespace Corvane::Core {

std::any AnimatorPropertyFloat::GetBaseValue() const {
  const platform::Animator* target = Target();
  return std::any(target != nullptr ? target->GetFloat(hashKey) : 0.f);
}

void AnimatorPropertyFloat::SetBaseValue(const std::any& value) {
  if (platform::Animator* target = Target()) target->SetFloat(hashKey, std::any_cast<float>(value));
}

}  // namespace Corvane::Core
