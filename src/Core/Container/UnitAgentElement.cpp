/*
 * Places, replaces and removes the agent of one slot.
 */
#include "Core/Container/UnitAgentElement.h"

#include "Core/Battle/Unit/UnitAgent.h"

namespace Vorlen::Core {

bool UnitAgentElement::IsEmpty() const {
  const UnitAgent* agent = Agent();
  return agent == nullptr || !agent->IsInitialized();
}

void UnitAgentElement::SetAgent(UnitAgent* agent) {
  UnitAgent* previous = Agent();
  // Placing the same agent again must not destroy it, hence the second comparison.
  if (previous != nullptr && previous != agent) platform::Destroy(&previous->GetNode());
  _agent = platform::Handle<UnitAgent>(agent);
  if (agent == nullptr) return;
  platform::Node& node = agent->GetNode();
  // The world position is dropped on purpose; the next line then puts the agent exactly on the
  // slot's node.
  node.SetParent(_agentParent.Get(), platform::KeepWorldPosition::No);
  node.SetLocalPosition({0, 0});
}

// Destruction is deferred, so the handle is reset by hand to free the slot now.
void UnitAgentElement::DestroyAgent() {
  if (UnitAgent* agent = Agent()) platform::Destroy(&agent->GetNode());
  _agent.Reset();
}

}  // namespace Vorlen::Core
