#pragma once
// A scene object: name, tag, layer, activation, a place in the hierarchy, a 2D transform and the
// components attached to it.
//
// Nodes are owned by their parent, or by their scene when they are roots. Create them with
// Node::Create or CreateChild; remove them with platform::Destroy (deferred to the end of the
// frame). Positions are y-up world units; rotations are degrees counter-clockwise.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/ComponentCast.h"
#include "platform/core/Object.h"
#include "platform/util/Math.h"

namespace platform {

class Scene;
class World;

enum class KeepWorldPosition { No, Yes };
enum class IncludeInactive { No, Yes };

class Node final : public Object {
 public:
  ~Node() override;

  // A new active node under parent, or a root of the scene being built (else the active scene).
  static Node* Create(std::string name, Node* parent = nullptr);
  Node* CreateChild(std::string name) { return Create(std::move(name), this); }

  const std::string& Name() const { return _name; }
  void SetName(std::string name) { _name = std::move(name); }
  const std::string& Tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(std::string_view tag) const { return _tag == tag; }
  int Layer() const { return _layer; }
  void SetLayer(int layer) { _layer = layer; }

  bool ActiveSelf() const { return _activeSelf; }
  bool ActiveInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  // Hierarchy.
  Node* Parent() const { return _parent; }
  Scene* GetScene() const { return _scene; }
  Node* Root();
  size_t ChildCount() const { return _children.size(); }
  Node* GetChild(size_t index) const { return _children[index].get(); }
  int SiblingIndex() const;
  void SetSiblingIndex(int index);
  void SetAsFirstSibling() { SetSiblingIndex(0); }
  void SetAsLastSibling() { SetSiblingIndex(static_cast<int>(SiblingCount()) - 1); }
  // Null parent makes the node a root of its scene.
  void SetParent(Node* parent, KeepWorldPosition keep = KeepWorldPosition::Yes);
  bool IsChildOf(const Node* ancestor) const;
  // A descendant by a path of names, "Panel/Button".
  Node* Find(std::string_view path) const;

  // Transform.
  Vec2 LocalPosition() const { return _localPosition; }
  // Setting what a node already has changes nothing, its version included.
  void SetLocalPosition(Vec2 p) {
    if (p == _localPosition) return;
    _localPosition = p;
    MarkTransformChanged();
  }
  float LocalRotation() const { return _localRotation; }
  void SetLocalRotation(float degrees) {
    if (degrees == _localRotation) return;
    _localRotation = degrees;
    MarkTransformChanged();
  }
  Vec2 LocalScale() const { return _localScale; }
  void SetLocalScale(Vec2 s) {
    if (s == _localScale) return;
    _localScale = s;
    MarkTransformChanged();
  }
  // A number that changes whenever this node's own placement changes: its local position,
  // rotation or scale, its parent, or the shape of a layout rectangle on it. Numbers come from
  // one clock, so no two changes anywhere share one. Where a node sits on screen follows from
  // it and its ancestors' numbers; caches of screen geometry compare those instead of the
  // transforms themselves.
  uint64_t TransformVersion() const { return _transformVersion; }
  void MarkTransformChanged() { _transformVersion = ++s_transformClock; }
  // The newest version of any node: while it stands still, nothing anywhere has moved.
  static uint64_t TransformClock() { return s_transformClock; }
  Vec2 Position() const { return LocalToWorld().Apply({0, 0}); }
  void SetPosition(Vec2 world);
  float Rotation() const;
  void SetRotation(float degrees);
  Vec2 LossyScale() const;
  Affine2 LocalTransform() const { return Affine2::TRS(_localPosition, _localRotation, _localScale); }
  Affine2 LocalToWorld() const;
  Affine2 WorldToLocal() const { return LocalToWorld().Inverse(); }
  Vec2 TransformPoint(Vec2 local) const { return LocalToWorld().Apply(local); }
  Vec2 InverseTransformPoint(Vec2 world) const { return WorldToLocal().Apply(world); }

