/*
 * Makes nine asset types known to the registry it is given: six events, one collection and two
 * runtime variables. It keeps no state of its own, and each type gets one Register call that ties
 * a C++ class to a type name and a small descriptor. Asset files carry the type name, so renaming
 * one here means changing the files that use it.
 */
#include "CustomSO/GameAssetChannels.h"

#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "CustomSO/GameEvent/GameEventMonsterDataAsset.h"
#include "CustomSO/GameEvent/GameEventNewContentsData.h"
#include "CustomSO/GameEvent/GameEventPointerEventData.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "CustomSO/Variable/RuntimeVariableItemFloatingEffect.h"
#include "CustomSO/Variable/RuntimeVariableVorlenItemAgent.h"

namespace Vorlen::GameAssets {

void RegisterGameAssetChannels(platform::AssetTypeRegistry& types) {
  // The template argument and the first string are paired by hand and the compiler does not
  // compare them, so check both when copying a call.
  types.Register<GameEventVorlenItemAgent>("GameEventVorlenItemAgent",
                                           {"Game Events/Vorlen/ItemAgent", 0, "New GameEventVorlenItemAgent"});
  types.Register<GameEventVorlenItemData>("GameEventVorlenItemData",
                                          {"Game Events/Vorlen/ItemData", 0, "New GameEventVorlenItemData"});
  types.Register<GameEventMonsterDataAsset>("GameEventMonsterDataAsset",
                                            {"Game Events/Vorlen/MonsterData", 0, "New GameEventMonsterDataAsset"});
  types.Register<GameEventPointerEventData>("GameEventPointerEventData",
                                            {"Game Events/Vorlen/PointerEventData", 0, "New GameEventPointerEventData"});
  // This descriptor and the next use a longer path and a last string without the leading "New",
  // unlike the other seven.
  types.Register<GameEventILobbyEvent>(
      "GameEventILobbyEvent", {"Tesk/Vorlen/CustomSO/GameEvent/GameEventILobbyEvent", 0, "GameEventILobbyEvent"});
  types.Register<GameEventNewContentsData>(
      "GameEventNewContentsData", {"Tesk/Vorlen/CustomSO/GameEvent/NewContentsData", 0, "GameEventNewContentsData"});
  // Collections and variables go through the same call as events; a further type needs its include
  // above and one call here.
  types.Register<CollectionVorlenGameItemAgent>(
      "CollectionVorlenGameItemAgent", {"Collections/Vorlen/GameItemAgent", 0, "New CollectionVorlenGameItemAgent"});
  types.Register<RuntimeVariableVorlenItemAgent>(
      "RuntimeVariableVorlenItemAgent", {"Variables/Runtime/Vorlen/ItemAgent", 0, "New RuntimeVariableVorlenItemAgent"});
  types.Register<RuntimeVariableItemFloatingEffect>(
      "RuntimeVariableItemFloatingEffect",
      {"Variables/Runtime/Vorlen/ItemFloatingEffect", 0, "New RuntimeVariableItemFloatingEffect"});
}

}  // namespace Vorlen::GameAssets
