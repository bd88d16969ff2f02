#pragma once
// Registers the data asset classes and record kinds of a run's gameplay (items and their
// abilities, game and player data, localisation, sprites, and the game's typed event and variable
// assets) under the names their files give as "type". Call it once at start-up, after the
// shared-state channels are registered and before the first asset loads; calling it again does
// nothing. The layer is a static library, so nothing here registers itself.
#include "platform/assets/AssetTypeRegistry.h"

namespace Vorlen {

void RegisterRunAssets(platform::AssetTypeRegistry& types = platform::AssetTypeRegistry::Global());

}  // namespace Vorlen
