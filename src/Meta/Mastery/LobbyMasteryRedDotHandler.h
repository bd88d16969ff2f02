#pragma once
// The red dot of the lobby's mastery button: shown while some node at or below the player's
// level is not bought and its cost is affordable. The chain order is not asked here, so the dot
// can show while the affordable node still waits for its predecessor.
//
// Re-evaluated when it starts, on every raise of the shared red-dot event and on every resource
// change while enabled.
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Engine/Meta/RedDot/RedDotHandler.h"

namespace Vorlen::Lobby {

class LobbyMasteryRedDotHandler : public Tesk::Engine::Meta::RedDotHandler {
 public:
  // Scene data.
  const GameAssets::VorlenDataAsset* _vorlenData = nullptr;
  Core::PlayerDataAsset* _playerDataAsset = nullptr;

  bool IsActivate() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  Core::PlayerDataAsset* _listeningTo = nullptr;
};

}  // namespace Vorlen::Lobby
