#include "Engine/Util/SceneChange.h"

#include <exception>
#include <memory>
#include <stdexcept>
#include <utility>

#include "Engine/Util/SceneInitializer.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

namespace Tesk::Engine {

namespace {

using Flag = Tools::RuntimeVariableBase<bool>;

// What a transition needs, copied out of the component before its scene goes.
struct TransitionPlan {
  // Not owned. It is written after the component is gone, so it must outlive the whole transition.
  Flag* LoadingCompleted = nullptr;
  std::string Target;
  std::string Loading;
};

// A step that could not be done; the message completes "Scene change to 'X' failed: ".
class TransitionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

platform::Task<> RunSteps(TransitionPlan plan) {
  plan.LoadingCompleted->SetValue(false);

  platform::AsyncOperation loadingLoad =
      platform::SceneManager::LoadSceneAsync(plan.Loading, platform::LoadSceneMode::Single);
  co_await loadingLoad;
  if (loadingLoad.Failed()) throw TransitionError("the loading scene '" + plan.Loading + "' could not be loaded");
  // From here on the component that started the transition is gone with its scene.
  platform::Handle<platform::Scene> loadingScene(platform::SceneManager::GetSceneByName(plan.Loading));

  co_await platform::Delay(SceneChange::PauseSeconds, platform::TimeKind::Realtime);

  platform::AsyncOperation targetLoad =
      platform::SceneManager::LoadSceneAsync(plan.Target, platform::LoadSceneMode::Additive);
  co_await targetLoad;
  if (targetLoad.Failed()) throw TransitionError("the scene could not be loaded");
  platform::Scene* target = platform::SceneManager::GetSceneByName(plan.Target);
  if (!platform::SceneManager::SetActiveScene(target)) throw TransitionError("the scene is not loaded");

  platform::Task<> ready = SceneChange::ProgressTargetScene(target);
  co_await ready;

  // The handle reads empty when the loading scene has already gone, and then there is nothing to
  // unload.
  if (loadingScene) {
    platform::AsyncOperation unload = platform::SceneManager::UnloadSceneAsync(loadingScene->Name());
    co_await unload;
    if (unload.Failed()) throw TransitionError("the loading scene '" + plan.Loading + "' could not be unloaded");
  }

  // Set before the listeners are removed; in the other order nobody would hear that the transition
  // ended.
  plan.LoadingCompleted->SetValue(true);
  plan.LoadingCompleted->RemoveAllListener();
}

// After a failure: the flag reads true again, so a later change can start, and whoever waited
// for the end of the transition hears it once more before every listener is removed.
void ReleaseFlag(Flag& flag, const std::string& target) {
  try {
    if (!flag.Value()) flag.SetValue(true);
  } catch (const std::exception& e) {
    // A throwing listener must not leave the flag false, because ChangeScene would then ignore
    // every later call.
    flag.SetBaseValue(true);
    platform::Log::Error("Scene change to '" + target + "': a listener of the loading flag failed: " + e.what());
  } catch (...) {
    flag.SetBaseValue(true);
    platform::Log::Error("Scene change to '" + target + "': a listener of the loading flag failed");
  }
  flag.RemoveAllListener();
}

// Marks the transition ended however its frame goes: at its end, after a refusal or a failure,
// or destroyed at shutdown.
class EndMark {
 public:
  explicit EndMark(std::shared_ptr<bool> ended) : _ended(std::move(ended)) {}
  EndMark(const EndMark&) = delete;
  EndMark& operator=(const EndMark&) = delete;
  ~EndMark() {
    if (_ended) *_ended = true;
  }

 private:
  std::shared_ptr<bool> _ended;
};

platform::Task<> RunTransition(TransitionPlan plan, std::shared_ptr<bool> ended) {
  const EndMark mark(std::move(ended));
  if (plan.LoadingCompleted == nullptr) {
    platform::Log::Error("Scene change to '" + plan.Target + "' refused: no loading flag is set");
    co_return;
  }
  for (const std::string* name : {&plan.Target, &plan.Loading}) {
    if (!platform::SceneManager::IsRegistered(*name)) {
      platform::Log::Error("Scene change to '" + plan.Target + "' refused: no scene named '" + *name +
                           "' is registered");
      co_return;
    }
  }

  std::string failure;
  try {
    platform::Task<> steps = RunSteps(plan);
    co_await steps;
  } catch (const std::exception& e) {
    failure = e.what();
  } catch (...) {
    failure = "a step failed";
  }
  if (failure.empty()) co_return;
  platform::Log::Error("Scene change to '" + plan.Target + "' failed: " + failure);
  ReleaseFlag(*plan.LoadingCompleted, plan.Target);
}

// The task handed to whoever awaits a transition: it only waits for the transition's end.
platform::Task<> WaitForEnd(std::shared_ptr<bool> ended) {
  auto isEnded = [ended] { return *ended; };
  co_await platform::WaitUntil(isEnded);
}

}  // namespace

std::string SceneChange::LoadingScene() const {
  const std::string& name = _loadingScene.SceneName();
  return name.empty() ? std::string(LoadingSceneName) : name;
}

void SceneChange::ChangeScene() {
  if (_isLoadingCompleted != nullptr && !_isLoadingCompleted->Value()) return;
  const TransitionPlan plan{_isLoadingCompleted, _targetScene.SceneName(), LoadingScene()};
  platform::Forget(RunTransition(plan, nullptr));
}

platform::Task<> SceneChange::ChangeSceneAsync() {
  // The transition belongs to the scheduler, not to the task returned: the caller usually goes
  // with the leaving scene, and its task with it, while the transition must run to its end.
  const TransitionPlan plan{_isLoadingCompleted, _targetScene.SceneName(), LoadingScene()};
  auto ended = std::make_shared<bool>(false);
  platform::Forget(RunTransition(plan, ended));
  return WaitForEnd(std::move(ended));
}

platform::Task<> SceneChange::ProgressTargetScene(platform::Scene* targetScene) {
  if (targetScene == nullptr || !targetScene->IsLoaded()) co_return;
  platform::Handle<SceneInitializer> mark;
  for (size_t i = 0; i < targetScene->RootCount(); ++i) {
    platform::Node* root = targetScene->GetRoot(i);
    if (!root->CompareTag(SceneInitializer::Tag)) continue;
    mark = root->GetComponent<SceneInitializer>();
    break;
  }
  if (!mark) co_return;
  // The handle is captured by value and tested again at each poll, so a mark destroyed in the
  // meantime is never dereferenced.
  auto ready = [mark] { return !mark || mark->IsInitialized(); };
  platform::WaitOptions options;
  options.Timeout = ReadyTimeoutSeconds;
  options.TimeoutClock = platform::TimeKind::Realtime;
  co_await platform::WaitUntil(ready, options);
}

}  // namespace Tesk::Engine
