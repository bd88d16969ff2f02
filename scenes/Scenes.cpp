/*
 * Hands the scene builders to the scene manager, so it has to run before a scene is opened by
 * name.
 */
#include "scenes/Scenes.h"

#include "platform/core/SceneManager.h"
#include "scenes/LoadingScene.h"
#include "scenes/LobbyScene.h"
#include "scenes/MainGameScene.h"
#include "scenes/SplashScene.h"
#include "scenes/TutorialScene.h"

namespace vorlen::scenes {

void RegisterScenes() {
  RegisterSplashScene();
  RegisterLoadingScene();
  RegisterLobbyScene();
  RegisterMainGameScene();
  RegisterTutorialScene();
}

// SplashScene.h's constant is also the name RegisterSplashScene registers, so the two cannot drift
// apart.
std::string FirstSceneName() { return SplashSceneName; }

}  // namespace vorlen::scenes
