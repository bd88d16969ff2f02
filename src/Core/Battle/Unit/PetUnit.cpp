/*
 * Builds a pet's unit from its table stats with no backpack, sharing ownership of the summoning
 * item's runner.
 */
#include "Core/Battle/Unit/PetUnit.h"

#include "Core/Battle/BattleItemEvent.h"
#include "Core/Character/PetTableAsset.h"

namespace Vorlen::Core {

PetUnit::PetUnit(const GameAssets::PetData& petData, std::shared_ptr<BattleItemEvent> itemEvent)
    : Unit(petData.Hp, petData.Shield, petData.Mana, petData.Role, nullptr), ItemEvent(std::move(itemEvent)) {}

}  // namespace Vorlen::Core
