#pragma once
// The registration channel of the lobby's entry sequence: each entry step raises it with itself,
// and the lobby's entry-event agent queues what it hears. The step is passed by address; a
// listener that keeps it across frames keeps its liveness record with it (ILobbyEntryEvent.h).
#include "StateChannels/GameEventBase.h"

namespace Vorlen::Lobby {
class ILobbyEntryEvent;
}

namespace Vorlen {

class GameEventILobbyEvent : public Tesk::Tools::GameEventBase<Lobby::ILobbyEntryEvent*> {
 public:
  GameEventILobbyEvent() = default;
};

}  // namespace Vorlen
