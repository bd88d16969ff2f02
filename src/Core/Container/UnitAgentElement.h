#pragma once
// One field slot of a battle side: the node an agent stands under, and the agent standing there.
//
// A slot counts as empty when it holds no agent, when its agent's object has been destroyed, or
// when its agent has released its unit (2 s after the unit's death). An agent in its death
// sequence still has its unit, so it keeps the slot until it is released.
//
// The slot holds its agent through a weak handle: an agent destroyed by anyone else simply
// leaves the slot empty.
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace Vorlen::Core {

class UnitAgent;

class UnitAgentElement {
 public:
  UnitAgentElement() = default;
  explicit UnitAgentElement(platform::Node* agentParent) : _agentParent(agentParent) {}

  // Scene data: an agent placed here is put under this node at its origin. Without one the
  // agent stays a root of its scene.
  platform::Handle<platform::Node> _agentParent;

  // The agent placed here, null when there is none or its object is gone. A released agent is
  // still answered (it has no unit); IsEmpty tells the two apart.
  UnitAgent* Agent() const { return _agent.Get(); }
  bool IsEmpty() const;

  // Stores the agent and puts its node under the slot's node at local position zero. The
  // template's agent is expected on the root node the factory made, so that moving the agent's
  // node moves the whole agent object. A released agent left in the slot is destroyed first:
  // nothing else refers to it, and left alone it would stay in the scene until it unloads.
  void SetAgent(UnitAgent* agent);

  // Destroys the agent's object (at the end of the frame) and forgets it at once, so the slot is
  // empty for a unit placed in the same frame.
  void DestroyAgent();

 private:
  platform::Handle<UnitAgent> _agent;
};

}  // namespace Vorlen::Core
