/*
 * Passes each signal to the side's unit container as one status for all its living units. The
 * container is reached through a handle, so a signal without a container does nothing.
 */
#include "Core/Battle/BattleIntroOutroEvent.h"

#include "Core/Battle/Unit/UnitViewEnums.h"
#include "Core/Container/GameBattleUnitAgentContainer.h"

namespace Vorlen::Core {

void BattleIntroOutroEvent::StartIntro() {
  if (GameBattleUnitAgentContainer* side = _unitContainer.Get()) side->UpdateUnitStatus(UnitViewStatus::Run);
}

void BattleIntroOutroEvent::ArriveIntro() {
  if (GameBattleUnitAgentContainer* side = _unitContainer.Get()) side->UpdateUnitStatus(UnitViewStatus::Idle);
}

void BattleIntroOutroEvent::StartOutro() {
  if (GameBattleUnitAgentContainer* side = _unitContainer.Get()) side->UpdateUnitStatus(UnitViewStatus::Run);
}

}  // namespace Vorlen::Core
