#pragma once
// The valued animator-parameter wrappers (bool, int, float): a typed Value on top of the boxed
// BaseValue that each kind reads and writes on the animator, and an announcement of every
// write with the value read back from the animator, so listeners hear what the animator holds
// (the type's default when there is no animator).
#include <any>

#include "Engine/Animation/AnimatorProperty.h"
#include "StateChannels/InspectorEvent.h"

namespace Corvane::Core {

template <class T>
class AnimatorPropertyOf : public AnimatorProperty {
 public:
  Tesk::Tools::InspectorEvent<T> onValueChanged;

  T Value() const { return std::any_cast<T>(GetBaseValue()); }
  // Writes the animator's parameter, then announces it.
  void SetValue(T value) {
    SetBaseValue(std::any(value));
    OnValueChanged();
  }

  void OnValueChanged() override { onValueChanged.Invoke(Value()); }

  // The parameter as a boxed T; setting it writes the animator without announcing.
  virtual std::any GetBaseValue() const = 0;
  virtual void SetBaseValue(const std::any& value) = 0;
};

}  // namespace Corvane::Core
