/*
 * Drives components through wake, start, per-frame calls and destruction. Attaching, ending a
 * batch and changing activity lead to RefreshComponent, which compares the state a component
 * should be in with the calls it has had and makes the missing ones. Enabled components queue for
 * RunStarts, which puts them on the update lists. Destruction goes through TearDown, which makes
 * the last callbacks and unregisters before the owner is freed. Lists are walked by index and
 * slots are nulled, because callbacks may add or remove entries during a walk; Compact closes the
 * gaps later.
 */
#include "platform/core/World.h"

#include <exception>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Scheduler.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// A callback that throws is logged and the frame goes on, as a player would want.
template <class F>
void Guarded(const char* what, F&& fn) {
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string(what) + " threw: " + e.what());
  } catch (...) {
    Log::Error(std::string(what) + " threw");
  }
}

// Lists a parent before its children; OnHierarchyActivityChanged relies on this order.
void CollectNodes(Node* node, std::vector<Node*>& out) {
  out.push_back(node);
  for (size_t i = 0; i < node->ChildCount(); ++i) CollectNodes(node->GetChild(i), out);
}

// Takes the source out before cancelling it, so a token asked for by a cancellation callback
// comes from a fresh source instead of the one being cancelled.
void CancelAndDrop(std::unique_ptr<CancellationSource>& source) {
  if (!source) return;
  auto taken = std::move(source);
  taken->Cancel();
}

void CollectComponents(const std::vector<Node*>& nodes, std::vector<Component*>& out) {
  for (Node* n : nodes)
    for (size_t i = 0; i < n->ComponentCount(); ++i) out.push_back(n->GetComponentAt(i));
}

}  // namespace

ActivationBatch::ActivationBatch() { World::Get().BeginBatch(); }
ActivationBatch::~ActivationBatch() { World::Get().EndBatch(); }

World& World::Get() {
  static World world;
  return world;
}

Scene* World::CreateScene(std::string name, int buildIndex) {
  _scenes.push_back(std::unique_ptr<Scene>(new Scene(std::move(name), buildIndex)));
  Scene* scene = _scenes.back().get();
  // Only the first scene becomes active by itself; later ones leave the active scene as it is.
  if (_activeScene == nullptr) _activeScene = scene;
  return scene;
}

Scene* World::KeptAliveScene() {
  if (!_keptAlive) _keptAlive = std::unique_ptr<Scene>(new Scene("DontDestroyOnLoad", -1));
  return _keptAlive.get();
}

size_t World::SceneCount() const { return _scenes.size(); }
Scene* World::SceneAt(size_t index) const { return index < _scenes.size() ? _scenes[index].get() : nullptr; }

Scene* World::FindScene(const std::string& name) const {
  for (auto& s : _scenes)
    if (s->Name() == name) return s.get();
  return nullptr;
}

// A scene being built wins over the active one. With neither, an "Untitled" scene is created, and
// since no scene is active at that point CreateScene makes it the active one.
Scene* World::CreationScene() {
  if (_buildingScene != nullptr) return _buildingScene;
  if (_activeScene == nullptr) CreateScene("Untitled", -1);
  return _activeScene;
}

void World::KeepAlive(Node* root) {
  Scene* kept = KeptAliveScene();
  if (root->_scene == kept) return;
  // Ownership of the node passes through this local on its way to the kept scene's roots. A null
  // result means there was nothing to take over, and the node stays as it was.
  auto owned = root->DetachFromParent();
  if (!owned) return;
  root->SetSceneRecursive(kept);
  kept->_roots.push_back(std::move(owned));
}

void World::OnComponentAttached(Component* c) {
  // The component remembers its slot, so Unregister can clear it without a search.
  c->_registryIndex = static_cast<int>(_registry.size());
  _registry.push_back(c);
  ++_liveComponents;
  if (!c->_node->_activeInHierarchy) return;  // wakes when the node is first activated
  if (_batchDepth > 0) {
    _pendingWake.emplace_back(c);
    return;
  }
  RefreshComponent(c);
}

void World::EndBatch() {
  // Only the outermost batch wakes anything: with two batches open, the inner end takes the depth
  // from 2 to 1 and returns.
  if (--_batchDepth > 0) return;
  // Components added by the callbacks below join the walk (it reads the size each time).
  for (size_t i = 0; i < _pendingWake.size(); ++i) {
    // The pointer is copied out before the call, because a callback may grow the vector and move
    // its elements. The handle gives null if the component has gone since it was queued.
    Component* c = _pendingWake[i].Get();
    if (c != nullptr) RefreshComponent(c);
  }
  _pendingWake.clear();
}

