#pragma once
// Shared by the tests of the ability kinds: a battle whose two sides pick targets by role as the
// real sides do, item views that record their floating numbers, and a fixture that arms a
// combatant with items whose abilities are written as they are in item files.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Core/Ability/ChainAbilities.h"
#include "Core/Ability/MainAbilities.h"
#include "Core/Battle/BattleTestSupport.h"
#include "platform/assets/Record.h"

namespace kindstest {

using namespace battletest;

// Two sides whose occupied slots run in role order (Defence, Attack, Support), each role in the
// order its units entered. Front asks for the first living Defence unit, Back for the first
// living Support unit; both, and All and None, fall back to the first living unit in role order.
// A released agent (no unit) no longer occupies its slot.
class RoleBattle : public IGameBattleEvent {
 public:
  std::vector<UnitAgent*> PlayerSide;
  std::vector<UnitAgent*> EnemySide;
  int Queries = 0;

  UnitAgent* GetTargetAgent(UnitType targetType, AttackType attackType) override {
    ++Queries;
    const UnitRole role = attackType == AttackType::Front ? UnitRole::Defence
                          : attackType == AttackType::Back ? UnitRole::Support
                                                           : UnitRole::None;
    const std::vector<UnitAgent*>& slots = InRoleOrder(targetType);
    for (UnitAgent* agent : slots)
      if (agent->IsAlive() && agent->GetUnit()->Role == role) return agent;
    for (UnitAgent* agent : slots)
      if (agent->IsAlive()) return agent;
    return nullptr;
  }

  const std::vector<UnitAgent*>& GetTargetAgents(UnitType targetType) override {
    ++Queries;
    return InRoleOrder(targetType);
  }

 private:
  const std::vector<UnitAgent*>& InRoleOrder(UnitType targetType) {
    std::vector<UnitAgent*>& side = targetType == UnitType::Enemy ? EnemySide : PlayerSide;
    _scratch.clear();
    for (UnitRole role : {UnitRole::Defence, UnitRole::Attack, UnitRole::Support})
      for (UnitAgent* agent : side)
        if (agent->IsInitialized() && agent->GetUnit()->Role == role) _scratch.push_back(agent);
    return _scratch;
  }
  std::vector<UnitAgent*> _scratch;
};

// Floating numbers an item shows, as "<kind name>:<value>".
class RecordingItemView : public platform::Component, public IBattleItemView {
 public:
  std::vector<std::string> Shown;
  std::vector<AbilityBehaviourType> Used;
  void ShowFloatingEffect(int value, BackpackItemEffectType type) override {
    static const char* const names[] = {"NotEnoughMp", "RestoreHp", "RestoreMp", "IncreaseHp", "IncreaseMp", "IncreaseShield"};
    const int index = static_cast<int>(type);
    Shown.push_back(std::string(index >= 0 && index < 6 ? names[index] : "None") + ":" + std::to_string(value));
  }
  void Refresh(float) override {}
  void SetFillAmount(float) override {}
  void ShowUseItemEffect(AbilityBehaviourType moment) override { Used.push_back(moment); }
};

template <class Base>
std::unique_ptr<Base> Read(const std::string& json) {
  return platform::FromJson<std::unique_ptr<Base>>(nlohmann::json::parse(json));
}

enum class Side { Player, Enemy };

class KindsTest : public ::testing::Test {
 protected:
  KindsTest() {
    RegisterTestKinds();
    platform::Random::InitState(11);
    ProbeLog().clear();
  }

  struct Fighter {
    UnitAgent* Agent = nullptr;
    RecordingViews* Views = nullptr;
    std::shared_ptr<Unit> TheUnit;
    std::shared_ptr<Backpack> Bag;
  };

  static std::shared_ptr<Unit> MakeUnit(int hp, UnitRole role = UnitRole::Attack, int shield = 0, int mana = 0,
                                        std::shared_ptr<Backpack> backpack = nullptr) {
    return std::make_shared<Unit>(hp, shield, mana, role, std::move(backpack));
  }

  Fighter Spawn(std::shared_ptr<Unit> unit, Side side = Side::Player) {
    platform::Node* node = platform::Node::Create(side == Side::Enemy ? "Monster" : "Player");
    auto& views = node->AddComponent<RecordingViews>();
    auto& agent = node->AddComponent<UnitAgent>();
    agent._isBattleEnd = &battleEnd;
    agent._unitView = &views;
    agent._unitEffectView = &views;
    agent._unitStatusUIView = &views;
    (side == Side::Enemy ? battle.EnemySide : battle.PlayerSide).push_back(&agent);
    std::shared_ptr<Backpack> bag = unit->Backpack;
    agent.Initialize(unit, &battle);
    return {&agent, &views, std::move(unit), std::move(bag)};
  }

  Fighter Monster(int hp, UnitRole role = UnitRole::Attack, int shield = 0) { return Spawn(MakeUnit(hp, role, shield), Side::Enemy); }

  // An item definition whose abilities are the given records, as an item file writes them.
  VorlenItemDataAsset& Item(const std::string& id, const std::vector<std::string>& abilities, const std::string& chainAbility = "",
                            int low = 3, int high = 5, VorlenItemCategory category = VorlenItemCategory::Weapon) {
    VorlenItemDataAsset& data = items.Make(id, 2.f, low, high, 10, category);
    for (const std::string& json : abilities) data.Abilities.push_back(Read<MainAbility>(json));
    if (!chainAbility.empty()) data.ChainAbility = Read<ChainAbility>(chainAbility);
    return data;
  }

  // A player-side combatant carrying one item on cell 0; its runner has a recording item view.
  struct Armed {
    Fighter Who;
    BattleItemEvent* Runner;
    RecordingItemView* View;
  };
  Armed Arm(VorlenItemDataAsset& data, int hp = 100, int shield = 0, int mana = 0, Side side = Side::Player,
            UnitRole role = UnitRole::Attack) {
    auto backpack = OpenBackpack();
    Place(*backpack, data, 0);
    Fighter who = Spawn(MakeUnit(hp, role, shield, mana, backpack), side);
    BattleItemEvent* runner = who.Agent->ItemEvents.at(0).get();
    return {who, runner, &ShowOn(*runner)};
  }

  RecordingItemView& ShowOn(BattleItemEvent& runner) {
    auto& view = platform::Node::Create("ItemView")->AddComponent<RecordingItemView>();
    runner.SetItemView(ViewHandle<IItemEffectView>(&view));
    return view;
  }

  ItemDefinitions items;
  Tesk::Tools::RuntimeVariableBool battleEnd;
  RoleBattle battle;
  // Last, so that it goes first: the agents are destroyed before what they point at.
  platform::Runtime runtime;
};

}  // namespace kindstest
