#pragma once
// Registers the collection kinds (TypedCollections.h) and VariableMinMaxFloat with an asset
// type registry, under their class names and with their creation-menu data, so a data file
// can declare {"type": "CollectionInt", "value": [1, 2]}. Call it at start-up beside
// RegisterStateChannelAssets, before the first asset loads; calling it again does nothing.
//
//   CollectionBool ... CollectionColor32   "Collections/...", "Collections/Advanced/..."
//   VariableMinMaxFloat                    "Variables/Advanced/Extentions/MinMaxFloat"
#include "platform/assets/AssetTypeRegistry.h"

namespace Tesk::Tools {

void RegisterCollectionAssets(platform::AssetTypeRegistry& types = platform::AssetTypeRegistry::Global());

}  // namespace Tesk::Tools
