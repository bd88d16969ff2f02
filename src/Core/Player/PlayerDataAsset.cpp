/*
 * Turns stored resource amounts and the experience table into levels, and guards the writes to
 * those amounts. ExpToLevel and LevelToExp sum the same table, and GetLevelProgress combines them.
 * Rewards and spending both go through SetResourceValue, so the change callback follows each write
 * they make.
 */
#include "Core/Player/PlayerDataAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::Core {

int PlayerDataAsset::GetResourceValue(GameResourceType type) const {
  Tesk::Tools::StoredVariableInt* const* variable = ResourceValue.Find(type);
  return variable != nullptr && *variable != nullptr ? (*variable)->Value() : 0;
}

int PlayerDataAsset::NextLevel() const { return std::min(Level() + 1, static_cast<int>(_expTable.size())); }

// With the table [0, 0, 100, 250, 450], 400 experience covers the running sums 100 and 350 but not
// 800, so the level is 3. A sum equal to the amount counts as reached.
int PlayerDataAsset::ExpToLevel(int amount) const {
  const int n = static_cast<int>(_expTable.size());
  int level = 1;
  long long sum = 0;
  for (int i = 2; i < n; ++i) {
    sum += _expTable[static_cast<size_t>(i)];
    if (sum > amount) break;
    level = i;
  }
  // Only an empty table makes n the smaller value, which gives level 0.
  return std::min(level, n);
}

int PlayerDataAsset::LevelToExp(int level) const {
  const int n = static_cast<int>(_expTable.size());
  // A level past the table's end is cut to the sum of the whole table. In the example above, level
  // 3 gives last = 4 and 0 + 100 + 250 = 350.
  const int last = std::min(level + 1, n);
  if (last < 2) return 0;
  int sum = 0;
  for (int i = 1; i < last; ++i) sum += _expTable[static_cast<size_t>(i)];
  return sum;
}

// In the same table, 200 experience is level 2, which begins at 100 while level 3 begins at 350:
// Gained is 100, Needed is 250 and Ratio is 0.4.
PlayerDataAsset::LevelProgress PlayerDataAsset::GetLevelProgress(int amount) const {
  LevelProgress progress;
  progress.Level = ExpToLevel(amount);
  const int base = LevelToExp(progress.Level);
  progress.Gained = amount - base;
  if (progress.Level >= MaxLevel()) {
    progress.IsMaxLevel = true;
    return progress;
  }
  progress.Needed = LevelToExp(progress.Level + 1) - base;
  if (progress.Needed > 0)
    progress.Ratio = std::clamp(static_cast<float>(progress.Gained) / static_cast<float>(progress.Needed), 0.f, 1.f);
  return progress;
}

void PlayerDataAsset::SetResourceValue(GameResourceType type, int value) {
  Tesk::Tools::StoredVariableInt* const* variable = ResourceValue.Find(type);
  // A resource without a variable drops the write, and no callback runs.
  if (variable == nullptr || *variable == nullptr) return;
  (*variable)->SetValue(value);
  ChangeResourceValueCallback.Invoke();
}

void PlayerDataAsset::ReceiveReward(const std::vector<Meta::GameResourceItem>& rewards) {
  // The stored amount is read again for each entry, so two entries of one resource add up.
  for (const Meta::GameResourceItem& entry : rewards)
    SetResourceValue(entry.Type, GetResourceValue(entry.Type) + entry.Value);
}

bool PlayerDataAsset::UseResource(const Meta::GameResourceItem& resource) {
  const int current = GetResourceValue(resource.Type);
  if (current < resource.Value) return false;
  // The change callback runs inside this call, so its listeners hear of the write before the spend
  // listeners do.
  SetResourceValue(resource.Type, current - resource.Value);
  UseResourceValueCallback.Invoke();
  return true;
}

void PlayerDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  const nlohmann::json& table = *ctx.Find(data, "expTable");
  for (size_t i = 0; i < _expTable.size(); ++i)
    if (_expTable[i] < 0) ctx.Fail(table[i], "expected an experience step of 0 or more, got " + std::to_string(_expTable[i]));
  const nlohmann::json& resources = *ctx.Find(data, "resourceValue");
  // Counts in step with the dictionary so that a failure points at the right entry; this relies on
  // iteration in file order.
  size_t index = 0;
  for (const auto& [type, variable] : ResourceValue) {
    if (type == GameResourceType::None) ctx.Fail(resources["keys"][index], "expected a resource, got None");
    if (variable == nullptr) ctx.Fail(resources["values"][index], "expected a stored int variable id, got null");
    ++index;
  }
}

void PlayerDataAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::Core
