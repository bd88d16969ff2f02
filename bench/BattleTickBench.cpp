// One battle frame of one combatant with a full backpack: 48 one-cell items, each with an attack,
// advancing their cooldowns. Most frames fire nothing, which is the steady state of a battle.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "Core/Ability/AbilityKinds.h"
#include "Core/Ability/MainAbilities.h"
#include "Core/Backpack/Backpack.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"

namespace {

using namespace Vorlen::Core;

void BM_BattleFrameOf48Items(benchmark::State& state) {
  RegisterAbilityKinds();
  platform::Runtime runtime;
  std::vector<std::unique_ptr<Vorlen::GameAssets::VorlenItemDataAsset>> definitions;
  auto backpack = std::make_shared<Backpack>(std::vector<BackpackSlotStatus>(48, BackpackSlotStatus::Active));
  for (int cell = 0; cell < 48; ++cell) {
    auto data = std::make_unique<Vorlen::GameAssets::VorlenItemDataAsset>();
    data->Id = "item" + std::to_string(cell);
    // Cooldowns from 1 to 5.7 s, so firings spread over the frames.
    data->Cooldown = 1.f + 0.1f * static_cast<float>(cell);
    data->LowDamage = 3;
    data->HighDamage = 5;
    data->SetShape(1, 1, {ItemSlot(ItemSlotType::Equip)});
    data->Abilities.push_back(std::make_unique<AbilityAttack>());
    VorlenItem item(data.get(), 0);
    backpack->EquipItemEvent(item, {cell}, {});
    definitions.push_back(std::move(data));
  }
  auto unit = std::make_shared<Unit>(1000000, 0, 5, UnitRole::Attack, backpack);
  auto& agent = platform::Node::Create("Player")->AddComponent<UnitAgent>();
  agent.Initialize(unit, nullptr);
  runtime.Step();

  for (auto _ : state) {
    runtime.Step();
    agent.ProcessItemEvent(AbilityBehaviourType::BattlePlay);
  }
  state.SetItemsProcessed(state.iterations() * 48);
}
BENCHMARK(BM_BattleFrameOf48Items);

}  // namespace
