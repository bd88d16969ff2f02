/*
 * Hashes the parameter's name, repeats its announcement on enable and lists the parameters of the
 * wrapper's kind. An animator with no parameter of that kind gives an empty list, not nullopt.
 */
#include "Engine/Animation/AnimatorProperty.h"

namespace Corvane::Core {

void AnimatorProperty::OnEnable() {
  if (enableAction == EnableAction::EnableBehaviour) OnValueChanged();
}

void AnimatorProperty::OnValidate() { hashKey = platform::Animator::StringToHash(key); }

std::optional<std::vector<std::string>> AnimatorProperty::GetListenerNames() const {
  const platform::Animator* target = Target();
  if (target == nullptr) return std::nullopt;
  std::vector<std::string> names;
  for (const platform::AnimatorControllerParameter& parameter : target->Parameters())
    if (parameter.Type == parameterType) names.push_back(parameter.Name);
  return names;
}

}  // namespace Corvane::Core