// Brings a component's callbacks in line with its present state. It may be called at any time:
// when nothing has changed, neither branch below runs. Awake happens once, on the first refresh
// with the node active, even if the component itself is disabled.
void World::RefreshComponent(Component* c) {
  if (c->_destroyed) return;
  Node& node = *c->_node;
  if (!c->_awoken) {
    if (!node._activeInHierarchy) return;
    if (_batchDepth > 0) {
      _pendingWake.emplace_back(c);
      return;
    }
    // Set before the call, so a refresh made from inside Awake does not run Awake again.
    c->_awoken = true;
    Guarded("Awake", [&] { c->Awake(); });
  }
  // Worked out after Awake, so a component that disables itself there gets no OnEnable.
  bool want = c->_enabled && node._activeInHierarchy && !c->_destroyPending;
  if (want && !c->_enableCalled) {
    c->_enableCalled = true;
    // A source that is already cancelled would hand OnEnable a token that is cancelled from the
    // start.
    if (c->_disableSource && c->_disableSource->IsCancellationRequested()) c->_disableSource.reset();
    Guarded("OnEnable", [&] { c->OnEnable(); });
    if (!c->_started && !c->_startQueued) {
      c->_startQueued = true;
      _pendingStart.push_back(c);
    }
  } else if (!want && c->_enableCalled) {
    Disable(c);
  }
}

void World::Disable(Component* c) {
  // Cleared before the callback, so a refresh from inside OnDisable does not call OnDisable a
  // second time.
  c->_enableCalled = false;
  Guarded("OnDisable", [&] { c->OnDisable(); });
  CancelAndDrop(c->_disableSource);
}

void World::OnHierarchyActivityChanged(Node* node) {
  // Recompute the flags of the subtree, remembering which nodes left the hierarchy.
  std::vector<Node*> nodes;
  CollectNodes(node, nodes);
  std::vector<Node*> deactivated;
  for (Node* n : nodes) {
    // The parent's flag is already up to date, because it comes earlier in the list. Switching off
    // a root therefore reaches its grandchildren in this one pass.
    bool parentActive = n->_parent == nullptr || n->_parent->_activeInHierarchy;
    bool now = parentActive && n->_activeSelf;
    if (n->_activeInHierarchy && !now) deactivated.push_back(n);
    n->_activeInHierarchy = now;
  }
  // Walk a snapshot; each component re-reads its state, so nested changes stay consistent.
  std::vector<Handle<Component>> components;
  for (Node* n : nodes)
    for (auto& c : n->_components) components.emplace_back(c.get());
  for (auto& h : components)
    if (Component* c = h.Get()) RefreshComponent(c);
  // Checked again, since a callback above may have switched the node back on; its token then stays
  // uncancelled.
  for (Node* n : deactivated)
    if (!n->_activeInHierarchy) CancelAndDrop(n->_deactivateSource);
}

void World::QueueDestroy(Object* object) {
  if (auto* node = dynamic_cast<Node*>(object)) {
    // The pending flag keeps an object from being queued twice, however often it is destroyed in
    // one frame.
    if (node->_destroyPending) return;
    node->_destroyPending = true;
  } else if (auto* c = dynamic_cast<Component*>(object)) {
    if (c->_destroyPending || c->_destroyed) return;
    c->_destroyPending = true;
  } else {
    return;
  }
  _destroyQueue.emplace_back(object);
}

void World::RunStarts() {
  // The size is read on each pass, so a component enabled by another's Start gets its own Start in
  // this same run.
  for (size_t i = 0; i < _pendingStart.size(); ++i) {
    Component* c = _pendingStart[i];
    if (c == nullptr) continue;
    // Cleared even when Start is skipped. A component disabled before its Start is then queued
    // again by its next OnEnable, because _started is still false.
    c->_startQueued = false;
    if (c->_destroyed || !c->_enableCalled || c->_started) continue;  // Start waits for OnEnable
    c->_started = true;
    Guarded("Start", [&] { c->Start(); });
    if (c->_updateIndex < 0 && !c->_destroyed) {
      c->_updateIndex = static_cast<int>(_updateList.size());
      _updateList.push_back(c);
      c->_lateUpdateIndex = static_cast<int>(_lateUpdateList.size());
      _lateUpdateList.push_back(c);
    }
  }
  _pendingStart.clear();
}

