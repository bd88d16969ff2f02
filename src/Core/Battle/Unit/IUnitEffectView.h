#pragma once
// The feedbacks and floating numbers of a unit's battle events. An event kind the view has no
// feedback or number pool for shows nothing.
#include <string_view>

#include "Core/Battle/Unit/UnitViewEnums.h"

namespace Vorlen::Core {

class IUnitEffectView {
 public:
  virtual ~IUnitEffectView() = default;
  // The feedback and the floating text of one event kind.
  virtual void DisplayEffect(UnitBattleEventType type, std::string_view text) = 0;
  // The feedback of one kind with the floating text of another (a pet's hit: the Pet feedback
  // with the Damage or Critical numbers).
  virtual void DisplayEffect(UnitBattleEventType effectType, UnitBattleEventType textType, std::string_view text) = 0;
  virtual void ShieldOffEffect() = 0;
};

}  // namespace Vorlen::Core
