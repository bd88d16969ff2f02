#pragma once
// The check both stage and floor files make of their reward lists.
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "Core/GameData/GameResourceItem.h"

namespace platform {
class JsonReader;
}

namespace Vorlen::Core {

// Fails at the offending entry for a reward of resource None or a negative amount.
void CheckRewards(const platform::JsonReader& reader, const nlohmann::json& object, std::string_view field,
                  const std::vector<Meta::GameResourceItem>& rewards);

}  // namespace Vorlen::Core
