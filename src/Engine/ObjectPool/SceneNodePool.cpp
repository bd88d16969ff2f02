/*
 * Supplies the four hooks that the pool built in Awake calls. A copy comes from CreateSceneNode
 * when the pool needs a new one, passes through OnGetSceneNode on its way out and through
 * OnReleaseSceneNode on its way back. The hooks capture this component, which also owns the pool,
 * so they share one lifetime.
 */
#include "Engine/ObjectPool/SceneNodePool.h"

#include <stdexcept>

#include "platform/core/Node.h"
#include "platform/core/Task.h"
#include "platform/core/Waits.h"
#include "platform/core/World.h"
#include "platform/util/Random.h"

namespace Tesk::Engine {

namespace {

// The demonstration's flight: the node and the pool are held weakly, so a pool destroyed during
// the second of display ends the step without touching either.
platform::Task<> ShowForASecond(platform::Handle<SceneNodePool> pool, platform::CancellationToken token) {
  // Null when the component has gone or has not yet woken; either way there is nothing to show.
  SceneNodePool::Pool* objects = pool ? pool->ObjectPool() : nullptr;
  if (objects == nullptr) co_return;
  platform::Node* taken = objects->Get();
  platform::Handle<platform::Node> node(taken);
  // Get leaves the copy inactive at ResetPosition, so it is placed first and becomes visible only
  // at its final spot.
  taken->SetPosition({static_cast<float>(platform::Random::Range(-4, 4)), 0});
  taken->SetActive(true);
  co_await platform::Delay(1.f, token);
  if (pool && node) pool->ObjectPool()->Release(node.Get());
}

}  // namespace

void SceneNodePool::Awake() {
  _objectPool = std::make_unique<Pool>([this] { return CreateSceneNode(); },
                                       [this](platform::Node*& obj) { OnGetSceneNode(obj); },
                                       [this](platform::Node*& obj) { OnReleaseSceneNode(obj); },
                                       [this](platform::Node*& obj) { OnDestroySceneNode(obj); },
                                       platform::CollectionCheck::On, 10, 10000);
}

void SceneNodePool::ResetTransform(platform::Node& node) {
  node.SetPosition(ResetPosition);
  node.SetRotation(0);
  node.SetLocalScale({1, 1});
}

platform::Node* SceneNodePool::CreateSceneNode() {
  if (_createObject.empty()) throw std::runtime_error("Create Object is Empty");
  // The upper bound is exclusive: three templates give an index from 0 to 2.
  const int index = platform::Random::Range(0, static_cast<int>(_createObject.size()));
  const NodeTemplate& make = _createObject[static_cast<size_t>(index)];
  platform::Node* copy = nullptr;
  {
    // The batch holds back waking until its scope closes, so the copy's components wake with the
    // reset transform already in place.
    platform::ActivationBatch batch;
    copy = make ? make(GetNode()) : nullptr;
    // A template builds its copy fresh, so the reset lands on the copy.
    if (copy != nullptr) ResetTransform(*copy);
  }
  if (copy == nullptr) throw std::runtime_error("A template of the pool made no object");
  return copy;
}

void SceneNodePool::OnGetSceneNode(platform::Node* obj) {
  // Needed besides the reset at creation, because a reused copy still stands where its last user
  // left it.
  ResetTransform(*obj);
  obj->SetActive(false);
}

void SceneNodePool::OnReleaseSceneNode(platform::Node* obj) { obj->SetActive(false); }

void SceneNodePool::OnDestroySceneNode(platform::Node* obj) { platform::Destroy(obj); }

void SceneNodePool::GenerateAndDestroyObject() {
  platform::Forget(ShowForASecond(platform::Handle<SceneNodePool>(this), GetCancellationTokenOnDestroy()));
}

}  // namespace Tesk::Engine
