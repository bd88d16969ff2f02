#pragma once
// One gain to show as a collect flight: where it happened (no place means the world origin)
// and how much was gained.
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace Tesk::Engine {

struct CollectData {
  CollectData() = default;
  CollectData(platform::Node* transform, int collectValue) : Transform(transform), CollectValue(collectValue) {}

  // Held weakly: a source destroyed before the flight starts counts as no place.
  platform::Handle<platform::Node> Transform;
  int CollectValue = 0;
};

}  // namespace Tesk::Engine
