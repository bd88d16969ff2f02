#pragma once
// The base of every behaviour attached to a node.
//
// Lifecycle, as the frame loop calls it:
//   Awake       once, when the component first sits on an active node (after a builder returns)
//   OnEnable    each time it becomes enabled on an active node (right after Awake the first time)
//   Start       once, before its first Update
//   Update, LateUpdate   every frame while enabled on an active node; a component that keeps
//               the empty base version of either is called once and then no more
//   OnDisable   each time it stops being enabled on an active node; always before OnDestroy
//   OnDestroy   once, at the end of the frame it was destroyed in, if it ever woke
#include <memory>
#include <vector>

#include "platform/core/Cancellation.h"
#include "platform/core/Object.h"

namespace platform {

class Node;
class World;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  Node& GetNode() const { return *_node; }
  Node* GetNodePtr() const { return _node; }

  bool Enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled, on a node that is active in the hierarchy, and its OnEnable has run.
  bool IsActiveAndEnabled() const { return _enableCalled; }
  bool IsDestroyed() const { return _destroyed; }

  // Cancelled right after OnDestroy.
  CancellationToken GetCancellationTokenOnDestroy();
  // Cancelled right after the next OnDisable; a new token for each enabled period.
  CancellationToken GetCancellationTokenOnDisable();

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren() const;
  template <class T>
  T* GetComponentInParent() const;

 protected:
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  // The base versions only tell the world that the class has nothing to do each frame.
  virtual void Update();
  virtual void LateUpdate();
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool paused) {}
  virtual void OnApplicationFocus(bool focused) {}
  virtual void OnTransformParentChanged() {}
  virtual void OnTransformChildrenChanged() {}

 private:
  friend class World;
  friend class Node;

  Node* _node = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;
  bool _started = false;
  bool _startQueued = false;
  bool _destroyPending = false;
  bool _destroyed = false;
  int _registryIndex = -1;
  int _updateIndex = -1;
  int _lateUpdateIndex = -1;
  std::unique_ptr<CancellationSource> _destroySource;
  std::unique_ptr<CancellationSource> _disableSource;
};

}  // namespace platform
