#pragma once
// Shared by the battle phase tests: a whole run's battle played headless on the real frame loop
// at a fixed 1/60 s frame and a fixed seed. Items, monsters and floors are written as data files
// into memory beside the shipped channels, so they load as the game's own do; the run manager and
// the battle screen come from their standard builders (HeadlessBattle). The enemy backpack
// overlay is a stand-in that holds game time still while shown, as the real one does.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/BattleTestSupport.h"
#include "Core/Battle/BattleTimer.h"
#include "Core/Battle/GameBattleAgent.h"
#include "Core/Battle/HeadlessBattle.h"
#include "Core/Battle/Unit/EnemyAgent.h"
#include "Core/Battle/Unit/IEnemyBackpackView.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/Container/GameBattleUnitAgentContainer.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/RunTestSupport.h"
#include "Core/Stage/FloorDataAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/store/KeyValueStore.h"

namespace battlephasetest {

using namespace Vorlen::Core;
using Vorlen::GameAssets::VorlenItemDataAsset;
using State = GameBattleAgent::BattleState;

constexpr int FramesPerSecond = 60;

// The enemy backpack overlay as the battle sees it: it holds game time still while shown (a
// counted pause hold) and writes down what it showed and when.
class PreviewOverlay : public platform::Component, public IEnemyBackpackView {
 public:
  struct Showing {
    const MonsterDataAsset* Monster;
    platform::Node* Target;
    double ShownAtRealTime;
    double ShownAtGameTime;
    double HiddenAtRealTime = -1;
    double HiddenAtGameTime = -1;
  };
  std::vector<Showing> Shown;

  void ShowDisplay(const MonsterDataAsset* monster, platform::Node* target) override {
    if (monster == nullptr || _hold) return;
    _hold.emplace();
    Shown.push_back({monster, target, platform::Time::UnscaledTime(), platform::Time::TimeSinceStart()});
  }
  void HideDisplay() override {
    if (!_hold) return;
    _hold.reset();
    Shown.back().HiddenAtRealTime = platform::Time::UnscaledTime();
    Shown.back().HiddenAtGameTime = platform::Time::TimeSinceStart();
  }
  bool IsDisplay() const override { return _hold.has_value(); }

