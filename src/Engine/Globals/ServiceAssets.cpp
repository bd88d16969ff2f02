/*
 * Binds the four settings classes to the string names and paths the asset registry knows them by.
 * Each entry spells its class name three times: as the registered name, as the last segment of the
 * path and as the final string, so a rename has to touch all three.
 */
#include "Engine/Globals/ServiceAssets.h"

#include "Engine/AdMediation/AdMediationSetting.h"
#include "Engine/Attribution/AttributionEventTokenTable.h"
#include "Engine/Attribution/AttributionSetting.h"
#include "Engine/Globals/GlobalSetting.h"

namespace Tesk::Engine::Globals {

void RegisterServiceAssets(platform::AssetTypeRegistry& types) {
  types.Register<GlobalSetting>("GlobalSetting", {"Tesk/Global/GlobalSetting", 0, "GlobalSetting"});
  types.Register<AttributionSetting>("AttributionSetting", {"Tesk/Global/AttributionSetting", 0, "AttributionSetting"});
  types.Register<AttributionEventTokenTable>("AttributionEventTokenTable",
                                             {"Tesk/Global/AttributionEventTokenTable", 0, "AttributionEventTokenTable"});
  types.Register<AdMediationSetting>("AdMediationSetting", {"Tesk/Global/AdMediationSetting", 0, "AdMediationSetting"});
}

}  // namespace Tesk::Engine::Globals
