#pragma once
// Registers the lobby's own asset classes under their class names (the "type" of their files):
// the selected-stage variable and the lobby-tutorial request channel.
#include "platform/assets/AssetTypeRegistry.h"

namespace Vorlen::Lobby {

void RegisterLobbyAssets(platform::AssetTypeRegistry& types);

}  // namespace Vorlen::Lobby
