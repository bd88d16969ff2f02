/*
 * Makes the tooltip channel known to the asset registry under its class name, along with its menu
 * path and default file name.
 */
#include "Meta/Mastery/MasteryAssets.h"

#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"

namespace Vorlen::Lobby {

void RegisterMasteryAssets(platform::AssetTypeRegistry& types) {
  types.Register<RuntimeVariableMasteryTooltipData>(
      "RuntimeVariableMasteryTooltipData",
      {"Tesk/Vorlen/CustomSO/Variable/MasteryTooltipData", 0, "New MasteryTooltipData Runtime Variable.asset"});
}

}  // namespace Vorlen::Lobby
