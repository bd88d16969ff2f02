#include "StateChannels/VariableMinMaxFloat.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Tools {
namespace {

// A float rounded toward zero to an int, kept inside the int range: min + t × (max − min)
// computed in float can land just past an end that is near the int limits, where a plain
// conversion is undefined.
int32_t TruncateToInt(float value) {
  constexpr float lowest = static_cast<float>(std::numeric_limits<int32_t>::min());
  // 2^31: the first float above the int range.
  constexpr float aboveHighest = 2147483648.f;
  if (value >= aboveHighest) return std::numeric_limits<int32_t>::max();
  if (value <= lowest) return std::numeric_limits<int32_t>::min();
  return static_cast<int32_t>(value);
}

}  // namespace

float VariableMinMaxFloat::GetInverseLerpValue() const {
  const float min = static_cast<float>(MinValue.Value());
  const float max = static_cast<float>(MaxValue.Value());
  const float tolerance =
      std::max(0.000001f * std::max(std::fabs(min), std::fabs(max)), 8 * std::numeric_limits<float>::denorm_min());
  if (std::fabs(max - min) < tolerance) return 0;

  // Read again: the references may be linked to variables that their reads can change (a
  // stored variable reads the store each time).
  const float lo = static_cast<float>(MinValue.Value());
  const float hi = static_cast<float>(MaxValue.Value());
  const float current = static_cast<float>(CurrentValue.Value());
  if (lo == hi) return 0;
  return std::clamp((current - lo) / (hi - lo), 0.f, 1.f);
}

void VariableMinMaxFloat::MoveCurrentTo(float position) {
  const float min = static_cast<float>(MinValue.Value());
  const float max = static_cast<float>(MaxValue.Value());
  // A position that is not a number would make the whole computation NaN, whose conversion to
  // an int is undefined; it moves to the lower end instead.
  const float t = std::isnan(position) ? 0.f : std::clamp(position, 0.f, 1.f);
  CurrentValue.SetValue(TruncateToInt(min + t * (max - min)));
}

void VariableMinMaxFloat::SetValue(float value) {
  MoveCurrentTo(value);
  const float position = GetInverseLerpValue();
  RaiseEvent(position);
}

void VariableMinMaxFloat::SetBaseValue(const std::any& value) {
  const float* position = std::any_cast<float>(&value);
  if (position == nullptr)
    throw TypeMismatchError(Describe() + ": BaseValue needs a float, got " +
                            (value.has_value() ? "a " + platform::ClassNameOf(value.type()) : std::string("no value")));
  MoveCurrentTo(*position);
}

void VariableMinMaxFloat::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  VariableBase<float>::Load(ctx, data);
  if (const nlohmann::json* current = ctx.Find(data, "currentValue")) CurrentValue.Load(ctx, *current);
  if (const nlohmann::json* min = ctx.Find(data, "minValue")) MinValue.Load(ctx, *min);
  if (const nlohmann::json* max = ctx.Find(data, "maxValue")) MaxValue.Load(ctx, *max);
}

void VariableMinMaxFloat::Save(nlohmann::json& data) const {
  VariableBase<float>::Save(data);
  CurrentValue.Save(data["currentValue"]);
  MinValue.Save(data["minValue"]);
  MaxValue.Save(data["maxValue"]);
}

bool VariableMinMaxFloat::IsKnownField(std::string_view field) const {
  return field == "currentValue" || field == "minValue" || field == "maxValue" || VariableBase<float>::IsKnownField(field);
}

}  // namespace Tesk::Tools
