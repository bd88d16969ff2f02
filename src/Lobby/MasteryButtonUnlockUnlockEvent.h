#pragma once
// The unlock rule of the mastery panel's button.
#include <string>

#include "Lobby/LobbyPanelButtonUnlockEvent.h"

namespace Vorlen::Lobby {

class MasteryButtonUnlockUnlockEvent : public LobbyPanelButtonUnlockEvent {
 public:
  static constexpr const char* Key = "MasteryButtonUnlock";
  std::string SaveKey() const override { return Key; }
};

}  // namespace Vorlen::Lobby
