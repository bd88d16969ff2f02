#pragma once
// The battle's target queries answered through its two sides: the monsters' side when the target
// type is Enemy, the player's side for every other value (Player, Pet, None). Front looks in the
// Defence slots and Back in the Support slots; All and None name no role, so the fallback (the
// first living agent in role order) decides. The battle owns the sides and hands this to its
// agents, or answers its own queries through it.
//
// Attacks pass the opposing side (Enemy for the player and pets, Player for monsters); support
// abilities pass their own unit type.
#include <vector>

#include "Core/Battle/IGameBattleEvent.h"
#include "Core/Container/GameBattleUnitAgentContainer.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class BattleTargeting : public IGameBattleEvent {
 public:
  BattleTargeting() = default;
  BattleTargeting(GameBattleUnitAgentContainer* playerSide, GameBattleUnitAgentContainer* enemySide) {
    SetSides(playerSide, enemySide);
  }

  void SetSides(GameBattleUnitAgentContainer* playerSide, GameBattleUnitAgentContainer* enemySide);

  // The slots an attack order looks in first: Defence for Front, Support for Back, None for All
  // and None.
  static UnitRole TargetRole(AttackType attackType);
  // The side the target type names; null when that side is missing or destroyed.
  GameBattleUnitAgentContainer* SideOf(UnitType targetType) const;

  UnitAgent* GetTargetAgent(UnitType targetType, AttackType attackType) override;
  // A missing side answers an empty list.
  const std::vector<UnitAgent*>& GetTargetAgents(UnitType targetType) override;

 private:
  platform::Handle<GameBattleUnitAgentContainer> _playerSide;
  platform::Handle<GameBattleUnitAgentContainer> _enemySide;
};

}  // namespace Vorlen::Core
