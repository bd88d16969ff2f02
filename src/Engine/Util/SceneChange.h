#pragma once
// Moves the game from the scene this component sits in to its target scene, through a loading
// scene. One transition, step by step on the frame loop:
//
//   ChangeScene()                       only while the loading-completed flag reads true
//     flag := false                     at once, so a second call in the same frame is ignored
//     load the loading scene alone      every other scene goes, this component with it
//     pause 2 s (real time)
//     load the target beside it, make it the active scene
//     wait for the target's ready mark  at most 3 s (real time); see ProgressTargetScene
//     unload the loading scene
//     flag := true                      listeners hear it once, then all are removed
//
// The transition outlives the component that started it: it runs on copies of the flag, the
// target's name and the loading scene's name, and holds the loaded scenes by weak handle, so
// nothing the first unload destroyed is touched again. It takes no cancellation token, and it
// belongs to the scheduler: the task ChangeSceneAsync returns only waits for its end, so a
// caller that keeps that task and goes with the leaving scene stops nothing.
//
// The pause and the time limit count real time, so a pause hold or a time scale of 0 left over
// from the scene that leaves cannot hold the player on the loading screen.
//
// Failures: a target or loading scene that is not registered refuses the change before anything
// is unloaded, with an error line naming it; the flag is left true. A load that fails or a step
// that throws on the way ends the transition there with an error line naming the target, unloads
// nothing further and sets the flag true again (listeners hear it, then all are removed), so a
// later change can start.
#include <string>

#include "Engine/Util/SceneObject.h"
#include "StateChannels/RuntimeVariableBase.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace platform {
class Scene;
}

namespace Tesk::Engine {

class SceneChange : public platform::Component {
 public:
  static constexpr const char* LoadingSceneName = "Loading_Default";
  // Seconds of real time between the loading scene's arrival and the target's load.
  static constexpr float PauseSeconds = 2;
  // Seconds of real time the transition waits at most for the target's ready mark.
  static constexpr float ReadyTimeoutSeconds = 3;

  // Scene data: the shared scene-loading-completed flag (its asset value must start true), the
  // scene to change to and the loading scene ("Loading_Default" when it names none).
  Tools::RuntimeVariableBase<bool>* _isLoadingCompleted = nullptr;
  SceneObject _targetScene;
  SceneObject _loadingScene;

  // Starts the transition and returns at once; does nothing while the flag reads false.
  void ChangeScene();
  // Starts the transition at once; the task returned ends when the transition has ended (in that
  // frame or the next). Dropping or destroying the task leaves the transition running.
  platform::Task<> ChangeSceneAsync();
  // Waits until the first root object of the scene tagged "SceneInitializer" reports its
  // SceneInitializer ready, for at most ReadyTimeoutSeconds of real time. No wait when the scene
  // is not loaded, when no root is tagged, or when the first tagged root has no SceneInitializer
  // (a later tagged root is not looked at). A mark destroyed during the wait ends it.
  static platform::Task<> ProgressTargetScene(platform::Scene* targetScene);

  // The loading scene this component's transition goes through.
  std::string LoadingScene() const;
};

}  // namespace Tesk::Engine
