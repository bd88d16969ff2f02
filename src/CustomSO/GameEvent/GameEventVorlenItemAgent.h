#pragma once
// The item-tooltip event: an item view to describe, or an empty handle to close the tooltip.
// The handle tests false once the view is destroyed, so a listener that keeps it is safe.
#include "StateChannels/GameEventBase.h"
#include "platform/core/Object.h"

namespace Vorlen {

class VorlenItemAgent;

class GameEventVorlenItemAgent : public Tesk::Tools::GameEventBase<platform::Handle<VorlenItemAgent>> {
 public:
  GameEventVorlenItemAgent() = default;
};

}  // namespace Vorlen
