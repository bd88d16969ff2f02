/*
 * Keeps the scene tree, in which a node is owned by its parent's child list or its scene's root
 * list, and works out world transforms by walking up the parents on demand. Structural changes
 * edit the owning list first and then call component hooks, while activity changes, new components
 * and destruction go to the World. SiblingList picks the owning list from _parent, so the two must
 * agree whenever it is used.
 */
#include "platform/core/Node.h"

#include <algorithm>

#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {

Node::~Node() {
  // Children first, then our components; by now the world has run their callbacks.
  _children.clear();
  // Cleared explicitly because implicit destruction runs in reverse declaration order, which would
  // take the components before the children.
  _components.clear();
}

Node* Node::Create(std::string name, Node* parent) {
  World& world = World::Get();
  Scene* scene = parent != nullptr ? parent->_scene : world.CreationScene();
  auto owned = std::unique_ptr<Node>(new Node(std::move(name), scene));
  Node* node = owned.get();
  if (parent != nullptr) {
    node->_parent = parent;
    // A child created under an inactive parent starts inactive in the hierarchy, though its own
    // flag is on.
    node->_activeInHierarchy = parent->_activeInHierarchy;
    parent->_children.push_back(std::move(owned));
    parent->NotifyComponents(&Component::OnTransformChildrenChanged);
  } else {
    scene->_roots.push_back(std::move(owned));
  }
  return node;
}

void Node::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  World::Get().OnHierarchyActivityChanged(this);
}

Node* Node::Root() {
  Node* n = this;
  while (n->_parent != nullptr) n = n->_parent;
  return n;
}

std::vector<std::unique_ptr<Node>>& Node::SiblingList() {
  return _parent != nullptr ? _parent->_children : _scene->_roots;
}

size_t Node::SiblingCount() const { return const_cast<Node*>(this)->SiblingList().size(); }

int Node::SiblingIndex() const {
  auto& list = const_cast<Node*>(this)->SiblingList();
  for (size_t i = 0; i < list.size(); ++i)
    if (list[i].get() == this) return static_cast<int>(i);
  return -1;
}

void Node::SetSiblingIndex(int index) {
  auto& list = SiblingList();
  int from = SiblingIndex();
  if (from < 0) return;
  index = std::clamp(index, 0, static_cast<int>(list.size()) - 1);
  if (index == from) return;
  auto owned = std::move(list[from]);
  list.erase(list.begin() + from);
  // The index is the final position, counted after removal: moving A to 2 in A B C D leaves B C D,
  // then gives B C A D.
  list.insert(list.begin() + index, std::move(owned));
  if (_parent != nullptr) _parent->NotifyComponents(&Component::OnTransformChildrenChanged);
}

// Hands ownership to the caller, who must store it or the node dies. _parent is left alone and
// must still name the old parent, since it selects the list searched.
std::unique_ptr<Node> Node::DetachFromParent() {
  auto& list = SiblingList();
  for (auto it = list.begin(); it != list.end(); ++it) {
    if (it->get() == this) {
      auto owned = std::move(*it);
      list.erase(it);
      return owned;
    }
  }
  return nullptr;
}

void Node::NotifyComponents(void (Component::*hook)()) {
  // Indexed, over the count taken first: a callback may add components, which moves the list
  // under a range walk, and those added were not there for the change.
  const size_t count = _components.size();
  for (size_t i = 0; i < count && i < _components.size(); ++i) {
    Component* c = _components[i].get();
    if (!c->IsDestroyed()) (c->*hook)();
  }
}

void Node::SetSceneRecursive(Scene* scene) {
  _scene = scene;
  for (auto& child : _children) child->SetSceneRecursive(scene);
}

bool Node::IsChildOf(const Node* ancestor) const {
  for (const Node* n = this; n != nullptr; n = n->_parent)
    if (n == ancestor) return true;
  return false;
}

