/*
 * Turns a unit into its on-screen agent in two steps: the unit's side, and for an enemy its
 * category, points at one template member, then that template is instantiated and searched for a
 * UnitAgent. The pointer stays null until something matches, so one check covers unmatched units
 * and empty templates alike.
 */
#include "Core/Battle/Unit/UnitAgentFactory.h"

#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

UnitAgent* UnitAgentFactory::CreateUnitAgent(const Unit& unit) {
  const AgentTemplate* agentTemplate = nullptr;
  switch (unit.UnitType()) {
    case ::UnitType::Player:
      agentTemplate = &_playerUnitAgentTemplate;
      break;
    case ::UnitType::Pet:
      agentTemplate = &_petUnitAgentTemplate;
      break;
    case ::UnitType::Enemy: {
      // An enemy-sided unit that isn't an EnemyUnit counts as None, which passes none of the three
      // tests below.
      const auto* enemy = dynamic_cast<const EnemyUnit*>(&unit);
      const MonsterCategory category = enemy != nullptr ? enemy->Category : MonsterCategory::None;
      if (category == MonsterCategory::Normal) agentTemplate = &_monsterUnitAgentTemplate;
      if (category == MonsterCategory::Elite) agentTemplate = &_monsterEliteUnitAgentTemplate;
      if (category == MonsterCategory::Boss) agentTemplate = &_monsterBossUnitAgentTemplate;
      break;
    }
    default:
      break;
  }
  if (agentTemplate == nullptr || !*agentTemplate) return nullptr;
  platform::Node* node = platform::Instantiate(nullptr, "UnitAgent", *agentTemplate);
  // Inactive nodes are searched too, so an agent built switched off isn't taken for a missing one
  // and destroyed.
  auto* agent = node->GetComponentInChildren<UnitAgent>(platform::IncludeInactive::Yes);
  if (agent == nullptr) platform::Destroy(node);
  return agent;
}

}  // namespace Vorlen::Core
