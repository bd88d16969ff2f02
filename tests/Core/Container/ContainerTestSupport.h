#pragma once
// Shared by the container and targeting tests: battle sides built on real nodes, each role's
// slots as child nodes of the side, an agent factory whose five templates all build a plain
// agent with recording views, and units known by name.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Core/Battle/BattleTestSupport.h"
#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/UnitAgentFactory.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Container/BattleTargeting.h"
#include "Core/Container/GameBattleUnitAgentContainer.h"

namespace containertest {

using namespace battletest;

// Frames of 1/60 s a little short of, and a little past, the 2 s between a death and the release.
constexpr int FramesBeforeRelease = 110;
constexpr int FramesPastRelease = 130;

struct SlotSpec {
  UnitRole Role;
  int Count;
};

class ContainerTest : public BattleTest {
 protected:
  ContainerTest() {
    platform::Node* factoryNode = platform::Node::Create("Factory");
    factory = &factoryNode->AddComponent<UnitAgentFactory>();
    UnitAgentFactory::AgentTemplate build = [this](platform::Node& root) {
      auto& views = root.AddComponent<RecordingViews>();
      auto& agent = root.AddComponent<UnitAgent>();
      agent._isBattleEnd = &battleEnd;
      agent._unitView = &views;
      agent._unitEffectView = &views;
      agent._unitStatusUIView = &views;
    };
    factory->_playerUnitAgentTemplate = build;
    factory->_petUnitAgentTemplate = build;
    factory->_monsterUnitAgentTemplate = build;
    factory->_monsterEliteUnitAgentTemplate = build;
    factory->_monsterBossUnitAgentTemplate = build;
  }

  // A side whose role order is the order of `slots`, initialised with `targeting` as its battle.
  GameBattleUnitAgentContainer& MakeSide(const std::string& name, const std::vector<SlotSpec>& slots, int cap = 3) {
    platform::Node* node = platform::Node::Create(name);
    auto& side = node->AddComponent<GameBattleUnitAgentContainer>();
    side._unitAgentFactory = factory;
    side._maxActiveUnitCount = cap;
    for (const SlotSpec& spec : slots) {
      UnitAgentElements elements;
      for (int i = 0; i < spec.Count; ++i) {
        const std::string slotName = std::string(platform::EnumName(spec.Role).value_or("?")) + std::to_string(i);
        elements.Elements.emplace_back(node->CreateChild(slotName));
      }
      side._unitAgentElements.Add(spec.Role, std::move(elements));
    }
    side.Initialize(&targeting);
    return side;
  }

  // A player-side unit (the player's type) with a name.
  std::shared_ptr<Unit> Ally(const std::string& name, UnitRole role, int hp = 10, std::shared_ptr<Backpack> backpack = nullptr) {
    auto unit = std::make_shared<Unit>(hp, 0, 0, role, std::move(backpack));
    names[unit.get()] = name;
    return unit;
  }

  // A normal monster with a name.
  std::shared_ptr<Unit> Monster(const std::string& name, UnitRole role, int hp = 10) {
    auto data = std::make_unique<MonsterDataAsset>();
    data->Hp = hp;
    data->Role = role;
    auto unit = std::make_shared<EnemyUnit>(*data);
    monsterData.push_back(std::move(data));
    names[unit.get()] = name;
    return unit;
  }

  std::string NameOf(const UnitAgent* agent) const {
    if (agent == nullptr) return "none";
    if (agent->GetUnit() == nullptr) return "released";
    auto it = names.find(agent->GetUnit());
    return it != names.end() ? it->second : "?";
  }

  std::vector<std::string> Names(const std::vector<UnitAgent*>& agents) const {
    std::vector<std::string> out;
    for (const UnitAgent* agent : agents) out.push_back(NameOf(agent));
    return out;
  }

  std::vector<std::string> Waiting(const GameBattleUnitAgentContainer& side) const {
    std::vector<std::string> out;
    for (const auto& unit : side.WaitingUnits()) out.push_back(names.at(unit.get()));
    return out;
  }

  static void Kill(Unit& unit) { unit.IncreaseRemainHp(-unit.RemainHp()); }

  UnitAgentFactory* factory = nullptr;
  BattleTargeting targeting;
  std::map<const Unit*, std::string> names;
  std::vector<std::unique_ptr<MonsterDataAsset>> monsterData;
};

}  // namespace containertest