void Node::SetParent(Node* parent, KeepWorldPosition keep) {
  if (parent == _parent) return;
  if (parent != nullptr && parent->IsChildOf(this)) return;  // would make a cycle
  // World values are read while the old ancestors are still linked; after the move they would come
  // out relative to the new ones.
  Vec2 worldPos = Position();
  float worldRot = Rotation();
  Vec2 worldScale = LossyScale();
  Node* oldParent = _parent;
  auto owned = DetachFromParent();
  if (!owned) return;
  _parent = parent;
  MarkTransformChanged();
  if (parent != nullptr) {
    SetSceneRecursive(parent->_scene);
    parent->_children.push_back(std::move(owned));
  } else {
    _scene->_roots.push_back(std::move(owned));
  }
  if (keep == KeepWorldPosition::Yes) {
    // These setters convert through _parent, so they work only now that it names the new parent.
    SetPosition(worldPos);
    SetRotation(worldRot);
    Vec2 parentScale = parent != nullptr ? parent->LossyScale() : Vec2{1, 1};
    // World scale 2 under a parent of scale 4 gives local 0.5. A zero parent scale can't be
    // divided by, so the world value is used as is.
    SetLocalScale({parentScale.x != 0 ? worldScale.x / parentScale.x : worldScale.x,
                   parentScale.y != 0 ? worldScale.y / parentScale.y : worldScale.y});
  }
  NotifyComponents(&Component::OnTransformParentChanged);
  if (oldParent != nullptr) oldParent->NotifyComponents(&Component::OnTransformChildrenChanged);
  if (parent != nullptr) parent->NotifyComponents(&Component::OnTransformChildrenChanged);
  // The stored flag is still compared as it stood under the old parent; the world is told only if
  // the move changes the outcome.
  bool wasActive = _activeInHierarchy;
  bool nowActive = _activeSelf && (parent == nullptr || parent->_activeInHierarchy);
  if (wasActive != nowActive) World::Get().OnHierarchyActivityChanged(this);
}

// "Panel/Button" looks for a child "Panel", then for "Button" inside it. The first sibling with a
// matching name is taken, with no return to later ones if the rest of the path fails. An empty
// path gives this node.
Node* Node::Find(std::string_view path) const {
  const Node* current = this;
  while (!path.empty() && current != nullptr) {
    size_t slash = path.find('/');
    std::string_view part = path.substr(0, slash);
    const Node* next = nullptr;
    for (auto& child : current->_children) {
      if (child->_name == part) {
        next = child.get();
        break;
      }
    }
    current = next;
    path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
  }
  return const_cast<Node*>(current);
}

Affine2 Node::LocalToWorld() const {
  Affine2 m = LocalTransform();
  // Each ancestor multiplies on the left, so a point goes through the node's own transform first
  // and the root's last.
  for (const Node* p = _parent; p != nullptr; p = p->_parent) m = p->LocalTransform() * m;
  return m;
}

void Node::SetPosition(Vec2 world) {
  SetLocalPosition(_parent != nullptr ? _parent->InverseTransformPoint(world) : world);
}

float Node::Rotation() const {
  float r = _localRotation;
  for (const Node* p = _parent; p != nullptr; p = p->_parent) r += p->_localRotation;
  return r;
}

void Node::SetRotation(float degrees) {
  SetLocalRotation(degrees - (_parent != nullptr ? _parent->Rotation() : 0.f));
}

Vec2 Node::LossyScale() const {
  Vec2 s = _localScale;
  // A per-axis product that ignores rotation, so it is inexact when a rotated node sits under an
  // unevenly scaled parent.
  for (const Node* p = _parent; p != nullptr; p = p->_parent) s = Vec2::Scale(s, p->_localScale);
  return s;
}

void Node::Attach(std::unique_ptr<Component> component) {
  Component* c = component.get();
  c->_node = this;
  _components.push_back(std::move(component));
  // Told last, so the world sees a component that already has its node and its place in the list.
  World::Get().OnComponentAttached(c);
}

CancellationToken Node::DeactivateToken() {
  if (!_deactivateSource) _deactivateSource = std::make_unique<CancellationSource>();
  if (!_activeInHierarchy) {
    // Already out of the hierarchy: the token reads cancelled.
    CancellationSource cancelled;
    cancelled.Cancel();
    // The token shares the source's state, so it still reads cancelled after this local source is
    // gone.
    return cancelled.Token();
  }
  return _deactivateSource->Token();
}

void Destroy(Object* object) {
  if (object != nullptr) World::Get().QueueDestroy(object);
}

void DontDestroyOnLoad(Node* node) {
  // The root is kept rather than the node itself, because ancestors own their children.
  if (node != nullptr) World::Get().KeepAlive(node->Root());
}

}  // namespace platform
