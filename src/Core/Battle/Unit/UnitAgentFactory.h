#pragma once
// Creates the agent object for a unit from one of five templates: the player's, a pet's, and one
// per monster category. A template is a builder that fills a new root node with the agent and
// its views; the factory returns the agent it finds there.
#include <functional>

#include "platform/core/Component.h"

namespace platform {
class Node;
}

namespace Vorlen::Core {

class Unit;
class UnitAgent;

class UnitAgentFactory : public platform::Component {
 public:
  using AgentTemplate = std::function<void(platform::Node&)>;

  // Scene data.
  AgentTemplate _playerUnitAgentTemplate;
  AgentTemplate _petUnitAgentTemplate;
  AgentTemplate _monsterUnitAgentTemplate;
  AgentTemplate _monsterEliteUnitAgentTemplate;
  AgentTemplate _monsterBossUnitAgentTemplate;

  // A new agent without a parent for the unit, by its side and, for a monster, its category.
  // Null for any other side or category, for a missing template, and for a template that builds
  // no agent (its node is destroyed again).
  UnitAgent* CreateUnitAgent(const Unit& unit);
};

}  // namespace Vorlen::Core
