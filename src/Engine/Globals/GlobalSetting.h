#pragma once
// The one switch between the development and the production configuration of the services:
// the analytics environment name, and which settings asset the attribution and ad-mediation
// managers use.
//
//   {"type": "GlobalSetting"}                   follows the build (the shipped setting)
//   {"type": "GlobalSetting", "isDev": true}    development whatever the build
//
// The rule: a Release build (the one `make run` starts) runs production; debug and test builds
// run development. A setting file may still say otherwise. Without a setting (its file missing
// or unreadable, which the scene reports as an error) the services run development: a broken
// setting never sends a test session's events to production.
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/assets/Asset.h"

namespace Tesk::Engine::Globals {

class GlobalSetting : public platform::Asset {
 public:
  static constexpr const char* Development = "development";
  static constexpr const char* Production = "production";

  // Whether this build runs development when its setting does not say: false in Release builds.
  static bool BuildIsDev();

  bool IsDev() const { return _isDev; }
  void SetIsDev(bool isDev) { _isDev = isDev; }
  // "development" when IsDev, otherwise "production".
  std::string Environment() const { return _isDev ? Development : Production; }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

 private:
  bool _isDev = BuildIsDev();
};

// Whether the services run development: what the setting says, and development without one.
inline bool IsDev(const GlobalSetting* setting) { return setting == nullptr || setting->IsDev(); }
// "development" or "production", as IsDev decides.
inline std::string Environment(const GlobalSetting* setting) {
  return IsDev(setting) ? GlobalSetting::Development : GlobalSetting::Production;
}

}  // namespace Tesk::Engine::Globals
