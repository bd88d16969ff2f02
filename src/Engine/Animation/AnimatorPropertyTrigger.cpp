/*
 * Fires a trigger parameter by its hash, then tells the listeners; they are told even without an
 * animator, when nothing was set.
 */
#include "Engine/Animation/AnimatorPropertyTrigger.h"

namespace Corvane::Core {

void AnimatorPropertyTrigger::OnValueChanged() {
  if (resetTrigger) ResetTrigger();
  SetTrigger();
  onValueChanged.Invoke();
}

void AnimatorPropertyTrigger::SetTrigger() {
  if (platform::Animator* target = Target()) target->SetTrigger(hashKey);
}

void AnimatorPropertyTrigger::ResetTrigger() {
  if (platform::Animator* target = Target()) target->ResetTrigger(hashKey);
}

}  // namespace Corvane::Core
