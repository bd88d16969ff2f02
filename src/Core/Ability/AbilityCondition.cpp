/*
 * Tests run against the acting unit, which is reached by casting the event, so an event that is no
 * battle unit fails both conditions.
 */
#include "Core/Ability/AbilityCondition.h"

#include "Core/Ability/GameItemEvent.h"
#include "Core/Battle/IBattleUnitEvent.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Battle/Unit/UnitAgent.h"

namespace Vorlen::Core {

bool AbilityConditionHasUnitRoleInTeam::IsValidate(IVorlenGameEvent& vorlenGameEvent, GameItemEvent*) const {
  auto* unit = dynamic_cast<IBattleUnitEvent*>(&vorlenGameEvent);
  if (unit == nullptr) return false;
  const std::vector<UnitAgent*>& team = unit->GetTargetAgents(_targetTeam);
  for (const UnitAgent* agent : team) {
    // Both pointers are compared as the same base type, which identifies the acting unit, so its
    // own role can't meet the condition.
    if (agent == nullptr || static_cast<const IBattleUnitEvent*>(agent) == unit) continue;
    if (const Unit* member = agent->GetUnit(); member != nullptr && member->Role == _targetRole) return true;
  }
  return false;
}

bool AbilityConditionRequireMana::IsValidate(IVorlenGameEvent& vorlenGameEvent, GameItemEvent* itemEvent) const {
  auto* unit = dynamic_cast<IBattleUnitEvent*>(&vorlenGameEvent);
  // Testing twice for one run would pay twice.
  if (unit != nullptr && unit->UseMana(_requireMana)) return true;
  if (itemEvent != nullptr) itemEvent->ShowItemFloatingEffect(-1, BackpackItemEffectType::NotEnoughMp);
  return false;
}

}  // namespace Vorlen::Core
