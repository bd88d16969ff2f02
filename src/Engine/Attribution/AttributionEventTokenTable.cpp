/*
 * Loads the map from event keys to tokens and checks the form of each token, so that a malformed
 * one shows up at load and not when its event is sent.
 */
#include "Engine/Attribution/AttributionEventTokenTable.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Engine {

bool AttributionEventTokenTable::IsValidToken(std::string_view token) {
  if (token.size() != 6) return false;
  for (char c : token)
    if (!((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
  return true;
}

void AttributionEventTokenTable::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "type" && it.key() != "tokens")
      ctx.FailField(data, it.key(), "unknown field of an AttributionEventTokenTable");
  Tokens = ctx.Get<Tesk::Tools::SerializeDictionary<std::string, std::string>>(data, "tokens");
  const nlohmann::json& values = ctx.Object(data, "tokens").at("values");
  // Counts along with the loop so that a failure points at the token's own element in "values";
  // this relies on the dictionary keeping the file's order.
  size_t index = 0;
  for (const auto& [key, token] : Tokens) {
    if (!IsValidToken(token))
      ctx.Fail(values[index], "token of \"" + key + "\" must be 6 lower-case letters and digits");
    ++index;
  }
}

}  // namespace Tesk::Engine
