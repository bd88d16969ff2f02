#pragma once
// The attribution SDK's settings for one environment (the scene holds one for development and
// one for production):
//
//   {"type": "AttributionSetting", "environment": "Sandbox", "logLevel": "Verbose"}
//
// The app secret (secretId, info1 to info4) may be given in the file, but the shipped files
// leave it out: it is a secret, and comes from the VORLEN_ATTRIBUTION_APP_SECRET environment
// variable ("id,info1,info2,info3,info4"), which wins over the file. See AppSecret().
#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <optional>

#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"
#include "platform/services/AttributionSdk.h"

template <>
struct platform::EnumNames<platform::AttributionEnvironment> {
  static constexpr platform::EnumEntry<platform::AttributionEnvironment> Table[] = {
      {platform::AttributionEnvironment::Sandbox, "Sandbox"},
      {platform::AttributionEnvironment::Production, "Production"}};
};

template <>
struct platform::EnumNames<platform::AttributionLogLevel> {
  static constexpr platform::EnumEntry<platform::AttributionLogLevel> Table[] = {
      {platform::AttributionLogLevel::Verbose, "Verbose"}, {platform::AttributionLogLevel::Debug, "Debug"},
      {platform::AttributionLogLevel::Info, "Info"},       {platform::AttributionLogLevel::Warn, "Warn"},
      {platform::AttributionLogLevel::Error, "Error"},     {platform::AttributionLogLevel::Assert, "Assert"},
      {platform::AttributionLogLevel::Suppress, "Suppress"}};
};

namespace Tesk::Engine {

class AttributionSetting : public platform::Asset {
 public:
  platform::AttributionEnvironment Enviroment = platform::AttributionEnvironment::Sandbox;
  platform::AttributionLogLevel logLevel = platform::AttributionLogLevel::Info;
  int64_t secretId = 0;
  int64_t info1 = 0;
  int64_t info2 = 0;
  int64_t info3 = 0;
  int64_t info4 = 0;

  // The app secret: the environment variable's when it is set and well formed, else the file's
  // when it gives a secret id, else none (the SDK then starts without one). A malformed
  // variable is refused with a warning that does not show its value.
  std::optional<platform::AttributionAppSecret> AppSecret() const;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;
};

// "id,info1,info2,info3,info4" as five whole numbers, or nothing.
std::optional<platform::AttributionAppSecret> ParseAttributionAppSecret(const std::string& text);

}  // namespace Tesk::Engine
