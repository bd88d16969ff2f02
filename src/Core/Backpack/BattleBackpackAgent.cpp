/*
 * Unbinds the board and clears its item views when disabled.
 */
#include "Core/Backpack/BattleBackpackAgent.h"

namespace Vorlen::Core {

void BattleBackpackAgent::OnDisable() {
  SetInitialized(false);
  ClearItemViews();
}

}  // namespace Vorlen::Core
