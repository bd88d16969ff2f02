#pragma once
// Shared by the battle phase tests: a whole run's battle played headless on the real frame loop
// at a fixed 1/60 s frame and a fixed seed. Items, monsters and floors are written as data files
// into memory beside the shipped channels, so they load as the game's own do; the run manager and
// the battle screen come from their standard builders (HeadlessBattle). The enemy backpack
// overlay is a stand-in that holds game time still while shown, as the real one does.
#include <gtest/gtest.h>

#include <map>
#include <set>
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

// A test kind: each firing takes `damage` off the front monster and `selfDamage` off its own
// bearer in the same moment, with no throw, so both can fall in one frame.
class MutualStrikeAbility : public MainAbility {
 public:
  MutualStrikeAbility() : MainAbility(AbilityBehaviourType::BattlePlay) {}
  template <class V>
  void Fields(V& v) {
    MainAbility::Fields(v);
    v("damage", Damage);
    v("selfDamage", SelfDamage);
  }
  int Damage = 0;
  int SelfDamage = 0;

 protected:
  bool ExecuteInternal(IVorlenGameEvent& event, AbilityBehaviourType, UnitType) override {
    auto* unit = dynamic_cast<IBattleUnitEvent*>(&event);
    if (unit == nullptr) return false;
    if (UnitAgent* target = unit->GetTargetAgent(UnitType::Enemy, AttackType::Front)) target->OnDamaged(Damage, false, UnitType::Player);
    unit->IncreaseRemainHpValue(-SelfDamage);
    return true;
  }
};

inline void RegisterBattlePhaseKinds() {
  battletest::RegisterTestKinds();
  platform::PolymorphicRegistry<MainAbility>::Global().Register<MutualStrikeAbility>("TestMutualStrike");
  platform::PolymorphicRegistry<Ability>::Global().Register<MutualStrikeAbility>("TestMutualStrike");
}

inline const char* StateName(State state) {
  switch (state) {
    case State::Disabled: return "Disabled";
    case State::Initialising: return "Initialising";
    case State::Intro: return "Intro";
    case State::Preview: return "Preview";
    case State::Ready: return "Ready";
    case State::Playing: return "Playing";
    case State::Ended: return "Ended";
  }
  return "?";
}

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
    RegisterBattlePhaseKinds();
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

// What the battle did, frame by frame, each with the frame and the game and real time it was
// seen at (after the frame's tasks ran):
//   "state:<Name>"        the flow reached a step
//   "show:<monster id>"   the overlay showed a monster's backpack; "hide" when it closed
//   "probe:<tag>@<item>"  a probe ability ran
//   "down:<slot>"         a unit's remaining HP reached 0 or less (slot: "<side>/<slot node>")
//   "enter:<slot>"        an agent took a slot
class BattleRecorder {
 public:
  struct Moment {
    std::string What;
    int64_t Frame;
    double GameTime;
    double RealTime;
  };

  explicit BattleRecorder(BattleWorld& world) : _world(world) {
    _hook = world.runtime->AddHook(platform::FramePhase::Layout, [this] { Look(); });
  }
  ~BattleRecorder() {
    if (platform::Runtime* runtime = platform::Runtime::Current()) runtime->RemoveHook(_hook);
  }

  std::vector<Moment> Moments;

  // The first moment of this name; fails the test when there is none.
  const Moment& At(const std::string& what) const {
    for (const Moment& m : Moments)
      if (m.What == what) return m;
    ADD_FAILURE() << "never happened: " << what;
    static const Moment none{"", -1, -1, -1};
    return none;
  }
  bool Happened(const std::string& what) const {
    for (const Moment& m : Moments)
      if (m.What == what) return true;
    return false;
  }
  std::vector<std::string> Names(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const Moment& m : Moments)
      if (m.What.rfind(prefix, 0) == 0) out.push_back(m.What);
    return out;
  }
  // Names of the moments in order, for a failure message.
  std::string Dump() const {
    std::string out;
    for (const Moment& m : Moments) out += std::to_string(m.Frame) + " " + m.What + "\n";
    return out;
  }

 private:
  void Note(std::string what) {
    Moments.push_back({std::move(what), platform::Time::FrameCount(), platform::Time::TimeSinceStart(), platform::Time::UnscaledTime()});
  }
  void Look() {
    if (!_world.run) return;
    const State state = _world.Battle().State();
    if (state != _state) Note(std::string("state:") + StateName(_state = state));
    const auto& shown = _world.overlay->Shown;
    for (; _shows < shown.size(); ++_shows) Note("show:" + shown[_shows].Monster->Id());
    const bool displayed = _world.overlay->IsDisplay();
    if (_displayed && !displayed) Note("hide");
    _displayed = displayed;
    auto& log = battletest::ProbeLog();
    for (; _probes < log.size(); ++_probes) Note("probe:" + log[_probes]);
    for (auto* side : {&_world.PlayerSide(), &_world.EnemySide()}) {
      for (UnitAgent* agent : side->GetActiveAgents()) {
        const std::string slot = side->GetNode().Name() + "/" + agent->GetNode().Parent()->Name();
        const Unit* unit = agent->GetUnit();
        if (unit == nullptr) continue;
        if (_entered.insert(unit).second) Note("enter:" + slot);
        if (unit->RemainHp() <= 0 && _down.insert(unit).second) Note("down:" + slot);
      }
    }
  }

  BattleWorld& _world;
  int _hook = 0;
  State _state = State::Disabled;
  size_t _shows = 0;
  size_t _probes = 0;
  bool _displayed = false;
  std::set<const Unit*> _entered;
  std::set<const Unit*> _down;
};

class BattlePhaseTest : public ::testing::Test {
 protected:
  BattleWorld w;
};

}  // namespace battlephasetest
