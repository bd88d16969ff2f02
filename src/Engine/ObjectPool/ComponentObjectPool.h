#pragma once
// The base of every pool of short-lived visuals (collect flights, floating texts, thrown
// items): a scene component that hands out components of type T made from its templates and
// takes them back for reuse.
//
//   auto& pool = node.AddComponent<CollectItemPool>();
//   pool._createObject.push_back(coinTemplate);
//   CollectItem* item = pool.ObjectPool().Get();   // inactive: activate it once it is set up
//   ...
//   pool.ObjectPool().Release(item);                // deactivated and kept for the next Get
//
// The pool is built on first use from this instance's four hooks, so a derived pool's overrides
// apply; its settings are fixed: the double-release check on, storage for 10 objects at first,
// at most 10000 objects kept. Copies live as children of the pool's node until the pool destroys
// them (its destroy hook removes the whole copy, node and all), or until the pool's node goes
// and takes them along.
#include <stdexcept>
#include <vector>

#include "Engine/ObjectPool/NodeTemplate.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/util/ObjectPool.h"
#include "platform/util/Random.h"

namespace Tesk::Engine {

template <class T>
class ComponentObjectPool : public platform::Component {
 public:
  using Pool = platform::ObjectPool<T*>;

  static constexpr int DefaultCapacity = 10;
  static constexpr int MaxSize = 10000;

  // Scene data: the templates a copy is made from, one picked at random per copy.
  std::vector<ComponentTemplate<T>> _createObject;

  Pool& ObjectPool() {
    if (!_objectPool) {
      _objectPool = std::make_unique<Pool>([this] { return CreateSceneNode(); },
                                           [this](T*& obj) { OnGetSceneNode(obj); },
                                           [this](T*& obj) { OnReleaseSceneNode(obj); },
                                           [this](T*& obj) { OnDestroySceneNode(obj); },
                                           platform::CollectionCheck::On, DefaultCapacity, MaxSize);
    }
    return *_objectPool;
  }

 protected:
  ComponentObjectPool() = default;

  // A copy of a template chosen uniformly at random, as a child of the pool's node. Its
  // components wake together once the template has built the whole copy.
  virtual T* CreateSceneNode() {
    if (_createObject.empty()) throw std::runtime_error("Create Object is Empty");
    const int index = platform::Random::Range(0, static_cast<int>(_createObject.size()));
    const ComponentTemplate<T>& make = _createObject[static_cast<size_t>(index)];
    T* copy = nullptr;
    {
      platform::ActivationBatch batch;
      copy = make ? make(GetNode()) : nullptr;
    }
    if (copy == nullptr) throw std::runtime_error("A template of the pool made no object");
    return copy;
  }
  virtual void OnGetSceneNode(T* obj) { obj->GetNode().SetActive(false); }
  virtual void OnReleaseSceneNode(T* obj) { obj->GetNode().SetActive(false); }
  // The whole pooled copy goes, not only its component: a node left behind without it would
  // stay in the scene for good.
  virtual void OnDestroySceneNode(T* obj) { platform::Destroy(&obj->GetNode()); }

 private:
  std::unique_ptr<Pool> _objectPool;
};

}  // namespace Tesk::Engine
