#pragma once
// Registers the property injectors and the debug marker with an asset type registry, under
// their class names, with their creation-menu data:
//
//   DebugStrategy                "Debug", order 100, "New Debug.asset"
//   <Kind><Property>Injector     "Properties/<component kind>/<property>",
//                                "New <component kind>.<property> Injector.asset"
//
// Call it at start-up before the first asset loads; calling it again does nothing.
#include "platform/assets/AssetTypeRegistry.h"

namespace Tesk::Tools {

void RegisterPropertyInjectorAssets(platform::AssetTypeRegistry& types = platform::AssetTypeRegistry::Global());

}  // namespace Tesk::Tools
