#pragma once
// The channel that asks the lobby for a tutorial: raised with the tutorial's kind (the mastery
// button raises it with MasteryOpen each time the bottom bar's entry step reaches it), heard by
// the lobby's tutorial host, which queues the matching tutorial.
//   {"type": "GameEventLobbyTutorialEvent"}
#include "StateChannels/GameEventBase.h"
#include "Tutorial/LobbyTutorial.h"

namespace Vorlen::Lobby {

class GameEventLobbyTutorialEvent : public Tesk::Tools::GameEventBase<LobbyTutorial::TutorialType> {
 public:
  GameEventLobbyTutorialEvent() = default;
};

}  // namespace Vorlen::Lobby
