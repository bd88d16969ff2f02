/*
 * Checks a stage's floor tables on loading and works out what a run on the stage pays. Load reads
 * the fields first and then validates them, pointing each error at the offending JSON value.
 * GetRewards relies on the floor numbering that Load enforces, and it also writes the clear mark
 * that IsClear reads from the key-value store. That mark makes the stage's own rewards a one-time
 * payment, while floor rewards are paid on each run.
 */
#include "Core/Stage/StageDataAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstdint>
#include <limits>
#include <string>

#include "Core/Stage/StageRewards.h"
#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"
#include "platform/store/KeyValueStore.h"

namespace Vorlen::Core {
namespace {

// Fails unless the table's keys are 1, 2, ..., N in this order.
template <class V>
void CheckFloorNumbers(const platform::JsonReader& ctx, const nlohmann::json& data, const char* field,
                       const Tesk::Tools::SerializeDictionary<int, V>& table) {
  const nlohmann::json& keys = ctx.OptionalArray(*ctx.Find(data, field), "keys");
  if (table.Empty()) ctx.FailField(data, field, "expected at least one floor");
  int expected = 1;
  size_t i = 0;
  for (const auto& entry : table) {
    // Keys 1, 3 fail at the second entry, where 2 is expected; a repeated or unordered key fails
    // the same way. `i` follows the table's order to find the matching JSON key.
    if (entry.first != expected)
      ctx.Fail(keys[i], "expected floor " + std::to_string(expected) + " here: floors are numbered 1 to N in increasing order");
    ++expected;
    ++i;
  }
}

void CheckWeights(const platform::JsonReader& ctx, const nlohmann::json& floor, const char* field,
                  const StageFloorData::GradeWeights& weights) {
  // An empty table is accepted, and leaving here first means the field may be absent from the
  // JSON.
  if (weights.Empty()) return;
  const nlohmann::json& table = *ctx.Find(floor, field);
  const nlohmann::json& keys = ctx.OptionalArray(table, "keys");
  const nlohmann::json& values = ctx.OptionalArray(table, "values");
  size_t i = 0;
  // A roll draws below the total, an int: a table whose weights add up to more would roll wrong.
  int64_t total = 0;
  for (const auto& [grade, weight] : weights) {
    if (grade == VorlenItemGrade::None) ctx.Fail(keys[i], "expected a grade, got None");
    if (weight < 0) ctx.Fail(values[i], "expected a weight of 0 or more, got " + std::to_string(weight));
    total += weight;
    // The 64-bit sum can pass the limit without overflowing: weights 2147483647 and 1 reach
    // 2147483648 and fail at the second.
    if (total > std::numeric_limits<int>::max())
      ctx.Fail(values[i], "expected weights that add up to at most " + std::to_string(std::numeric_limits<int>::max()) +
                              ", got " + std::to_string(total) + " so far");
    ++i;
  }
}

}  // namespace

// Stages sharing a StageKey would share one clear mark, and changing a key loses the progress
// saved under it.
std::string StageDataAsset::SaveKey() const { return "Clear." + std::to_string(StageKey); }

bool StageDataAsset::IsClear() const { return platform::KeyValueStore::Current().GetInt(SaveKey(), 0) > 0; }

int StageDataAsset::FinalFloor() const {
  int last = 0;
  for (const auto& entry : FloorInfo) last = std::max(last, entry.first);
  return last;
}

// Points into the stage's own table, so a change made through it changes the stage.
Core::StageFloorData* StageDataAsset::GetStageFloorData(int floor) { return StageFloorData.Find(floor); }

// Changes state: the first call with the final floor marks the stage cleared. On a stage of 3
// floors, GetRewards(3) returns the rewards of floors 1 to 3 plus the stage's own, and a second
// call returns the floors' alone. Equal resources stay separate entries. The result refers to a
// member that the next call refills, so copy it to keep it.
const std::vector<Meta::GameResourceItem>& StageDataAsset::GetRewards(int floor) {
  _rewards.clear();
  for (int k = 1; k <= floor; ++k) {
    const FloorDataAsset* const* entry = FloorInfo.Find(k);
    if (entry == nullptr || *entry == nullptr) continue;
    _rewards.insert(_rewards.end(), (*entry)->Rewards.begin(), (*entry)->Rewards.end());
  }
  // Without floors FinalFloor is 0, and the test for a positive floor keeps floor 0 from clearing
  // such a stage. A number past the last floor earns no stage rewards.
  if (floor > 0 && floor == FinalFloor() && !IsClear()) {
    _rewards.insert(_rewards.end(), Rewards.begin(), Rewards.end());
    ClearStage();
  }
  return _rewards;
}

void StageDataAsset::ClearStage() { platform::KeyValueStore::Current().SetInt(SaveKey(), 1); }

void StageDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  if (StageKey < 0) ctx.FailField(data, "stageKey", "expected a stage key of 0 or more, got " + std::to_string(StageKey));
  CheckFloorNumbers(ctx, data, "floorInfo", FloorInfo);
  CheckFloorNumbers(ctx, data, "stageFloorData", StageFloorData);
  // Both tables are known to run from 1 without gaps by now, so equal counts mean equal floors.
  if (FloorInfo.Count() != StageFloorData.Count())
    ctx.FailField(data, "stageFloorData", "expected the same floors as floorInfo (1 to " + std::to_string(FloorInfo.Count()) +
                                              "), got 1 to " + std::to_string(StageFloorData.Count()));

  const nlohmann::json& floorValues = ctx.OptionalArray(*ctx.Find(data, "floorInfo"), "values");
  size_t i = 0;
  for (const auto& [number, floor] : FloorInfo) {
    if (floor == nullptr) ctx.Fail(floorValues[i], "expected a floor id, got null");
    ++i;
  }
  const nlohmann::json& economy = ctx.OptionalArray(*ctx.Find(data, "stageFloorData"), "values");
  i = 0;
  for (const auto& [number, floor] : StageFloorData) {
    if (floor.CoinEarnOnEnter < 0)
      ctx.FailField(economy[i], "coinEarnOnEnter", "expected coins of 0 or more, got " + std::to_string(floor.CoinEarnOnEnter));
    CheckWeights(ctx, economy[i], "shopItemGradeWeight", floor.ShopItemGradeWeight);
    CheckWeights(ctx, economy[i], "restEventItemGradeWeight", floor.RestEventItemGradeWeight);
    ++i;
  }
  CheckRewards(ctx, data, "rewards", Rewards);
}

void StageDataAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::Core
