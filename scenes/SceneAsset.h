#pragma once
// Looking up the assets a scene builder wires in.
#include <exception>

#include "platform/assets/AssetDatabase.h"

namespace vorlen::scenes {

// The error line naming the scene, the asset and why it could not be loaded.
void LogMissingSceneAsset(const char* scene, const char* id, const std::exception& error);

// An asset of `scene`, or null with an error line naming both when its file is missing or bad:
// the part that needs it then goes without, rather than the scene failing to open.
template <class T>
T* FindSceneAsset(const char* scene, const char* id) {
  try {
    return platform::AssetDatabase::Instance().Load<T>(id);
  } catch (const std::exception& e) {
    LogMissingSceneAsset(scene, id, e);
    return nullptr;
  }
}

}  // namespace vorlen::scenes
