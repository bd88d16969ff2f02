#pragma once
// The world holds the loaded scenes and runs the lifecycle of their nodes and components.
//
// Order rules:
// - A component added on an active node wakes at once (Awake, OnEnable), unless an
//   ActivationBatch is open (a builder is running): then it wakes when the outermost batch ends.
// - Start runs at the start of the Update phase for every component enabled since the last one.
// - Activation changes walk a snapshot of the subtree's components and re-read each one's state
//   before calling it, so an activation changed inside a callback is honoured, and OnEnable and
//   OnDisable always alternate.
// - Destroy is deferred to the end of the frame; then every enabled component of the subtree
//   gets OnDisable, then every woken one OnDestroy, then the memory goes. Scene unload and
//   shutdown do the same for whole scenes.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Scene.h"

namespace platform {

class Node;
class Component;

// While alive, components added anywhere wait to wake until the outermost batch ends.
class ActivationBatch {
 public:
  ActivationBatch();
  ~ActivationBatch();
  ActivationBatch(const ActivationBatch&) = delete;
  ActivationBatch& operator=(const ActivationBatch&) = delete;
};

class World {
 public:
  static World& Get();

  // Scenes.
  Scene* CreateScene(std::string name, int buildIndex);
  Scene* ActiveScene() const { return _activeScene; }
  void SetActiveScene(Scene* scene) { _activeScene = scene; }
  Scene* KeptAliveScene();
  // Loaded scenes, not counting the kept-alive one, in load order.
  size_t SceneCount() const;
  Scene* SceneAt(size_t index) const;
  Scene* FindScene(const std::string& name) const;
  void UnloadScene(Scene* scene);
  // Moves a root node into the kept-alive scene.
  void KeepAlive(Node* root);
  // Where Node::Create puts a new root.
  Scene* CreationScene();
  Scene* BuildingScene() const { return _buildingScene; }
  void SetBuildingScene(Scene* scene) { _buildingScene = scene; }

  // Frame phases.
  void RunStarts();
  void RunUpdate();
  void RunLateUpdate();
  void ProcessDestroys();
  void BroadcastFocus(bool focused);
  void BroadcastPause(bool paused);

  // Unloads everything, kept-alive objects included.
  void Shutdown();

  template <class F>
  void ForEachComponent(F&& fn) const {
    for (Component* c : _registry)
      if (c != nullptr) fn(c);
  }
  size_t ComponentCount() const { return _liveComponents; }

  // Lifecycle entry points used by Node and Component.
  void OnComponentAttached(Component* c);
  void RefreshComponent(Component* c);
  void OnHierarchyActivityChanged(Node* node);
  void QueueDestroy(Object* object);
  void BeginBatch() { ++_batchDepth; }
  // Called by the base Update and LateUpdate: the component just called has nothing to do in
  // that phase, and leaves its list.
  void NoteEmptyFrameCallback() { _emptyFrameCallback = true; }
  void EndBatch();

 private:
  // OnDisable, then the component's disable token is cancelled.
  void Disable(Component* c);
  void TearDown(std::vector<Node*>& roots, Component* single);
  void Unregister(Component* c);
  void DestroyNodeNow(Node* node);
  void DestroyComponentNow(Component* c);
  void Compact();
  static void CompactPhase(std::vector<Component*>& list, int Component::*index);
  template <class Call>
  void RunPhase(std::vector<Component*>& list, int Component::*index, const char* what, Call call);

  std::vector<std::unique_ptr<Scene>> _scenes;
  std::unique_ptr<Scene> _keptAlive;
  Scene* _activeScene = nullptr;
  Scene* _buildingScene = nullptr;
  std::vector<Component*> _registry;
  // Started components in start order, one list per phase; a slot is cleared when its
  // component goes or turns out to keep the empty base version, and squeezed out by Compact.
  std::vector<Component*> _updateList;
  std::vector<Component*> _lateUpdateList;
  std::vector<Component*> _pendingStart;
  std::vector<Handle<Component>> _pendingWake;
  std::vector<Handle<Object>> _destroyQueue;
  size_t _liveComponents = 0;
  int _batchDepth = 0;
  bool _registryDirty = false;
  bool _emptyFrameCallback = false;
};

}  // namespace platform
