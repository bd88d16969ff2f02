#pragma once
// One side of a battle: the player's (the player and the pets) or the monsters'. It holds the
// side's field slots grouped by role, a waiting list of units that have not found a slot yet and
// a cap on living units; it creates agents for the units that enter, lets waiting units in when
// a slot frees, answers target queries by role and hands every item moment to its agents.
//
// The order of the role table's entries is the side's role order: target fallbacks, listings and
// item moments go role by role in that order, each role in slot order.
//
//   RegisterUnit(unit)        the unit joins the waiting list, then a reinforcement pass runs
//   reinforcement pass        for each waiting unit in registration order, while fewer than
//                             _maxActiveUnitCount agents live: the first empty slot of its role
//                             (a unit without a role takes the last role's slots) gets a new
//                             agent, initialised with the unit and the battle; without a free
//                             slot the unit keeps waiting
//   an agent is released      (2 s after its unit's death) its slot is free and a pass runs
//
// Queries allocate nothing once warm: GetActiveAgents fills one list kept by the side and
// returns it; the next call overwrites it, so a caller that acts on the entries (and may cause
// further queries through on-hit abilities) copies it first.
#include <memory>
#include <vector>

#include "Core/Item/ItemEnums.h"
#include "Core/Battle/IGameBattleEvent.h"
#include "Core/Battle/Unit/UnitAgentFactory.h"
#include "Core/Battle/Unit/UnitViewEnums.h"
#include "Core/Battle/UnitEnums.h"
#include "Core/Container/UnitAgentElements.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/core/Component.h"

namespace Vorlen::Core {

class Unit;
class UnitAgent;

class GameBattleUnitAgentContainer : public platform::Component {
 public:
  // Scene data.
  platform::Handle<UnitAgentFactory> _unitAgentFactory;
  // The most living units the side puts on the field at once.
  int _maxActiveUnitCount = 3;
  // The slots of each role; the entries' order is the role order.
  Tesk::Tools::SerializeDictionary<UnitRole, UnitAgentElements> _unitAgentElements;

  // Releases what the last battle left, then keeps the battle to hand to every new agent.
  void Initialize(IGameBattleEvent* gameBattleEvent);
  // Destroys every slot's agent object and empties the waiting list.
  void Release();
  // Queues the unit and lets it in at once when its role has a free slot and the cap allows.
  // A unit already waiting or already on the field is not queued twice.
  void RegisterUnit(std::shared_ptr<Unit> unit);
  // The reinforcement pass; also every placed agent's death callback.
  void SetupActiveUnit();

  // The first empty slot of the role; for UnitRole::None the first empty slot of the last role
  // in role order. Null when the role has no slots or none is free.
  UnitAgentElement* GetEmptyAgentElement(UnitRole role);
  // The agents of all occupied slots, dying ones included, role by role in role order. The
  // side's scratch list: overwritten by the next call.
  const std::vector<UnitAgent*>& GetActiveAgents();
  // The first living agent of the role; when there is none and isGetFallback is set, the first
  // living agent of the first role in role order that has one. Null otherwise.
  UnitAgent* GetTargetAgent(UnitRole role, bool isGetFallback) const;
  // The agent of the occupied slot that holds this unit, or null.
  UnitAgent* GetTargetAgent(const Unit* unit) const;
  // Every occupied slot's agent runs its items for the moment (agents at 0 HP do nothing).
  void ProcessAgentEvent(AbilityBehaviourType behaviourType);
  // True while a unit waits, otherwise while some agent lives.
  bool IsAliveUnit() const;
  // Every living agent shows the status.
  void UpdateUnitStatus(UnitViewStatus status);
  // A debug aid: logs "Limit Active Unit" when the living agents have reached the cap, then
  // runs a reinforcement pass.
  void PrintTest();

  int LivingAgentCount() const;
  const std::vector<std::shared_ptr<Unit>>& WaitingUnits() const { return _registerUnitList; }
  IGameBattleEvent* GameBattleEvent() const { return _gameBattleEvent; }

 private:
  void RunReinforcementPass();
  UnitAgentElements* ElementsOf(UnitRole role);

  IGameBattleEvent* _gameBattleEvent = nullptr;
  // Waiting units in registration order.
  std::vector<std::shared_ptr<Unit>> _registerUnitList;
  // Scratch of one pass: the units it took off the waiting list.
  std::vector<Unit*> _removeUnitList;
  // Scratch result of GetActiveAgents.
  std::vector<UnitAgent*> _tempUnitAgents;
  // A pass started while one runs (an agent's set-up registering a unit) runs after it instead
  // of inside it, so the waiting list is never changed under the running pass.
  bool _inPass = false;
  bool _passAgain = false;
};

}  // namespace Vorlen::Core
