#include "Core/Container/UnitAgentElements.h"

#include "Core/Battle/Unit/UnitAgent.h"

namespace Vorlen::Core {

// The status loop goes by index and reads each slot afresh: what a view does with a status may
// reach back into this side. The other loops call nothing that could.

void UnitAgentElements::Release() {
  for (UnitAgentElement& element : Elements) element.DestroyAgent();
}

bool UnitAgentElements::IsAliveUnit() const { return GetActiveAgent() != nullptr; }

void UnitAgentElements::UpdateUnitStatus(UnitViewStatus status) const {
  for (std::size_t i = 0; i < Elements.size(); ++i)
    if (UnitAgent* agent = Elements[i].Agent(); agent != nullptr && agent->IsAlive()) agent->UpdateUnitStatus(status);
}

UnitAgent* UnitAgentElements::GetActiveAgent() const {
  for (const UnitAgentElement& element : Elements)
    if (UnitAgent* agent = element.Agent(); agent != nullptr && agent->IsAlive()) return agent;
  return nullptr;
}

void UnitAgentElements::TryGetActiveAgent(std::vector<UnitAgent*>& list) const {
  for (const UnitAgentElement& element : Elements)
    if (!element.IsEmpty()) list.push_back(element.Agent());
}

UnitAgentElement* UnitAgentElements::FirstEmptyElement() {
  for (UnitAgentElement& element : Elements)
    if (element.IsEmpty()) return &element;
  return nullptr;
}

int UnitAgentElements::LivingAgentCount() const {
  int count = 0;
  for (const UnitAgentElement& element : Elements)
    if (const UnitAgent* agent = element.Agent(); agent != nullptr && agent->IsAlive()) ++count;
  return count;
}

}  // namespace Vorlen::Core
