// Battles as the game plays them, headless at a fixed 1/60 s frame: the run manager and the
// standard battle screen (HeadlessBattle), the player with 20 shipped items against the monsters
// of the first three floors of the shipped stage, each monster's HP raised a hundredfold so the
// fight lasts the whole 45 s clock. Every frame both sides advance their items; attacks are
// thrown, fly and land, shields and heals fire.
//
//   BM_WholeBattle   one battle's play phase, from the start of the clock to the result
//                    (the set-up, intro and preview are not timed)
//   BM_BattleFrame   one frame of the play phase
//
// Peak memory is the process's maximum resident size (KiB) after the runs.
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/GameBattleAgent.h"
#include "Core/Battle/HeadlessBattle.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Stage/FloorDataAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "scenes/GameSetup.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Runtime.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"

namespace {

using namespace Vorlen::Core;
using Vorlen::GameAssets::VorlenItemDataAsset;
using State = GameBattleAgent::BattleState;

constexpr int FramesPerSecond = 60;
constexpr int MonsterHpFactor = 100;
constexpr int PlayerItemCount = 20;

std::filesystem::path AssetsRoot() {
  if (const char* env = std::getenv("VORLEN_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
#ifdef VORLEN_SOURCE_DIR
  return std::filesystem::path(VORLEN_SOURCE_DIR) / "assets";
#else
  return "assets";
#endif
}

long PeakResidentKiB() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  return usage.ru_maxrss;
}

// The first free anchor, row by row, where every Equip cell of the unturned shape lies on a free
// cell of the grid.
bool PlaceFirstFit(Backpack& backpack, const VorlenItemDataAsset* item) {
  for (int row = 0; row + item->Rows <= 6; ++row) {
    for (int col = 0; col + item->Cols <= 8; ++col) {
      std::vector<int> equip;
      std::vector<int> chain;
      bool fits = true;
      for (int i = 0; i < item->Cols * item->Rows && fits; ++i) {
        const int cell = (row + i / item->Cols) * 8 + col + i % item->Cols;
        const ItemSlotType type = item->GetSlotType(i);
        if (type == ItemSlotType::Equip) {
          fits = backpack.GetSlot(cell)->EquipItem() == nullptr;
          equip.push_back(cell);
        } else if (type == ItemSlotType::Chain) {
          chain.push_back(cell);
        }
      }
      if (!fits || equip.empty()) continue;
      backpack.EquipItemEvent(VorlenItem(item, 0), equip, chain);
      return true;
    }
  }
  return false;
}

// One run of the bench stage: its data, the frame loop and the battle screen.
class BenchRun {
 public:
  BenchRun() : _db(AssetsRoot()) {
    vorlen::scenes::RegisterAssetTypes();
    platform::KeyValueStore::UseInMemory();
    _runtime.emplace(platform::RuntimeOptions{1.f / FramesPerSecond, 20240101});

    // The first three floors of the shipped stage, monsters made a hundred times tougher.
    const auto* shipped = _db.Load<StageDataAsset>("Stages/Forest");
    for (int floor = 1; floor <= 3; ++floor) {
      auto copy = std::make_unique<FloorDataAsset>();
      for (const MonsterDataAsset* monster : (*shipped->FloorInfo.Find(floor))->Monsters) {
        auto tough = std::make_unique<MonsterDataAsset>();
        tough->Category = monster->Category;
        tough->VisualType = monster->VisualType;
        tough->Hp = monster->Hp * MonsterHpFactor;
        tough->Mana = monster->Mana;
        tough->Shield = monster->Shield;
        tough->Role = monster->Role;
        tough->Backpack = monster->Backpack;
        copy->Monsters.push_back(tough.get());
        _monsters.push_back(std::move(tough));
      }
      _stage.FloorInfo.Add(floor, copy.get());
      _stage.StageFloorData.Add(floor, StageFloorData{});
      _floors.push_back(std::move(copy));
    }
    _stage.StageKey = 1;
    _gameData.StageDataAssets.push_back(&_stage);
    _db.AddMemoryAsset("Backpacks/BenchPlayer",
                       R"({"type": "BackpackDataAsset", "slots": ["########", "########", "########", "########", "########", "########"]})");
    _character.DefaultBackpack = _db.Load<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/BenchPlayer");

    _run = std::make_unique<HeadlessBattle>(
        _db, HeadlessBattleData{&_gameData, &_character, _db.Load<Vorlen::GameAssets::PetTableAsset>("Pets/PetTable"),
                                _db.Load<Vorlen::GameAssets::MonsterVisualAsset>("Monsters/MonsterVisuals")});
    _runtime->Step();

    // 20 items: every fighting item the game ships, then the cheap ones again.
    std::vector<std::string> names = {"WoodenSword", "IronDagger",  "LongSpear",    "LeatherBuckler", "HoneyBread",
                                      "LuckyCoin",   "MoonCharm",   "EmberWand",    "ThunderFlask",   "Whetstone",
                                      "DragonFang",  "BerserkerRune", "FoxCub",     "IronDagger",     "WoodenSword",
                                      "LuckyCoin",   "IronDagger",  "Whetstone",    "MoonCharm",      "LuckyCoin"};
    names.resize(PlayerItemCount);
    Backpack& backpack = *_run->Manager().PlayerUnit()->Backpack;
    for (const std::string& name : names) PlaceFirstFit(backpack, _db.Load<VorlenItemDataAsset>("Items/" + name));
    _placed = static_cast<int>(backpack.EquipItems().size());
  }
  ~BenchRun() {
    _run.reset();
    _runtime.reset();
  }

  // Into the next floor's battle, up to the first frame of its clock.
  bool StartBattle() {
    if (_run->Manager().GameMode() == MainGameMode::Battle && !_run->LeaveBattle(*_runtime)) return false;
    if (_run->Manager().PlayerUnit()->RemainHp() < 1000) _run->Manager().PlayerUnit()->IncreaseRemainHp(100000);
    _run->EnterBattle();
    return _runtime->StepUntil([&] { return _run->Screen().Agent->State() == State::Playing; }, 60 * FramesPerSecond);
  }
  bool Playing() const { return _run->Screen().Agent->State() == State::Playing; }
  void Step() { _runtime->Step(); }
  int Placed() const { return _placed; }

 private:
  platform::AssetDatabase _db;
  std::vector<std::unique_ptr<MonsterDataAsset>> _monsters;
  std::vector<std::unique_ptr<FloorDataAsset>> _floors;
  StageDataAsset _stage;
  Vorlen::GameAssets::VorlenDataAsset _gameData;
  CharacterDataAsset _character;
  std::optional<platform::Runtime> _runtime;
  std::unique_ptr<HeadlessBattle> _run;
  int _placed = 0;
};

void BM_WholeBattle(benchmark::State& state) {
  BenchRun run;
  int64_t frames = 0;
  for (auto _ : state) {
    state.PauseTiming();
    if (!run.StartBattle()) {
      state.SkipWithError("the battle did not start");
      break;
    }
    state.ResumeTiming();
    while (run.Playing()) {
      run.Step();
      ++frames;
    }
  }
  state.counters["frames_per_battle"] = benchmark::Counter(static_cast<double>(frames) / static_cast<double>(state.iterations()));
  state.counters["items"] = run.Placed();
  state.counters["peak_rss_kib"] = static_cast<double>(PeakResidentKiB());
}
BENCHMARK(BM_WholeBattle)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_BattleFrame(benchmark::State& state) {
  BenchRun run;
  if (!run.StartBattle()) {
    state.SkipWithError("the battle did not start");
    return;
  }
  for (auto _ : state) {
    if (!run.Playing()) {
      state.PauseTiming();
      run.StartBattle();
      state.ResumeTiming();
    }
    run.Step();
  }
  state.counters["peak_rss_kib"] = static_cast<double>(PeakResidentKiB());
  state.counters["components"] = static_cast<double>(platform::World::Get().ComponentCount());
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMicrosecond);

}  // namespace