template <class Call>
void World::RunPhase(std::vector<Component*>& list, int Component::*index, const char* what, Call call) {
  const size_t count = list.size();  // components started during the phase wait for the next frame
  // Drops a flag left over from a call made outside this phase, which would otherwise take the
  // first component off the list.
  _emptyFrameCallback = false;
  for (size_t i = 0; i < count; ++i) {
    Component* c = list[i];
    if (c == nullptr || !c->_enableCalled) continue;
    Guarded(what, [&] { call(c); });
    // Only the empty base version raises the flag, so c did nothing and is still alive.
    if (_emptyFrameCallback) {
      _emptyFrameCallback = false;
      // The slot is emptied rather than erased, so the indexes stored in later components stay
      // right until Compact.
      list[i] = nullptr;
      c->*index = -1;
      _registryDirty = true;
    }
  }
}

void World::RunUpdate() {
  RunStarts();
  RunPhase(_updateList, &Component::_updateIndex, "Update", [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  RunPhase(_lateUpdateList, &Component::_lateUpdateIndex, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::BroadcastFocus(bool focused) {
  for (size_t i = 0; i < _registry.size(); ++i) {
    Component* c = _registry[i];
    if (c != nullptr && c->_enableCalled) Guarded("OnApplicationFocus", [&] { c->OnApplicationFocus(focused); });
  }
}

void World::BroadcastPause(bool paused) {
  for (size_t i = 0; i < _registry.size(); ++i) {
    Component* c = _registry[i];
    if (c != nullptr && c->_enableCalled) Guarded("OnApplicationPause", [&] { c->OnApplicationPause(paused); });
  }
}

void World::Unregister(Component* c) {
  // The slot must still hold this component, so that the live count goes down only once for each
  // one.
  if (c->_registryIndex >= 0 && c->_registryIndex < static_cast<int>(_registry.size()) &&
      _registry[c->_registryIndex] == c) {
    _registry[c->_registryIndex] = nullptr;
    --_liveComponents;
  }
  c->_registryIndex = -1;
  if (c->_updateIndex >= 0) {
    _updateList[c->_updateIndex] = nullptr;
    c->_updateIndex = -1;
  }
  if (c->_lateUpdateIndex >= 0) {
    _lateUpdateList[c->_lateUpdateIndex] = nullptr;
    c->_lateUpdateIndex = -1;
  }
  if (c->_startQueued) {
    // _pendingStart has no stored index, so it is searched. The entry is nulled, not erased,
    // because RunStarts may be walking the list.
    for (auto& p : _pendingStart)
      if (p == c) p = nullptr;
    c->_startQueued = false;
  }
  _registryDirty = true;
}

// Disables, then destroys, every component of the subtrees (or the single component). Callbacks
// may add components to a dying subtree: we go round again until nothing is left to call.
void World::TearDown(std::vector<Node*>& roots, Component* single) {
  // The limit stops callbacks that add a new component every time from keeping the tear-down going
  // forever.
  for (int round = 0; round < 8; ++round) {
    std::vector<Node*> nodes;
    for (Node* r : roots) CollectNodes(r, nodes);
    std::vector<Component*> all;
    if (single != nullptr) all.push_back(single);
    else CollectComponents(nodes, all);

    std::vector<Handle<Component>> work;
    for (Component* c : all)
      if (!c->_destroyed) work.emplace_back(c);
    if (work.empty()) return;
    // All are marked before any callback runs, so a refresh made from an OnDisable below cannot
    // enable a component that is about to go.
    for (auto& h : work)
      if (Component* c = h.Get()) c->_destroyPending = true;
    for (auto& h : work) {
      Component* c = h.Get();
      if (c != nullptr && c->_enableCalled) Disable(c);
    }
    if (single == nullptr)
      for (Node* n : nodes) CancelAndDrop(n->_deactivateSource);
    for (auto& h : work) {
      Component* c = h.Get();
      if (c == nullptr || c->_destroyed) continue;
      // Set before OnDestroy, so RefreshComponent ignores the component from here on and a later
      // round does not pick it up again.
      c->_destroyed = true;
      // A component that never woke, such as one on a node that was never active, gets no
      // OnDestroy.
      if (c->_awoken) Guarded("OnDestroy", [&] { c->OnDestroy(); });
      if (c->_destroySource) c->_destroySource->Cancel();
      Unregister(c);
    }
    if (single != nullptr) return;
  }
}

void World::DestroyNodeNow(Node* node) {
  std::vector<Node*> roots{node};
  TearDown(roots, nullptr);
  // Read before detaching. The former parent is notified after the node has been detached but
  // before its memory goes.
  Node* parent = node->_parent;
  auto owned = node->DetachFromParent();
  if (parent != nullptr) parent->NotifyComponents(&Component::OnTransformChildrenChanged);
  owned.reset();
}

void World::DestroyComponentNow(Component* c) {
  std::vector<Node*> none;
  TearDown(none, c);
  auto& list = c->_node->_components;
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == c) {
      list.erase(it);
      break;
    }
  }
}

void World::ProcessDestroys() {
  // Objects that callbacks queue for destruction during this walk are handled in the same walk.
  for (size_t i = 0; i < _destroyQueue.size(); ++i) {
    Object* o = _destroyQueue[i].Get();
    if (o == nullptr) continue;  // went with an ancestor
    if (auto* node = dynamic_cast<Node*>(o)) DestroyNodeNow(node);
    else if (auto* c = dynamic_cast<Component*>(o)) DestroyComponentNow(c);
  }
  _destroyQueue.clear();
  Compact();
}

// Closes the gaps and renumbers: a registry of A, null, B becomes A, B, and B's index goes from 2
// to 1. Order is kept, so updates still run in start order.
void World::Compact() {
  if (!_registryDirty) return;
  _registryDirty = false;
  size_t out = 0;
  for (Component* c : _registry) {
    if (c == nullptr) continue;
    c->_registryIndex = static_cast<int>(out);
    _registry[out++] = c;
  }
  _registry.resize(out);
  CompactPhase(_updateList, &Component::_updateIndex);
  CompactPhase(_lateUpdateList, &Component::_lateUpdateIndex);
}

void World::CompactPhase(std::vector<Component*>& list, int Component::*index) {
  size_t out = 0;
  for (Component* c : list) {
    if (c == nullptr) continue;
    c->*index = static_cast<int>(out);
    list[out++] = c;
  }
  list.resize(out);
}

void World::UnloadScene(Scene* scene) {
  if (scene == nullptr) return;
  std::vector<Node*> roots;
  scene->GetRootNodes(roots);
  // Callbacks run while the scene is still loaded and listed; only afterwards are the pointers to
  // it cleared and the memory freed.
  TearDown(roots, nullptr);
  scene->_loaded = false;
  if (_activeScene == scene) _activeScene = nullptr;
  if (_buildingScene == scene) _buildingScene = nullptr;
  if (scene == _keptAlive.get()) {
    _keptAlive.reset();
  } else {
    for (auto it = _scenes.begin(); it != _scenes.end(); ++it) {
      if (it->get() == scene) {
        // Taken out of the list first, so code that runs while the scene is being destroyed does
        // not find it among the loaded scenes.
        auto owned = std::move(*it);
        _scenes.erase(it);
        owned.reset();
        break;
      }
    }
  }
  // The oldest remaining scene takes over when the active one was unloaded.
  if (_activeScene == nullptr && !_scenes.empty()) _activeScene = _scenes.front().get();
  Compact();
}

void World::Shutdown() {
  // Every scene's listeners go before any of their owners: one tear-down over all roots.
  std::vector<Node*> roots;
  for (auto& s : _scenes) s->GetRootNodes(roots);
  if (_keptAlive) _keptAlive->GetRootNodes(roots);
  // This makes all the callbacks. The unloads that follow find these components already marked
  // destroyed, so they mainly free memory.
  TearDown(roots, nullptr);
  while (!_scenes.empty()) UnloadScene(_scenes.back().get());
  if (_keptAlive) UnloadScene(_keptAlive.get());
  _destroyQueue.clear();
  _pendingWake.clear();
  _pendingStart.clear();
  _updateList.clear();
  _lateUpdateList.clear();
  _registry.clear();
  _liveComponents = 0;
  _activeScene = nullptr;
  _buildingScene = nullptr;
  _batchDepth = 0;
}

}  // namespace platform
