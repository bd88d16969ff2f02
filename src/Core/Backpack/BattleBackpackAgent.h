#pragma once
// A backpack board in battle: the player's backpack during a fight, or a monster's in the battle
// preview. Disabled, it lets go of its item views and counts as unbound until it is shown again
// (SetBackpack or Initialize).
#include "Core/Backpack/BackpackAgent.h"

namespace Vorlen::Core {

class BattleBackpackAgent : public BackpackAgent {
 protected:
  void OnDisable() override;
};

}  // namespace Vorlen::Core