 private:
  std::optional<platform::PauseHold> _hold;
};

// One run of a test stage, headless. Members are declared so that the data outlives the frame
// loop, and the loop outlives the run's nodes.
class BattleWorld {
 public:
  explicit BattleWorld(uint32_t seed = 7) : db(runtest::ShippedAssetsRoot()) {
    runtest::RegisterAll();
    battletest::RegisterTestKinds();
    platform::KeyValueStore::UseInMemory();
    battletest::ProbeLog().clear();
    runtime.emplace(platform::RuntimeOptions{1.f / FramesPerSecond, seed});
    petTable = db.Load<Vorlen::GameAssets::PetTableAsset>("Pets/PetTable");
    monsterVisuals = db.Load<Vorlen::GameAssets::MonsterVisualAsset>("Monsters/MonsterVisuals");
    playerBackpack = Add<Vorlen::GameAssets::BackpackDataAsset>(
        "Backpacks/TestPlayer", R"({"type": "BackpackDataAsset", "slots": ["########", "########", "########", "########", "########", "########"]})");
    character.DefaultBackpack = playerBackpack;
    stage.StageKey = 1;
    gameData.StageDataAssets.push_back(&stage);
  }
  ~BattleWorld() {
    run.reset();
    runtime.reset();
  }

  template <class T>
  T* Add(const std::string& id, const std::string& json) {
    db.AddMemoryAsset(id, json);
    return db.Load<T>(id);
  }

  // An item of one cell; `fields` adds to or replaces the defaults (cooldown 1 s, damage 10,
  // no abilities).
  const VorlenItemDataAsset* Item(const std::string& name, const nlohmann::json& fields = nlohmann::json::object()) {
    nlohmann::json file = {{"type", "VorlenItemDataAsset"}, {"id", name}, {"name", "ItemName_" + name},
                           {"cooldown", 1},                {"lowDamage", 10},  {"highDamage", 10},
                           {"cols", 1},                    {"rows", 1},        {"slots", {"Equip"}}};
    for (const auto& [key, value] : fields.items()) file[key] = value;
    return Add<VorlenItemDataAsset>("Items/" + name, file.dump());
  }

  // An attack item: `damage` every `cooldown` seconds at the front.
  const VorlenItemDataAsset* Weapon(const std::string& name, int damage, float cooldown) {
    return Item(name, {{"cooldown", cooldown}, {"lowDamage", damage}, {"highDamage", damage},
                       {"abilities", {{{"type", "AbilityAttack"}, {"attackOrder", "Front"}}}}});
  }

  // A monster whose backpack holds the named items, one per cell from the first.
  const MonsterDataAsset* Monster(const std::string& name, int hp, const std::string& role = "Attack",
                                  const std::vector<std::string>& items = {}, const std::string& category = "Normal") {
    nlohmann::json equip = {{"keys", nlohmann::json::array()}, {"values", nlohmann::json::array()}};
    for (size_t i = 0; i < items.size(); ++i) {
      equip["keys"].push_back(name + "_" + std::to_string(i));
      equip["values"].push_back({{"item", "Items/" + items[i]}, {"degree", 0}, {"equipIndices", {static_cast<int>(i)}}, {"chainIndices", nlohmann::json::array()}});
    }
    nlohmann::json pack = {{"type", "BackpackDataAsset"},
                           {"slots", {"########", "########", "########", "########", "########", "########"}},
                           {"equipItems", equip}};
    Add<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/Test" + name, pack.dump());
    nlohmann::json file = {{"type", "MonsterDataAsset"}, {"category", category}, {"visualType", "GoblinSword"},
                           {"hp", hp},                  {"role", role},         {"backpack", "Backpacks/Test" + name}};
    return Add<MonsterDataAsset>("Monsters/" + name, file.dump());
  }

  // The stage's floors, each with its monsters by name, in order.
  void Floors(const std::vector<std::vector<std::string>>& monstersPerFloor) {
    for (size_t f = 0; f < monstersPerFloor.size(); ++f) {
      nlohmann::json names = nlohmann::json::array();
      for (const std::string& monster : monstersPerFloor[f]) names.push_back("Monsters/" + monster);
      const int floor = static_cast<int>(f) + 1;
      const auto* data = Add<FloorDataAsset>("Floors/Test" + std::to_string(floor), nlohmann::json{{"type", "FloorDataAsset"}, {"monsters", names}}.dump());
      stage.FloorInfo.Add(floor, data);
      stage.StageFloorData.Add(floor, StageFloorData{});
    }
  }

  // Builds the run and lets it start: floor 1, the player's unit.
  void Start() {
    run = std::make_unique<HeadlessBattle>(db, HeadlessBattleData{&gameData, &character, petTable, monsterVisuals});
    overlayNode = platform::Node::Create("EnemyBackpackOverlay");
    overlay = &overlayNode->AddComponent<PreviewOverlay>();
    run->Parts().EnemyBackpackView->SetValue(platform::Handle<platform::Component>(overlay));
    runtime->Step();
  }

  Unit& Player() const { return *run->Manager().PlayerUnit(); }
  GameBattleAgent& Battle() const { return *run->Screen().Agent; }
  GameBattleUnitAgentContainer& PlayerSide() const { return *run->Screen().PlayerSide; }
  GameBattleUnitAgentContainer& EnemySide() const { return *run->Screen().EnemySide; }
  BattleTimer& Timer() const { return *run->Screen().Timer; }

  // Lays an item of one cell in the player's backpack, as a finished drop would.
  const ::EquipItem& Equip(const VorlenItemDataAsset* item, int cell) { return Equip(item, std::vector<int>{cell}); }
  const ::EquipItem& Equip(const VorlenItemDataAsset* item, const std::vector<int>& cells) {
    VorlenItem placed(item, 0);
    return Player().Backpack->EquipItemEvent(placed, cells, {});
  }
  // The player at this much HP of the maximum.
  void SetPlayerHp(int hp) { Player().IncreaseRemainHp(hp - Player().RemainHp()); }

  // The mode change into battle, then frames until the battle has begun.
  void EnterBattle() {
    run->EnterBattle();
    ASSERT_TRUE(runtime->StepUntil([&] { return Battle().State() != State::Disabled; }, 600));
  }
  bool StepUntilState(State state, int maxFrames = 20 * FramesPerSecond) {
    return runtime->StepUntil([&] { return Battle().State() == state; }, maxFrames);
  }
  bool StepUntilResult(int maxSeconds = 70) { return run->StepUntilResult(*runtime, maxSeconds * FramesPerSecond); }
  void StepSeconds(float seconds) { runtime->Step(static_cast<int>(seconds * FramesPerSecond + 0.5f)); }

  // The agents on a side's field, dying ones included.
  static std::vector<UnitAgent*> Agents(GameBattleUnitAgentContainer& side) { return side.GetActiveAgents(); }
  std::vector<EnemyAgent*> Monsters() const {
    std::vector<EnemyAgent*> out;
    for (UnitAgent* agent : EnemySide().GetActiveAgents())
      if (auto* monster = dynamic_cast<EnemyAgent*>(agent)) out.push_back(monster);
    return out;
  }
  static bool AnimatorBool(UnitAgent& agent, const char* name) {
    const auto* animator = agent.GetNode().GetComponent<platform::Animator>();
    return animator != nullptr && animator->GetBool(name);
  }

  bool IsWin() const { return run->Manager().IsWin(); }
  int ResultRequests() const { return run->ResultRequests(); }

  platform::AssetDatabase db;
  Vorlen::GameAssets::PetTableAsset* petTable = nullptr;
  Vorlen::GameAssets::MonsterVisualAsset* monsterVisuals = nullptr;
  Vorlen::GameAssets::BackpackDataAsset* playerBackpack = nullptr;
  StageDataAsset stage;
  Vorlen::GameAssets::VorlenDataAsset gameData;
  CharacterDataAsset character;
  std::optional<platform::Runtime> runtime;
  std::unique_ptr<HeadlessBattle> run;
  platform::Node* overlayNode = nullptr;
  PreviewOverlay* overlay = nullptr;
};

class BattlePhaseTest : public ::testing::Test {
 protected:
  BattleWorld w;
};

}  // namespace battlephasetest
