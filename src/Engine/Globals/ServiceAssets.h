#pragma once
// Registers the settings assets of the platform services under their class names:
// GlobalSetting, AttributionSetting, AttributionEventTokenTable and AdMediationSetting. Call it
// once at start-up beside the other layers' registrations; calling it again does nothing.
#include "platform/assets/AssetTypeRegistry.h"

namespace Tesk::Engine::Globals {

void RegisterServiceAssets(platform::AssetTypeRegistry& types = platform::AssetTypeRegistry::Global());

}  // namespace Tesk::Engine::Globals
