#include "Core/Container/GameBattleUnitAgentContainer.h"

#include <algorithm>
#include <string>

#include "Core/Battle/Unit/Unit.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "platform/assets/EnumNames.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {

// The role table is fixed scene data: no entry is added or removed during a battle, so loops over
// it stay valid while agents are placed or released. The table hands out its entries read-only
// when walked, so the loops that change slots look each role up again by its key.

void GameBattleUnitAgentContainer::Initialize(IGameBattleEvent* gameBattleEvent) {
  Release();
  _gameBattleEvent = gameBattleEvent;
}

void GameBattleUnitAgentContainer::Release() {
  for (const auto& entry : _unitAgentElements) ElementsOf(entry.first)->Release();
  _registerUnitList.clear();
  _removeUnitList.clear();
  // The agents listed here are being destroyed; a caller still holding the list sees none.
  _tempUnitAgents.clear();
}

void GameBattleUnitAgentContainer::RegisterUnit(std::shared_ptr<Unit> unit) {
  if (unit == nullptr) return;
  // A second agent for one unit would fire its items twice and double its share of the cap.
  const bool waiting = std::any_of(_registerUnitList.begin(), _registerUnitList.end(),
                                   [&](const std::shared_ptr<Unit>& queued) { return queued == unit; });
  if (waiting || GetTargetAgent(unit.get()) != nullptr) return;
  _registerUnitList.push_back(std::move(unit));
  SetupActiveUnit();
}

void GameBattleUnitAgentContainer::SetupActiveUnit() {
  if (_inPass) {
    _passAgain = true;
    return;
  }
  _inPass = true;
  do {
    _passAgain = false;
    RunReinforcementPass();
  } while (_passAgain);
  _inPass = false;
}

void GameBattleUnitAgentContainer::RunReinforcementPass() {
  if (_registerUnitList.empty()) return;
  int active = LivingAgentCount();
  _removeUnitList.clear();
  for (std::size_t i = 0; i < _registerUnitList.size(); ++i) {
    if (active >= _maxActiveUnitCount) break;
    // A copy: the list may grow while the agent is set up, and the agent shares the unit.
    std::shared_ptr<Unit> unit = _registerUnitList[i];
    UnitAgentElement* slot = GetEmptyAgentElement(unit->Role);
    if (slot == nullptr) continue;

    UnitAgentFactory* factory = _unitAgentFactory.Get();
    UnitAgent* agent = factory != nullptr ? factory->CreateUnitAgent(*unit) : nullptr;
    if (agent == nullptr) {
      // Left waiting, a unit that can never enter would keep its side counted alive for the
      // whole battle, so a side of dead monsters could never be beaten.
      const std::string_view type = platform::EnumName(unit->UnitType()).value_or("?");
      platform::Log::Error(factory == nullptr ? "GameBattleUnitAgentContainer: no agent factory; a " + std::string(type) + " unit is dropped"
                                              : "GameBattleUnitAgentContainer: no agent template for a " + std::string(type) + " unit; it is dropped");
      _removeUnitList.push_back(unit.get());
      continue;
    }
    slot->SetAgent(agent);
    agent->Initialize(unit, _gameBattleEvent);
    agent->CallbackUnitDeathEvent = [side = platform::Handle<GameBattleUnitAgentContainer>(this)] {
      if (side) side->SetupActiveUnit();
    };
    _removeUnitList.push_back(unit.get());
    ++active;
  }
  std::erase_if(_registerUnitList, [this](const std::shared_ptr<Unit>& unit) {
    return std::find(_removeUnitList.begin(), _removeUnitList.end(), unit.get()) != _removeUnitList.end();
  });
  _removeUnitList.clear();
}

UnitAgentElements* GameBattleUnitAgentContainer::ElementsOf(UnitRole role) { return _unitAgentElements.Find(role); }

UnitAgentElement* GameBattleUnitAgentContainer::GetEmptyAgentElement(UnitRole role) {
  if (role == UnitRole::None) {
    if (_unitAgentElements.Empty()) return nullptr;
    role = std::prev(_unitAgentElements.end())->first;
  }
  UnitAgentElements* elements = ElementsOf(role);
  return elements != nullptr ? elements->FirstEmptyElement() : nullptr;
}

const std::vector<UnitAgent*>& GameBattleUnitAgentContainer::GetActiveAgents() {
  _tempUnitAgents.clear();
  for (const auto& [role, elements] : _unitAgentElements) elements.TryGetActiveAgent(_tempUnitAgents);
  return _tempUnitAgents;
}

UnitAgent* GameBattleUnitAgentContainer::GetTargetAgent(UnitRole role, bool isGetFallback) const {
  if (const UnitAgentElements* elements = _unitAgentElements.Find(role))
    if (UnitAgent* agent = elements->GetActiveAgent()) return agent;
  if (!isGetFallback) return nullptr;
  for (const auto& [each, elements] : _unitAgentElements)
    if (UnitAgent* agent = elements.GetActiveAgent()) return agent;
  return nullptr;
}

UnitAgent* GameBattleUnitAgentContainer::GetTargetAgent(const Unit* unit) const {
  if (unit == nullptr) return nullptr;
  for (const auto& [role, elements] : _unitAgentElements)
    for (const UnitAgentElement& element : elements.Elements)
      if (!element.IsEmpty() && element.Agent()->GetUnit() == unit) return element.Agent();
  return nullptr;
}

void GameBattleUnitAgentContainer::ProcessAgentEvent(AbilityBehaviourType behaviourType) {
  // By index, each slot read afresh: a runner's work (a hit that lands at once, a pet that
  // registers) may place or release agents on this side while the moment goes round.
  for (const auto& [role, elements] : _unitAgentElements) {
    for (std::size_t i = 0; i < elements.Elements.size(); ++i) {
      const UnitAgentElement& element = elements.Elements[i];
      if (!element.IsEmpty()) element.Agent()->ProcessItemEvent(behaviourType);
    }
  }
}

bool GameBattleUnitAgentContainer::IsAliveUnit() const {
  if (!_registerUnitList.empty()) return true;
  for (const auto& [role, elements] : _unitAgentElements)
    if (elements.IsAliveUnit()) return true;
  return false;
}

void GameBattleUnitAgentContainer::UpdateUnitStatus(UnitViewStatus status) {
  for (const auto& [role, elements] : _unitAgentElements) elements.UpdateUnitStatus(status);
}

void GameBattleUnitAgentContainer::PrintTest() {
  if (LivingAgentCount() >= _maxActiveUnitCount) platform::Log::Info("Limit Active Unit");
  SetupActiveUnit();
}

int GameBattleUnitAgentContainer::LivingAgentCount() const {
  int count = 0;
  for (const auto& [role, elements] : _unitAgentElements) count += elements.LivingAgentCount();
  return count;
}

}  // namespace Vorlen::Core
