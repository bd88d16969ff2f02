#pragma once
// Registers the mastery screens' asset classes under their class names (the "type" of their
// files).
#include "platform/assets/AssetTypeRegistry.h"

namespace Vorlen::Lobby {

void RegisterMasteryAssets(platform::AssetTypeRegistry& types);

}  // namespace Vorlen::Lobby
