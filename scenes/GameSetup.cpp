/*
 * Runs the asset registration of the engine and game layers in turn, handing the mastery and lobby
 * ones the global registry; data files naming these kinds can be loaded only afterwards.
 */
#include "scenes/GameSetup.h"

#include "Engine/EngineAssets.h"
#include "Engine/Globals/ServiceAssets.h"
#include "Global/RunAssets.h"
#include "Lobby/LobbyAssets.h"
#include "Meta/Mastery/MasteryAssets.h"
#include "StateChannels/StateChannelAssets.h"

namespace vorlen::scenes {

void RegisterAssetTypes() {
  Tesk::Tools::RegisterStateChannelAssets();
  Tesk::Engine::RegisterEngineAssets();
  Vorlen::RegisterRunAssets();
  Tesk::Engine::Globals::RegisterServiceAssets();
  Vorlen::Lobby::RegisterMasteryAssets(platform::AssetTypeRegistry::Global());
  Vorlen::Lobby::RegisterLobbyAssets(platform::AssetTypeRegistry::Global());
}

}  // namespace vorlen::scenes
