/*
 * Turns a target type into one of two sides and an attack order into a role, then passes the query
 * to that side. The sides are held through handles, so a destroyed side reads as null and the
 * query answers null or an empty list.
 */
#include "Core/Container/BattleTargeting.h"

namespace Vorlen::Core {

void BattleTargeting::SetSides(GameBattleUnitAgentContainer* playerSide, GameBattleUnitAgentContainer* enemySide) {
  _playerSide = platform::Handle<GameBattleUnitAgentContainer>(playerSide);
  _enemySide = platform::Handle<GameBattleUnitAgentContainer>(enemySide);
}

UnitRole BattleTargeting::TargetRole(AttackType attackType) {
  switch (attackType) {
    case AttackType::Front:
      return UnitRole::Defence;
    case AttackType::Back:
      return UnitRole::Support;
    // With None the side finds no preferred slot and falls through to its role order.
    default:
      return UnitRole::None;
  }
}

GameBattleUnitAgentContainer* BattleTargeting::SideOf(UnitType targetType) const {
  return targetType == UnitType::Enemy ? _enemySide.Get() : _playerSide.Get();
}

UnitAgent* BattleTargeting::GetTargetAgent(UnitType targetType, AttackType attackType) {
  GameBattleUnitAgentContainer* side = SideOf(targetType);
  // The true asks for the fallback: a Front attack with no living Defence agent still hits another
  // living one.
  return side != nullptr ? side->GetTargetAgent(TargetRole(attackType), true) : nullptr;
}

const std::vector<UnitAgent*>& BattleTargeting::GetTargetAgents(UnitType targetType) {
  // Static because the function returns a reference, which must outlive the call.
  static const std::vector<UnitAgent*> none;
  GameBattleUnitAgentContainer* side = SideOf(targetType);
  return side != nullptr ? side->GetActiveAgents() : none;
}

}  // namespace Vorlen::Core
