#pragma once
// The channel to the lobby's new-contents animation: a button that unlocks raises it with where
// its icon is, and the animation agent flies the icon there.
#include "Lobby/NewContentsEventData.h"
#include "StateChannels/GameEventBase.h"

namespace Vorlen {

class GameEventNewContentsData : public Tesk::Tools::GameEventBase<Lobby::NewContentsEventData> {
 public:
  GameEventNewContentsData() = default;
};

}  // namespace Vorlen
