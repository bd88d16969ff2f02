#pragma once
// The manage phase as the manage-time abilities and acquisitions act on it: healing the player's
// unit between battles.
#include "Core/Ability/IVorlenGameEvent.h"

namespace Vorlen::Core {

class IGameManageEvent : public IVorlenGameEvent {
 public:
  // Heals the run's player unit by restoreHp, never above its maximum HP.
  virtual void RestoreHp(int restoreHp) = 0;
};

}  // namespace Vorlen::Core
