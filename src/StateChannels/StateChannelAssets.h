#pragma once
// Registers every asset class of the shared-state channels with an asset type registry, under
// its class name, with its creation-menu data (menu path, order, default file name): the names
// a data file may give as its "type". Call it once at start-up, before the first asset loads;
// calling it again does nothing.
//
//   GameEvent, GameEventBool ... GameEventSprite           "Game Events/..."
//   VariableBool ... VariableColor32                       "Variables/..."
//   RuntimeVariableBool ... RuntimeVariableColor32         "Variables/Runtime/...", "Variables/Advanced/Runtime/..."
//   StoredVariableInt, StoredVariableFloat, StoredVariableString   "Variables/Advanced/Stored/..."
#include "platform/assets/AssetTypeRegistry.h"

namespace Tesk::Tools {

void RegisterStateChannelAssets(platform::AssetTypeRegistry& types = platform::AssetTypeRegistry::Global());

}  // namespace Tesk::Tools
