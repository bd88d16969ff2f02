/*
 * Loads and saves the development switch, with the build type as its default.
 */
#include "Engine/Globals/GlobalSetting.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"

namespace Tesk::Engine::Globals {

bool GlobalSetting::BuildIsDev() {
#ifdef VORLEN_PRODUCTION_SERVICES
  return false;
#else
  return true;
#endif
}

void GlobalSetting::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  // A misspelt key such as "isdev" is reported instead of silently falling back to the default.
  for (auto it = data.begin(); it != data.end(); ++it)
    if (it.key() != "type" && it.key() != "isDev") ctx.FailField(data, it.key(), "unknown field of a GlobalSetting");
  _isDev = ctx.Bool(data, "isDev", BuildIsDev());
}

// Writes the resolved flag, so a saved file no longer follows the build.
void GlobalSetting::Save(nlohmann::json& data) const { data["isDev"] = _isDev; }

}  // namespace Tesk::Engine::Globals
