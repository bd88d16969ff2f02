/*
 * Owns the root nodes of one scene and creates, lists and searches them. The tag search goes depth
 * first, so a node's whole subtree is checked before its next sibling.
 */
#include "platform/core/Scene.h"

#include "platform/core/Node.h"
#include "platform/core/World.h"

namespace platform {

Scene::Scene(std::string name, int buildIndex) : _name(std::move(name)), _buildIndex(buildIndex) {}

Scene::~Scene() { _roots.clear(); }

void Scene::GetRootNodes(std::vector<Node*>& out) const {
  for (auto& r : _roots) out.push_back(r.get());
}

Node* Scene::CreateRoot(std::string name) {
  World& world = World::Get();
  // Node::Create takes no scene, so the target is passed through the World's building scene;
  // restoring the previous one lets this be called while another scene is being built.
  Scene* previous = world.BuildingScene();
  world.SetBuildingScene(this);
  Node* node = Node::Create(std::move(name));
  world.SetBuildingScene(previous);
  return node;
}

namespace {
Node* FindTagged(Node* n, const std::string& tag) {
  if (n->CompareTag(tag)) return n;
  for (size_t i = 0; i < n->ChildCount(); ++i)
    if (Node* found = FindTagged(n->GetChild(i), tag)) return found;
  return nullptr;
}
}  // namespace

Node* Scene::FindWithTag(const std::string& tag) const {
  for (auto& r : _roots)
    if (Node* found = FindTagged(r.get(), tag)) return found;
  return nullptr;
}

}  // namespace platform
