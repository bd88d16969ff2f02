/*
 * Walks the loaded scenes and then the kept-alive one depth first, handing each usable component
 * to a callback.
 */
#include "platform/scene2d/HierarchyOrder.h"

#include "platform/core/Node.h"
#include "platform/core/Scene.h"
#include "platform/core/World.h"

namespace platform {
namespace {

void Visit(const Node* node, const std::function<void(Component*)>& visit) {
  // An inactive node ends the walk for its whole subtree.
  if (!node->ActiveInHierarchy()) return;
  // The count is read again at each step, so components added to this node by the callback are
  // still reached.
  for (size_t i = 0; i < node->ComponentCount(); ++i) {
    Component* c = node->GetComponentAt(i);
    if (c != nullptr && !c->IsDestroyed() && c->IsActiveAndEnabled()) visit(c);
  }
  for (size_t i = 0; i < node->ChildCount(); ++i) Visit(node->GetChild(i), visit);
}

void VisitScene(const Scene* scene, const std::function<void(Component*)>& visit) {
  if (scene == nullptr) return;
  for (size_t i = 0; i < scene->RootCount(); ++i) Visit(scene->GetRoot(i), visit);
}

}  // namespace

void ForEachEnabledComponentInHierarchy(const std::function<void(Component*)>& visit) {
  World& world = World::Get();
  for (size_t i = 0; i < world.SceneCount(); ++i) VisitScene(world.SceneAt(i), visit);
  VisitScene(world.KeptAliveScene(), visit);
}

}  // namespace platform
