/*
 * Fires an equipped item's abilities for a moment of the manage phase and passes the coin and mana
 * they earn on to the item's view.
 */
#include "Core/GameAgent/ManageItemEvent.h"

namespace Vorlen::Core {

bool ManageItemEvent::Process(IGameManageEvent& gameManageEvent, AbilityBehaviourType behaviourType) {
  if (!ProgressAbility(gameManageEvent, behaviourType)) return false;
  // Runs after the whole list has fired, once per call however many abilities activated.
  if (OnActivatedItemCallback) OnActivatedItemCallback(behaviourType);
  return true;
}

bool ManageItemEvent::ProgressAbility(IGameManageEvent& gameManageEvent, AbilityBehaviourType behaviourType) {
  return ExecuteAbilities(gameManageEvent, behaviourType, UnitType::None);
}

void ManageItemEvent::IncreaseCoin(int value) {
  if (ManageGameItemAgent* agent = _manageGameItemAgent.Get()) agent->IncreaseCoin(value);
}

void ManageItemEvent::IncreasePermanentMana(int value) {
  if (ManageGameItemAgent* agent = _manageGameItemAgent.Get()) agent->IncreasePermanentMana(value);
}

}  // namespace Vorlen::Core
