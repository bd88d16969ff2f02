/*
 * Checks a reward list that has already been read, using the raw JSON only to place the error, so
 * entry i of both must be the same reward.
 */
#include "Core/Stage/StageRewards.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/assets/Json.h"

namespace Vorlen::Core {

void CheckRewards(const platform::JsonReader& reader, const nlohmann::json& object, std::string_view field,
                  const std::vector<Meta::GameResourceItem>& rewards) {
  // An absent field also leaves the list empty, so return before Find is dereferenced.
  if (rewards.empty()) return;
  const nlohmann::json& list = *reader.Find(object, field);
  for (size_t i = 0; i < rewards.size(); ++i) {
    if (rewards[i].Type == GameResourceType::None) reader.FailField(list[i], "resource", "expected Exp, Gold or Soul, got None");
    if (rewards[i].Value < 0)
      reader.FailField(list[i], "value", "expected an amount of 0 or more, got " + std::to_string(rewards[i].Value));
  }
}

}  // namespace Vorlen::Core
