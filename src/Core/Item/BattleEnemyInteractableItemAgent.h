#pragma once
// The item selection of the monster backpack preview: presses and releases always count, even
// while items are locked or a popup is open.
#include "Core/Item/MainGameInteractableItemAgent.h"

namespace Vorlen::Core {

class BattleEnemyInteractableItemAgent : public MainGameInteractableItemAgent {
 public:
  bool CheckPressCondition() override { return true; }
  bool CheckPressUpCondition() override { return true; }
};

}  // namespace Vorlen::Core
