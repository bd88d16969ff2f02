/*
 * Formats the failure line for FindSceneAsset's catch block, outside the template so that its
 * header needs no logging include.
 */
#include "scenes/SceneAsset.h"

#include <string>

#include "platform/util/Log.h"

namespace vorlen::scenes {

void LogMissingSceneAsset(const char* scene, const char* id, const std::exception& error) {
  platform::Log::Error(std::string(scene) + ": " + id + " could not be loaded: " + error.what());
}

}  // namespace vorlen::scenes
