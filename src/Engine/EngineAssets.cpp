/*
 * Binds two event asset classes to the type names they are registered under, each with a path-like
 * label, a number and a file name for a new asset.
 */
#include "Engine/EngineAssets.h"

#include "Engine/Meta/Collect/GameEventCollectData.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"

namespace Tesk::Engine {

void RegisterEngineAssets(platform::AssetTypeRegistry& types) {
  types.Register<Meta::GameEventPopupState>("GameEventPopupState",
                                            {"Tesk/Game/GameEvent/PopupType", 1, "New Popup type GameEvent.asset"});
  types.Register<GameEventCollectData>("GameEventCollectData",
                                       {"Game Events/CollectData", 0, "New Collect GameEvent.asset"});
}

}  // namespace Tesk::Engine
