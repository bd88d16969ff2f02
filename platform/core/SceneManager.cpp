/*
 * Keeps a registry of scene builders and a queue of load and unload requests, and carries both out
 * on the World. The async calls only queue a request and hand back an operation that shares its
 * state; ProcessPending later does the work and fills in that state. LoadScene skips the queue and
 * goes straight to DoLoad, which both paths share.
 */
#include "platform/core/SceneManager.h"

#include <exception>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

struct Entry {
  std::string Name;
  SceneBuilder Builder;
};

struct Request {
  enum class Kind { Load, Unload } What;
  std::string Name;
  LoadSceneMode Mode;
  std::shared_ptr<AsyncOperation::State> State;
};

std::vector<Entry>& Registry() {
  static std::vector<Entry> registry;
  return registry;
}

std::vector<Request>& Pending() {
  static std::vector<Request> pending;
  return pending;
}

const Entry* FindEntry(const std::string& name) {
  for (auto& e : Registry())
    if (e.Name == name) return &e;
  return nullptr;
}

Scene* DoLoad(const std::string& name, LoadSceneMode mode) {
  // Looked up before anything is unloaded, so an unknown name leaves the current scenes in place
  // even in Single mode.
  const Entry* entry = FindEntry(name);
  if (entry == nullptr) {
    Log::Error("Scene '" + name + "' couldn't be loaded: no scene of that name is registered");
    return nullptr;
  }
  World& world = World::Get();
  if (mode == LoadSceneMode::Single) {
    while (world.SceneCount() > 0) world.UnloadScene(world.SceneAt(world.SceneCount() - 1));
  }
  Scene* scene = world.CreateScene(name, SceneManager::BuildIndexOf(name));
  if (mode == LoadSceneMode::Single) world.SetActiveScene(scene);
  // Saved so that a load started inside another scene's builder gives the building scene back
  // afterwards, whether this builder returns or throws.
  Scene* previous = world.BuildingScene();
  world.SetBuildingScene(scene);
  bool ok = true;
  {
    ActivationBatch batch;
    try {
      entry->Builder(*scene);
    } catch (const std::exception& e) {
      Log::Error("Scene '" + name + "' failed to build: " + e.what());
      ok = false;
    } catch (...) {
      Log::Error("Scene '" + name + "' failed to build");
      ok = false;
    }
    world.SetBuildingScene(previous);
  }
  // In Single mode the earlier scenes are already gone at this point, so a failed build doesn't
  // bring them back.
  if (!ok) {
    world.UnloadScene(scene);
    return nullptr;
  }
  return scene;
}

}  // namespace

// Registering a known name swaps the builder but keeps its place, so its build index stays the
// same.
void SceneManager::Register(std::string name, SceneBuilder builder) {
  for (auto& e : Registry()) {
    if (e.Name == name) {
      e.Builder = std::move(builder);
      return;
    }
  }
  Registry().push_back({std::move(name), std::move(builder)});
}

bool SceneManager::IsRegistered(const std::string& name) { return FindEntry(name) != nullptr; }

int SceneManager::BuildIndexOf(const std::string& name) {
  auto& r = Registry();
  for (size_t i = 0; i < r.size(); ++i)
    if (r[i].Name == name) return static_cast<int>(i);
  return -1;
}

void SceneManager::ClearRegistry() { Registry().clear(); }

AsyncOperation SceneManager::LoadSceneAsync(const std::string& name, LoadSceneMode mode) {
  AsyncOperation op;
  op.GetState()->SceneName = name;
  Pending().push_back({Request::Kind::Load, name, mode, op.GetState()});
  return op;
}

AsyncOperation SceneManager::UnloadSceneAsync(const std::string& name) {
  AsyncOperation op;
  op.GetState()->SceneName = name;
  // The mode is only a filler here; ProcessPending reads it for loads alone.
  Pending().push_back({Request::Kind::Unload, name, LoadSceneMode::Additive, op.GetState()});
  return op;
}

Scene* SceneManager::LoadScene(const std::string& name, LoadSceneMode mode) { return DoLoad(name, mode); }

void SceneManager::ProcessPending() {
  if (Pending().empty()) return;
  // Requests made while these run wait for the next frame.
  std::vector<Request> batch;
  batch.swap(Pending());
  for (auto& r : batch) {
    if (r.What == Request::Kind::Load) {
      r.State->Failed = DoLoad(r.Name, r.Mode) == nullptr;
    } else {
      Scene* scene = World::Get().FindScene(r.Name);
      if (scene == nullptr) {
        Log::Error("Scene '" + r.Name + "' couldn't be unloaded: it is not loaded");
        r.State->Failed = true;
      } else {
        World::Get().UnloadScene(scene);
      }
    }
    // Set after the outcome, and on failure too, so a waiter is released either way and finds
    // Failed already final.
    r.State->Done = true;
  }
}

// Dropped requests don't get Done set, so code that still holds one of their operations sees it as
// unfinished.
void SceneManager::ResetPending() { Pending().clear(); }

Scene* SceneManager::GetActiveScene() { return World::Get().ActiveScene(); }

bool SceneManager::SetActiveScene(Scene* scene) {
  if (scene == nullptr || !scene->IsLoaded()) return false;
  World::Get().SetActiveScene(scene);
  return true;
}

Scene* SceneManager::GetSceneByName(const std::string& name) { return World::Get().FindScene(name); }
int SceneManager::SceneCount() { return static_cast<int>(World::Get().SceneCount()); }
Scene* SceneManager::GetSceneAt(int index) { return World::Get().SceneAt(static_cast<size_t>(index)); }

}  // namespace platform
