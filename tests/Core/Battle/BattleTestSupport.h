#pragma once
// Shared by the ability and battle tests: item definitions made in code, probe abilities that
// record when and how they run, a battle with two plain sides, unit agents on real nodes with
// recording views, and a launcher whose throws land when the test says.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Ability/AbilityKinds.h"
#include "Core/Ability/GameItemEvent.h"
#include "Core/Ability/MainAbilities.h"
#include "Core/Backpack/Backpack.h"
#include "Core/Battle/BattleItemEvent.h"
#include "Core/Battle/IGameBattleEvent.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/assets/PolymorphicRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/util/Random.h"

namespace battletest {

using namespace Vorlen::Core;
using Vorlen::GameAssets::VorlenItemDataAsset;

constexpr auto Ready = AbilityBehaviourType::BattleReady;
constexpr auto Play = AbilityBehaviourType::BattlePlay;
constexpr auto Manage = AbilityBehaviourType::ManageReady;
constexpr auto Damaged = AbilityBehaviourType::BattleDamaged;
constexpr auto End = AbilityBehaviourType::BattleEnd;

// One line per run of a probe, in order: "<tag>@<item id>".
inline std::vector<std::string>& ProbeLog() {
  static std::vector<std::string> log;
  return log;
}

// A main ability that records each run and answers `result`.
class ProbeAbility : public MainAbility {
 public:
  ProbeAbility() : MainAbility(AbilityBehaviourType::BattlePlay) {}
  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("tag", Tag);
    v("result", Result);
  }
  std::string Tag = "probe";
  bool Result = true;
  int Runs = 0;

 protected:
  bool ExecuteInternal(IVorlenGameEvent&, AbilityBehaviourType, UnitType) override {
    ++Runs;
    ProbeLog().push_back(Tag + "@" + (Item() != nullptr && Item()->ItemData != nullptr ? Item()->ItemData->Id : "?"));
    return Result;
  }
};

// A chain ability that records each effect call: "<target item id or none>x<value>".
class ProbeChainAbility : public ChainAbility {
 public:
  ProbeChainAbility() : ChainAbility(AbilityBehaviourType::BattlePlay) {}
  template <class V>
  void Fields(V& v) {
    ChainAbility::Fields(v);
  }
  void SetRule(ChainConditionType type, ChainTargetType target, std::unique_ptr<ChainAbilityCondition> condition) {
    chainConditionType = type;
    _chainTargetType = target;
    _chainCondition = std::move(condition);
  }
  std::vector<std::string> Calls;

  void OnChainAbilityEvent(IBattleUnitEvent&, GameItemEvent* target, int value) override {
    const std::string id = target == nullptr ? "none" : target->Item().ItemData->Id + (target == ItemEvent() ? "(own)" : "");
    Calls.push_back(id + "x" + std::to_string(value));
  }
};

inline void RegisterTestKinds() {
  Vorlen::Core::RegisterAbilityKinds();
  platform::PolymorphicRegistry<MainAbility>::Global().Register<ProbeAbility>("TestProbeAbility");
  platform::PolymorphicRegistry<Ability>::Global().Register<ProbeAbility>("TestProbeAbility");
  platform::PolymorphicRegistry<ChainAbility>::Global().Register<ProbeChainAbility>("TestProbeChainAbility");
  platform::PolymorphicRegistry<Ability>::Global().Register<ProbeChainAbility>("TestProbeChainAbility");
}

// Item definitions made in code: a one-cell shape, stats as given. Kept by the fixture.
class ItemDefinitions {
 public:
  VorlenItemDataAsset& Make(const std::string& id, float cooldown = 2.f, int low = 3, int high = 5, int priority = 10,
                            VorlenItemCategory category = VorlenItemCategory::Weapon) {
    auto data = std::make_unique<VorlenItemDataAsset>();
    data->Id = id;
    data->Cooldown = cooldown;
    data->LowDamage = low;
    data->HighDamage = high;
    data->Priority = priority;
    data->Category = category;
    data->SetShape(1, 1, {ItemSlot(ItemSlotType::Equip)});
    _items.push_back(std::move(data));
    return *_items.back();
  }

  static ProbeAbility& AddProbe(VorlenItemDataAsset& data, const std::string& tag, AbilityBehaviourType moments, bool result = true) {
    auto probe = std::make_unique<ProbeAbility>();
    probe->Tag = tag;
    probe->BehaviourType = moments;
    probe->Result = result;
    ProbeAbility& ref = *probe;
    data.Abilities.push_back(std::move(probe));
    return ref;
  }

 private:
  std::vector<std::unique_ptr<VorlenItemDataAsset>> _items;
};

// A backpack of 48 active cells whose items each lie on one cell.
inline std::shared_ptr<Backpack> OpenBackpack() {
  return std::make_shared<Backpack>(std::vector<BackpackSlotStatus>(48, BackpackSlotStatus::Active));
}