  // Components.
  template <class T, class... Args>
  T& AddComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    Attach(std::move(owned));
    return ref;
  }
  template <class T>
  T* GetComponent() const {
    for (auto& c : _components)
      if (auto* t = Usable<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  void GetComponents(std::vector<T*>& out) const {
    for (auto& c : _components)
      if (auto* t = Usable<T>(c.get())) out.push_back(t);
  }
  // This node first, then its descendants in sibling order.
  template <class T>
  T* GetComponentInChildren(IncludeInactive inactive = IncludeInactive::No) const {
    if (inactive == IncludeInactive::No && !_activeInHierarchy) return nullptr;
    if (auto* t = GetComponent<T>()) return t;
    for (auto& child : _children)
      if (auto* t = child->GetComponentInChildren<T>(inactive)) return t;
    return nullptr;
  }
  template <class T>
  void GetComponentsInChildren(std::vector<T*>& out, IncludeInactive inactive = IncludeInactive::No) const {
    if (inactive == IncludeInactive::No && !_activeInHierarchy) return;
    GetComponents(out);
    for (auto& child : _children) child->GetComponentsInChildren(out, inactive);
  }
  // This node first, then its ancestors.
  template <class T>
  T* GetComponentInParent(IncludeInactive inactive = IncludeInactive::No) const {
    for (const Node* n = this; n != nullptr; n = n->_parent) {
      if (inactive == IncludeInactive::No && !n->_activeInHierarchy) continue;
      if (auto* t = n->GetComponent<T>()) return t;
    }
    return nullptr;
  }
  size_t ComponentCount() const { return _components.size(); }
  Component* GetComponentAt(size_t i) const { return _components[i].get(); }

  // Cancelled when the node leaves the active hierarchy (deactivation or destruction).
  CancellationToken DeactivateToken();

  bool IsDestroyPending() const { return _destroyPending; }

 private:
  friend class World;
  friend class Scene;
  Node(std::string name, Scene* scene) : _name(std::move(name)), _scene(scene) {}

  template <class T>
  static T* Usable(Component* c) {
    if (c == nullptr || c->IsDestroyed()) return nullptr;
    return ComponentCast<T>(c);
  }
  void Attach(std::unique_ptr<Component> component);
  size_t SiblingCount() const;
  std::vector<std::unique_ptr<Node>>& SiblingList();
  std::unique_ptr<Node> DetachFromParent();
  void SetSceneRecursive(Scene* scene);
  // Runs `hook` on each component the node holds when called, destroyed ones left out.
  void NotifyComponents(void (Component::*hook)());

  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = true;
  bool _destroyPending = false;
  Scene* _scene = nullptr;
  Node* _parent = nullptr;
  std::vector<std::unique_ptr<Node>> _children;
  std::vector<std::unique_ptr<Component>> _components;
  Vec2 _localPosition;
  float _localRotation = 0;
  Vec2 _localScale{1, 1};
  uint64_t _transformVersion = ++s_transformClock;
  static inline uint64_t s_transformClock = 0;
  std::unique_ptr<CancellationSource> _deactivateSource;
};

// Builds a subtree: the builder adds children and components and sets their fields; the
// components wake (Awake, then OnEnable) only once the builder returns, in hierarchy order.
template <class Builder>
Node* Instantiate(Node* parent, std::string name, Builder&& builder);

// Destroys a node (with its subtree) or a component at the end of the frame.
void Destroy(Object* object);
// Keeps a root node alive across scene loads.
void DontDestroyOnLoad(Node* node);

// Every live component of class T (or deriving from it) on an active node, in creation order.
template <class T>
void FindObjectsByType(std::vector<T*>& out);
template <class T>
T* FindFirstObjectByType();

}  // namespace platform

#include "platform/core/World.h"

namespace platform {

template <class Builder>
Node* Instantiate(Node* parent, std::string name, Builder&& builder) {
  ActivationBatch batch;
  Node* node = Node::Create(std::move(name), parent);
  builder(*node);
  return node;
}

template <class T>
void FindObjectsByType(std::vector<T*>& out) {
  World::Get().ForEachComponent([&](Component* c) {
    if (c->GetNode().ActiveInHierarchy())
      if (auto* t = ComponentCast<T>(c)) out.push_back(t);
  });
}

template <class T>
T* FindFirstObjectByType() {
  T* found = nullptr;
  World::Get().ForEachComponent([&](Component* c) {
    if (found == nullptr && c->GetNode().ActiveInHierarchy()) found = ComponentCast<T>(c);
  });
  return found;
}

}  // namespace platform

namespace platform {
template <class T>
T* Component::GetComponent() const { return _node->GetComponent<T>(); }
template <class T>
T* Component::GetComponentInChildren() const { return _node->GetComponentInChildren<T>(); }
template <class T>
T* Component::GetComponentInParent() const { return _node->GetComponentInParent<T>(); }
}  // namespace platform
