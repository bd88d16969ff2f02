#pragma once
// A pool of plain scene objects made from templates: the same idea as ComponentObjectPool for
// objects that carry no particular component. The pool is built when the component wakes, with
// the same settings (double-release check on, storage for 10 at first, at most 10000 kept).
//
// A copy is made as a child of the pool's node with a fresh transform (below) and handed out
// inactive; the caller places and activates it, and releases it when done. Copies beyond the
// 10000 kept are destroyed at release.
#include <vector>

#include "Engine/ObjectPool/NodeTemplate.h"
#include "platform/core/Component.h"
#include "platform/util/Math.h"
#include "platform/util/ObjectPool.h"

namespace platform {
class Node;
}

namespace Tesk::Engine {

class SceneNodePool : public platform::Component {
 public:
  using Pool = platform::ObjectPool<platform::Node*>;

  // Where a fresh copy stands: world position (1, 1), not the origin; no rotation; unit scale.
  static constexpr platform::Vec2 ResetPosition{1, 1};

  // Scene data: the templates a copy is made from, one picked at random per copy.
  std::vector<NodeTemplate> _createObject;

  // Null until the component wakes.
  Pool* ObjectPool() { return _objectPool.get(); }

  // A demonstration: takes a copy, shows it at a random x in [-4, 4) for 1000 ms of game time,
  // then gives it back. Nothing in the game calls it.
  void GenerateAndDestroyObject();

  static void ResetTransform(platform::Node& node);

 protected:
  void Awake() override;

 private:
  platform::Node* CreateSceneNode();
  void OnGetSceneNode(platform::Node* obj);
  void OnReleaseSceneNode(platform::Node* obj);
  void OnDestroySceneNode(platform::Node* obj);

  std::unique_ptr<Pool> _objectPool;
};

}  // namespace Tesk::Engine
