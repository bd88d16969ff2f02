#pragma once
// Registers the game's own typed event, list and variable assets under their class names (the
// "type" of their files in assets/Channels).
#include "platform/assets/AssetTypeRegistry.h"

namespace Vorlen::GameAssets {

void RegisterGameAssetChannels(platform::AssetTypeRegistry& types);

}  // namespace Vorlen::GameAssets
