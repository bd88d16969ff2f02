#pragma once
// The stored record of a backpack, kept whole under its object id. It holds nothing beyond its
// key yet, and nothing in the game saves or loads it.
#include <string>
#include <utility>

#include "Engine/Storage/StorageElement.h"

namespace Vorlen::Core {

class BackpackStorage : public Tesk::Engine::StorageElement {
 public:
  explicit BackpackStorage(std::string objectId) : StorageElement(std::move(objectId)) {}
};

}  // namespace Vorlen::Core
