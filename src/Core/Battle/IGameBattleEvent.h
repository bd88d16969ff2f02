#pragma once
// The battle as its combatants ask it for targets. The battle answers through its two sides: the
// monsters' side for UnitType::Enemy, the player's side (player and pets) for every other value.
#include <vector>

#include "Core/Ability/IVorlenGameEvent.h"
#include "Core/Battle/UnitEnums.h"

namespace Vorlen::Core {

class UnitAgent;

class IGameBattleEvent : public IVorlenGameEvent {
 public:
  // Front picks the first living unit in the Defence slots, Back in the Support slots; both, and
  // All and None, fall back to the first living unit in role order. Null when none lives.
  virtual UnitAgent* GetTargetAgent(UnitType targetType, AttackType attackType) = 0;
  // Every occupied slot of the side, dying units included; the side's scratch list.
  virtual const std::vector<UnitAgent*>& GetTargetAgents(UnitType targetType) = 0;
};

}  // namespace Vorlen::Core
