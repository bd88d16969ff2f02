#pragma once
// A float variable whose value is the position of an integer between two others: 0 at
// MinValue, 1 at MaxValue. The three integers are references (constants or int variables), so
// the position follows whatever they are linked to; the variable's own saved float plays no
// part.
//
//   Value() / BaseValue()   GetInverseLerpValue()
//   SetValue(v)             moves CurrentValue to the position v (clamped to 0..1, truncated
//                           toward zero to a whole number), then raises the variable's own event
//                           with the position that results
//   SetBaseValue(x)         the same move without the variable's own raise
//
// Moving CurrentValue goes through its reference, so a constant reference raises its own
// listeners and a linked int variable stores and raises.
//
// File: {"type": "VariableMinMaxFloat", "currentValue": 2, "minValue": 0,
//        "maxValue": {"variable": "Channels/MaxHp"}}; each reference in the form of
// ReferenceBase.h, every field optional.
#include <nlohmann/json_fwd.hpp>

#include <any>
#include <string_view>

#include "StateChannels/TypedReferences.h"
#include "StateChannels/VariableBase.h"

namespace Tesk::Tools {

class VariableMinMaxFloat : public VariableBase<float> {
 public:
  ReferenceInt CurrentValue;
  ReferenceInt MinValue;
  ReferenceInt MaxValue;

  VariableMinMaxFloat() = default;

  // Where the current value lies between min and max, from 0 to 1; 0 when the range is empty
  // or too small against its ends to tell positions apart.
  float GetInverseLerpValue() const;

  float Value() const override { return GetInverseLerpValue(); }
  void SetValue(float value) override;
  std::any BaseValue() const override { return GetInverseLerpValue(); }
  // Throws TypeMismatchError, changing nothing, for anything but a float.
  void SetBaseValue(const std::any& value) override;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

 protected:
  bool IsKnownField(std::string_view field) const override;
  void CopyCurrentValue(float& out) const override { out = GetInverseLerpValue(); }

 private:
  void MoveCurrentTo(float position);
};

}  // namespace Tesk::Tools
