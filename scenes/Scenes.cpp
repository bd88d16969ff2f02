#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/LoadingScene.h"

namespace vorlen::scenes {

void RegisterScenes() { RegisterLoadingScene(); }

std::string FirstSceneName() { return "Splash"; }

}  // namespace vorlen::scenes
