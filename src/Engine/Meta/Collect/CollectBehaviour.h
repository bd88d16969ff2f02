#pragma once
// Plays a pooled collect flight towards its counter for every collect request raised on the
// shared event: the flight is taken from the pool, activated, and released back to it once it
// has finished. Requests of 0 or less take nothing from the pool.
#include "Engine/Meta/Collect/CollectItem.h"
#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "Engine/ObjectPool/ComponentObjectPool.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Tesk::Engine {

class CollectBehaviour : public platform::Component {
 public:
  // Scene data.
  platform::Handle<platform::Node> _attractor;
  GameEventCollectData* _collectEvent = nullptr;
  platform::Handle<ComponentObjectPool<CollectItem>> _collectItemPool;

  void CollectEvent(const CollectData& collectData);
  void SetAttractor(platform::Node* attractor) { _attractor = attractor; }

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GameEventCollectData* _listeningTo = nullptr;
};

}  // namespace Tesk::Engine
