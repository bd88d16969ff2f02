/*
 * Loads one environment's SDK settings and works out the app secret. AppSecret tries the secret
 * settings first, parsing their text strictly, and falls back to the numbers loaded from the file.
 * Save writes the environment and log level but leaves the secret out.
 */
#include "Engine/Attribution/AttributionSetting.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <string>
#include <string_view>

#include "platform/assets/AssetLoadContext.h"
#include "platform/services/SecretSettings.h"
#include "platform/util/Log.h"

namespace Tesk::Engine {
namespace {

constexpr std::string_view Fields[] = {"type", "environment", "logLevel", "secretId", "info1", "info2", "info3", "info4"};

}  // namespace

// Spaces around numbers are allowed and nothing else is: "7, 1,2,3,4" gives 7, 1, 2, 3, 4, while
// "7,1,2,3" fails at the missing comma and "7,1,2,3,4," at the text left over.
std::optional<platform::AttributionAppSecret> ParseAttributionAppSecret(const std::string& text) {
  int64_t parts[5] = {};
  const char* at = text.data();
  const char* end = text.data() + text.size();
  for (int i = 0; i < 5; ++i) {
    while (at < end && *at == ' ') ++at;
    // from_chars does not skip spaces itself, hence the loops around it. It reports an error for
    // an empty field and for a number too large for int64_t.
    auto [next, error] = std::from_chars(at, end, parts[i]);
    if (error != std::errc{}) return std::nullopt;
    at = next;
    while (at < end && *at == ' ') ++at;
    if (i < 4) {
      if (at == end || *at != ',') return std::nullopt;
      ++at;
    }
  }
  if (at != end) return std::nullopt;
  return platform::AttributionAppSecret{parts[0], parts[1], parts[2], parts[3], parts[4]};
}

std::optional<platform::AttributionAppSecret> AttributionSetting::AppSecret() const {
  if (auto text = platform::SecretSettings::Get(platform::SecretSettings::AttributionAppSecret)) {
    // Malformed text does not end the search: after the warning, which names the setting but not
    // its value, the file's numbers still get their turn.
    if (auto secret = ParseAttributionAppSecret(*text)) return secret;
    platform::Log::Warning(std::string("[Attribution] ") + platform::SecretSettings::AttributionAppSecret +
                           " is not five comma-separated whole numbers; it is ignored");
  }
  // Zero is the default of a file without secretId, so it stands for no secret.
  if (secretId == 0) return std::nullopt;
  return platform::AttributionAppSecret{secretId, info1, info2, info3, info4};
}

void AttributionSetting::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  for (auto it = data.begin(); it != data.end(); ++it) {
    bool known = false;
    for (std::string_view field : Fields) known = known || field == it.key();
    if (!known) ctx.FailField(data, it.key(), "unknown field of an AttributionSetting");
  }
  Enviroment = ctx.Enum(data, "environment", platform::AttributionEnvironment::Sandbox);
  logLevel = ctx.Enum(data, "logLevel", platform::AttributionLogLevel::Info);
  secretId = ctx.Get<int64_t>(data, "secretId", 0);
  info1 = ctx.Get<int64_t>(data, "info1", 0);
  info2 = ctx.Get<int64_t>(data, "info2", 0);
  info3 = ctx.Get<int64_t>(data, "info3", 0);
  info4 = ctx.Get<int64_t>(data, "info4", 0);
}

void AttributionSetting::Save(nlohmann::json& data) const {
  // The looked-up name is dereferenced, so each enum value needs an entry in its EnumNames table.
  data["environment"] = std::string(*platform::EnumName(Enviroment));
  data["logLevel"] = std::string(*platform::EnumName(logLevel));
  // The secret is never written back into a file.
}

}  // namespace Tesk::Engine
