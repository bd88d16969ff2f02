#pragma once
// The field slots of one role on a battle side, in slot order. A living agent has a unit with
// remaining HP above 0; an agent in its death sequence is not living but still occupies its slot.
#include <vector>

#include "Core/Battle/Unit/UnitViewEnums.h"
#include "Core/Container/UnitAgentElement.h"

namespace Vorlen::Core {

class UnitAgent;

class UnitAgentElements {
 public:
  // Scene data: the slots, in slot order.
  std::vector<UnitAgentElement> Elements;

  // Destroys every slot's agent object; every slot is empty afterwards.
  void Release();
  // True when some slot holds a living agent.
  bool IsAliveUnit() const;
  // Every living agent shows the status.
  void UpdateUnitStatus(UnitViewStatus status) const;
  // The first living agent in slot order, or null.
  UnitAgent* GetActiveAgent() const;
  // Appends the agent of every occupied slot, living or in its death sequence, in slot order.
  void TryGetActiveAgent(std::vector<UnitAgent*>& list) const;
  // The first empty slot in slot order, or null.
  UnitAgentElement* FirstEmptyElement();
  int LivingAgentCount() const;
};

}  // namespace Vorlen::Core
