#pragma once
// The event without payload, the most used event of the game: phase changes, touch blocks,
// close-popup requests, analytics triggers, red-dot refreshes.
#include "StateChannels/GameEventBase.h"

namespace Tesk::Tools {

class GameEvent : public GameEventBase<> {
 public:
  GameEvent() = default;
};

}  // namespace Tesk::Tools
