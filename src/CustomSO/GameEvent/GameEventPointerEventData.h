#pragma once
// An event carrying a pointer event. No component of the game raises or listens to it.
#include "StateChannels/GameEventBase.h"
#include "platform/ui/PointerEventData.h"

namespace Vorlen {

class GameEventPointerEventData : public Tesk::Tools::GameEventBase<platform::PointerEventData> {
 public:
  GameEventPointerEventData() = default;
};

}  // namespace Vorlen
