#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"

namespace vorlen::scenes {

void RegisterScenes() {}

std::string FirstSceneName() { return "Splash"; }

}  // namespace vorlen::scenes
