#pragma once
// A typed handle on one parameter of an animator. A view that drives an animator holds one
// wrapper per parameter instead of setting parameters by name: the wrapper keeps the
// parameter's name and its precomputed hash, reads and writes the parameter through the hash,
// and announces every write through an inspector event, so the scene can hang further
// reactions on a parameter change.
//
// The hash is worked out by OnValidate, which the owner calls when the wrapper's data is set
// (where an editor would after an edit). Until then, and after a change of `key` without it, the
// wrapper keeps addressing the hash it last computed.
//
// Without an animator (none set, or destroyed) reads give the type's default and writes do
// nothing.
#include <optional>
#include <string>
#include <vector>

#include "Engine/Animation/EnableAction.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Object.h"

namespace Corvane::Core {

class AnimatorProperty {
 public:
  // The owner's data.
  platform::Handle<platform::Animator> animator;
  EnableAction enableAction = EnableAction::DoNothing;
  // The kind of parameter this wrapper stands for; filters the choice list.
  platform::AnimatorControllerParameterType parameterType = platform::AnimatorControllerParameterType::Trigger;
  std::string key;
  int hashKey = 0;

  virtual ~AnimatorProperty() = default;

  // For the owner's enabled handler: with EnableBehaviour the current value is announced again.
  void OnEnable();
  // For the owner, once the wrapper's data is set: recomputes hashKey from key.
  void OnValidate();
  // The names of the animator's parameters of this wrapper's kind, in the animator's order;
  // nothing without an animator.
  std::optional<std::vector<std::string>> GetListenerNames() const;

  // Announces the parameter's value (and, for a trigger, sets it).
  virtual void OnValueChanged() = 0;

 protected:
  AnimatorProperty() = default;
  AnimatorProperty(const AnimatorProperty&) = default;
  AnimatorProperty& operator=(const AnimatorProperty&) = default;

  platform::Animator* Target() const { return animator.Get(); }
};

}  // namespace Corvane::Core
