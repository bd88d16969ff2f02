#pragma once
// Receives the intro and outro signals of the battle's presentation and makes the living units
// of one side run or stand:
//
//   StartIntro   the side's living units run onto the field
//   ArriveIntro  they stand (Idle)
//   StartOutro   they run off
//
// The battle screen has one per side; the intro and outro sequences call them at their moments.
#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class GameBattleUnitAgentContainer;

class BattleIntroOutroEvent : public platform::Component {
 public:
  // Scene data.
  platform::Handle<GameBattleUnitAgentContainer> _unitContainer;

  void StartIntro();
  void ArriveIntro();
  void StartOutro();
};

}  // namespace Vorlen::Core
