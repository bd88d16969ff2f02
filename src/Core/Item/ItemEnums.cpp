/*
 * Converts sets of ability moments to and from JSON and into readable text. Reading checks each
 * name through one helper and gathers the results as bits in an int. Writing a list and describing
 * a set both walk the enum's name table, so their output follows table order, whatever order the
 * file used.
 */
#include "Core/Item/ItemEnums.h"

namespace {

// The union of the five moments' bits, 31. A new moment needs its bit here as well as in the name
// table, or Write throws on it.
constexpr int AllBehaviourBits = 1 | 2 | 4 | 8 | 16;

AbilityBehaviourType ReadOneMoment(const platform::JsonReader& r, const nlohmann::json& v) {
  if (!v.is_string())
    r.Fail(v, "expected a moment name (one of " + platform::EnumNameList<AbilityBehaviourType>() + "), " +
                  platform::DescribeJsonValue(v));
  const auto& name = v.get_ref<const std::string&>();
  auto value = platform::EnumFromName<AbilityBehaviourType>(name);
  if (!value)
    r.Fail(v, "unknown moment '" + name + "' (expected one of " + platform::EnumNameList<AbilityBehaviourType>() + ")");
  return *value;
}

}  // namespace

void platform::JsonCodec<AbilityBehaviourType>::Read(const JsonReader& r, const nlohmann::json& v,
                                                     AbilityBehaviourType& out) {
  if (!v.is_array()) {
    out = ReadOneMoment(r, v);
    return;
  }
  int bits = 0;
  for (const auto& element : v) {
    const int bit = static_cast<int>(ReadOneMoment(r, element));
    // An overlap means a repeated name: after BattleReady and BattleEnd, bits is 17, and a second
    // BattleEnd (16) overlaps it.
    if ((bits & bit) != 0) r.Fail(element, "moment '" + element.get<std::string>() + "' is listed twice");
    bits |= bit;
  }
  out = static_cast<AbilityBehaviourType>(bits);
}

void platform::JsonCodec<AbilityBehaviourType>::Write(JsonWriter&, AbilityBehaviourType value, nlohmann::json& out) {
  const int bits = static_cast<int>(value);
  if ((bits & ~AllBehaviourBits) != 0)
    throw std::logic_error("ability moment set " + std::to_string(bits) + " holds bits that name no moment");
  // The empty set has no name in the table, so 0 falls through and is written as an empty array.
  if (auto single = platform::EnumName(value)) {
    out = std::string(*single);
    return;
  }
  out = nlohmann::json::array();
  for (const auto& entry : platform::EnumNames<AbilityBehaviourType>::Table)
    if ((bits & static_cast<int>(entry.Value)) != 0) out.push_back(std::string(entry.Name));
}

std::string DescribeBehaviourType(AbilityBehaviourType value) {
  std::string text;
  for (const auto& entry : platform::EnumNames<AbilityBehaviourType>::Table) {
    if (!SharesBit(value, entry.Value)) continue;
    if (!text.empty()) text += ", ";
    text += entry.Name;
  }
  return text.empty() ? "none" : text;
}
