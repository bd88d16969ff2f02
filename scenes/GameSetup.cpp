#include "scenes/GameSetup.h"

#include "Engine/EngineAssets.h"
#include "Global/RunAssets.h"
#include "StateChannels/StateChannelAssets.h"

namespace vorlen::scenes {

void RegisterAssetTypes() {
  Tesk::Tools::RegisterStateChannelAssets();
  Tesk::Engine::RegisterEngineAssets();
  Vorlen::RegisterRunAssets();
}

}  // namespace vorlen::scenes
