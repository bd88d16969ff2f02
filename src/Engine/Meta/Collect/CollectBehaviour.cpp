#include "Engine/Meta/Collect/CollectBehaviour.h"

#include "StateChannels/Listener.h"
#include "platform/core/Node.h"

namespace Tesk::Engine {

void CollectBehaviour::OnEnable() {
  _listeningTo = _collectEvent;
  if (_listeningTo != nullptr)
    _listeningTo->AddListener(Tools::Listener<CollectData>::Of<&CollectBehaviour::CollectEvent>(this));
}

void CollectBehaviour::OnDisable() {
  if (_listeningTo != nullptr)
    _listeningTo->RemoveListener(Tools::Listener<CollectData>::Of<&CollectBehaviour::CollectEvent>(this));
  _listeningTo = nullptr;
}

void CollectBehaviour::CollectEvent(const CollectData& collectData) {
  if (collectData.CollectValue <= 0) return;
  ComponentObjectPool<CollectItem>* pool = _collectItemPool.Get();
  if (pool == nullptr) return;
  CollectItem* item = pool->ObjectPool().Get();
  item->GetNode().SetActive(true);
  // The finish may come after this behaviour or its pool is gone: it hands the item back only
  // while both the pool and the item still exist.
  auto finish = [pool = platform::Handle<ComponentObjectPool<CollectItem>>(pool),
                 flight = platform::Handle<CollectItem>(item)] {
    if (pool && flight) pool->ObjectPool().Release(flight.Get());
  };
  item->OnCollectEvent(_attractor.Get(), collectData, finish);
}

}  // namespace Tesk::Engine
