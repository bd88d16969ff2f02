/*
 * Adds the lobby's two asset classes to the registry the caller passes in.
 */
#include "Lobby/LobbyAssets.h"

#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "Lobby/RuntimeVariableStageDataAsset.h"

namespace Vorlen::Lobby {

void RegisterLobbyAssets(platform::AssetTypeRegistry& types) {
  // The first string is the type name asset files are matched by, so it must stay unchanged if the
  // class is renamed.
  types.Register<RuntimeVariableStageDataAsset>(
      "RuntimeVariableStageDataAsset",
      {"Tesk/Vorlen/CustomSO/Variable/StageDataAsset", 0, "New StageDataAsset Runtime Variable.asset"});
  types.Register<GameEventLobbyTutorialEvent>(
      "GameEventLobbyTutorialEvent",
      {"Tesk/Vorlen/CustomSO/GameEvent/GameEventLobbyTutorialEvent", 0, "GameEventLobbyTutorialEvent"});
}

}  // namespace Vorlen::Lobby
