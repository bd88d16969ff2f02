#pragma once
// The one switch between the development and the production configuration of the services:
// the analytics environment name, and which settings asset the attribution and ad-mediation
// managers use.
//
//   {"type": "GlobalSetting", "isDev": true}
#include <nlohmann/json_fwd.hpp>

#include <string>

#include "platform/assets/Asset.h"

namespace Tesk::Engine::Globals {

class GlobalSetting : public platform::Asset {
 public:
  static constexpr const char* Development = "development";
  static constexpr const char* Production = "production";

  bool IsDev() const { return _isDev; }
  void SetIsDev(bool isDev) { _isDev = isDev; }
  // "development" when IsDev, otherwise "production".
  std::string Environment() const { return _isDev ? Development : Production; }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

 private:
  bool _isDev = false;
};

// Whether the setting asks for development; a scene without a setting runs as production.
inline bool IsDev(const GlobalSetting* setting) { return setting != nullptr && setting->IsDev(); }

}  // namespace Tesk::Engine::Globals
