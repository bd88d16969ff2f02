#pragma once
// Registers the asset classes of the app layer with an asset type registry, under their class
// names: GameEventPopupState and GameEventCollectData. Call it once at start-up, beside the
// state channels' registration; calling it again does nothing.
#include "platform/assets/AssetTypeRegistry.h"

namespace Tesk::Engine {

void RegisterEngineAssets(platform::AssetTypeRegistry& types = platform::AssetTypeRegistry::Global());

}  // namespace Tesk::Engine
