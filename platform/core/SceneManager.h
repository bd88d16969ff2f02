#pragma once
// Scenes are built by code: a builder function per scene name, registered with a build index.
// Loads and unloads requested during a frame happen at the start of the next one; awaiting the
// returned operation resumes once it is done.
//
// A name that was never registered, or a builder that throws, fails the operation with an error
// line naming the scene; a half-built scene is unloaded again.
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Waits.h"

namespace platform {

class Scene;

enum class LoadSceneMode { Single, Additive };

using SceneBuilder = std::function<void(Scene&)>;

class AsyncOperation {
 public:
  struct State {
    bool Done = false;
    bool Failed = false;
    std::string SceneName;
  };
  AsyncOperation() : _state(std::make_shared<State>()) {}
  bool IsDone() const { return _state->Done; }
  bool Failed() const { return _state->Failed; }
  const std::shared_ptr<State>& GetState() const { return _state; }

  WaitAwaiter operator co_await() const {
    auto state = _state;
    return WaitUntil([state] { return state->Done; });
  }

 private:
  std::shared_ptr<State> _state;
};

class SceneManager {
 public:
  // The build index is the order of registration.
  static void Register(std::string name, SceneBuilder builder);
  static bool IsRegistered(const std::string& name);
  static int BuildIndexOf(const std::string& name);
  static void ClearRegistry();

  static AsyncOperation LoadSceneAsync(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);
  static AsyncOperation UnloadSceneAsync(const std::string& name);
  // Loads at once, for start-up and tests. Returns the scene, or null on failure.
  static Scene* LoadScene(const std::string& name, LoadSceneMode mode = LoadSceneMode::Single);

  static Scene* GetActiveScene();
  static bool SetActiveScene(Scene* scene);
  static Scene* GetSceneByName(const std::string& name);
  static int SceneCount();
  static Scene* GetSceneAt(int index);

  // Called by the frame loop at the start of each frame.
  static void ProcessPending();
  static void ResetPending();
};

}  // namespace platform