inline ::EquipItem& Place(Backpack& backpack, const VorlenItemDataAsset& data, int cell, std::vector<int> chainCells = {}) {
  VorlenItem item(&data, 0);
  return backpack.EquipItemEvent(item, {cell}, chainCells);
}

// Two plain sides: the monsters' for Enemy, the player's otherwise; the first living unit is the
// target of every attack order.
class TestBattle : public IGameBattleEvent {
 public:
  std::vector<UnitAgent*> PlayerSide;
  std::vector<UnitAgent*> EnemySide;

  UnitAgent* GetTargetAgent(UnitType targetType, AttackType) override {
    for (UnitAgent* agent : Side(targetType))
      if (agent->IsAlive()) return agent;
    return nullptr;
  }
  const std::vector<UnitAgent*>& GetTargetAgents(UnitType targetType) override {
    _scratch = Side(targetType);
    return _scratch;
  }

 private:
  std::vector<UnitAgent*>& Side(UnitType type) { return type == UnitType::Enemy ? EnemySide : PlayerSide; }
  std::vector<UnitAgent*> _scratch;
};

// Records what the agent shows.
class RecordingViews : public platform::Component, public IUnitView, public IUnitEffectView, public IUnitStatusView {
 public:
  std::vector<UnitViewStatus> Statuses;
  // "<event kind number>:<text>", or "<effect>/<numbers>:<text>" for the two-kind form.
  std::vector<std::string> Effects;
  int ShieldOffs = 0;
  bool GaugeShown = false;
  float HpGauge = -1;
  int ManaDrawn = -1, ManaScale = -1, ShieldShown = -1;

  void UpdateView(UnitViewStatus status) override { Statuses.push_back(status); }
  void DisplayEffect(UnitBattleEventType type, std::string_view text) override {
    Effects.push_back(std::to_string(static_cast<int>(type)) + ":" + std::string(text));
  }
  void DisplayEffect(UnitBattleEventType effect, UnitBattleEventType numbers, std::string_view text) override {
    Effects.push_back(std::to_string(static_cast<int>(effect)) + "/" + std::to_string(static_cast<int>(numbers)) + ":" + std::string(text));
  }
  void ShieldOffEffect() override { ++ShieldOffs; }
  void ActiveGaugeView(bool active) override { GaugeShown = active; }
  void ActiveManaGaugeView(bool) override {}
  void RefreshHpGauge(int hp, int maxHp) override { HpGauge = hp <= 0 ? 0.f : static_cast<float>(hp) / static_cast<float>(maxHp); }
  void RefreshManaGauge(int remainMana, int maxMana) override {
    ManaDrawn = remainMana;
    ManaScale = maxMana;
  }
  void RefreshShieldView(int shield) override { ShieldShown = shield; }
};

// Throws land only when the test calls Land (all in flight, in throw order).
class HeldLauncher : public platform::Component, public IThrowingWeaponLauncher {
 public:
  struct Throwing {
    platform::Node* Target;
    const Vorlen::GameAssets::SpriteAsset* Sprite;
    std::function<void()> OnArrive;
  };
  std::vector<Throwing> InFlight;

  void Throw(platform::Node& target, const Vorlen::GameAssets::SpriteAsset* sprite, std::function<void()> onArrive) override {
    InFlight.push_back({&target, sprite, std::move(onArrive)});
  }
  void Land() {
    std::vector<Throwing> landing = std::move(InFlight);
    InFlight.clear();
    for (Throwing& t : landing) t.OnArrive();
  }
};

// A runtime at 60 frames per second with a fixed seed, test kinds registered, and helpers that
// put agents with recording views on the field.
class BattleTest : public ::testing::Test {
 protected:
  BattleTest() {
    RegisterTestKinds();
    platform::Random::InitState(7);
    ProbeLog().clear();
  }

  struct Fighter {
    UnitAgent* Agent;
    RecordingViews* Views;
    std::shared_ptr<Unit> TheUnit;
  };

  Fighter Spawn(std::shared_ptr<Unit> unit, bool enemySide = false) {
    platform::Node* node = platform::Node::Create(enemySide ? "Monster" : "Player");
    auto& views = node->AddComponent<RecordingViews>();
    auto& agent = node->AddComponent<UnitAgent>();
    agent._isBattleEnd = &battleEnd;
    agent._unitView = &views;
    agent._unitEffectView = &views;
    agent._unitStatusUIView = &views;
    agent.Initialize(unit, &battle);
    (enemySide ? battle.EnemySide : battle.PlayerSide).push_back(&agent);
    return {&agent, &views, std::move(unit)};
  }

  static std::shared_ptr<Unit> MakeUnit(int hp, int shield = 0, int mana = 0, std::shared_ptr<Backpack> backpack = nullptr) {
    return std::make_shared<Unit>(hp, shield, mana, UnitRole::Attack, std::move(backpack));
  }

  ItemDefinitions items;
  Tesk::Tools::RuntimeVariableBool battleEnd;
  TestBattle battle;
  // Last, so that it goes first: the agents are destroyed before what they point at.
  platform::Runtime runtime;
};

}  // namespace battletest
