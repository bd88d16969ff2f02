#pragma once
// The attribution manager's table from the game's event keys to the SDK's event tokens, kept
// as a settings file so the scene builder can hand it to the manager:
//
//   {"type": "AttributionEventTokenTable",
//    "tokens": {"keys": ["login", "battle_try"], "values": ["abc123", "def456"]}}
//
// A token is 6 lower-case letters and digits; a file with any other token fails to load, naming
// the key.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <string_view>

#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Tesk::Engine {

class AttributionEventTokenTable : public platform::Asset {
 public:
  Tesk::Tools::SerializeDictionary<std::string, std::string> Tokens;

  static bool IsValidToken(std::string_view token);

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
};

}  // namespace Tesk::Engine
