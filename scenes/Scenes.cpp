#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/SplashScene.h"

namespace vorlen::scenes {

void RegisterScenes() {
  RegisterSplashScene();
  RegisterLoadingScene();
  RegisterLobbyScene();
}

std::string FirstSceneName() { return SplashSceneName; }

}  // namespace vorlen::scenes
