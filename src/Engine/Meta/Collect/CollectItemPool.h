#pragma once
// The pool of collect flights.
#include "Engine/Meta/Collect/CollectItem.h"
#include "Engine/ObjectPool/ComponentObjectPool.h"

namespace Tesk::Engine {

class CollectItemPool : public ComponentObjectPool<CollectItem> {
 public:
  CollectItemPool() = default;
};

}  // namespace Tesk::Engine
