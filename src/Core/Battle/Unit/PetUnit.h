#pragma once
// A pet summoned by a pet item for one battle. It has no backpack: it fires the runner of the
// item that summoned it, which the player's agent holds too but leaves to the pet.
#include <memory>

#include "Core/Battle/Unit/Unit.h"

namespace Vorlen::GameAssets {
struct PetData;
}

namespace Vorlen::Core {

class BattleItemEvent;

class PetUnit : public Unit {
 public:
  PetUnit(const GameAssets::PetData& petData, std::shared_ptr<BattleItemEvent> itemEvent);

  ::UnitType UnitType() const override { return ::UnitType::Pet; }

  // The runner of the pet item that summoned this pet.
  std::shared_ptr<BattleItemEvent> ItemEvent;
};

}  // namespace Vorlen::Core
