/*
 * Answers stage and mastery questions by combining the loaded lists with flags in the save store,
 * and checks those lists at load. Load fills the fields first, then walks them beside the raw JSON
 * so that an error can point at the offending element. The stage queries dereference list entries
 * without a null test and rely on that check. No answer is cached, so an Unlock counts in the next
 * query.
 */
#include "Core/GameData/VorlenDataAsset.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Guid.h"

namespace Vorlen::GameAssets {

// The new key only matters for nodes built in code; for a loaded node the required saveKey field
// replaces it.
VorlenDataAsset::MasteryData::MasteryData() { RefreshSaveKey(); }

void VorlenDataAsset::MasteryData::RefreshSaveKey() { _saveKey = platform::Guid::NewGuid(); }

bool VorlenDataAsset::MasteryData::IsUnlocked() const { return platform::KeyValueStore::Current().HasKey(_saveKey); }

void VorlenDataAsset::MasteryData::Unlock() const { platform::KeyValueStore::Current().SetInt(_saveKey, 1); }

int VorlenDataAsset::GetActiveStageIndex() const {
  const int count = static_cast<int>(StageDataAssets.size());
  int index = 0;
  while (index < count && StageDataAssets[static_cast<size_t>(index)]->IsClear()) ++index;
  // With three cleared stages the loop ends at 3 and this gives 2; with no stages it gives min(0,
  // -1) = -1, which GetActiveStageData turns into null.
  return std::min(index, count - 1);
}

Core::StageDataAsset* VorlenDataAsset::GetActiveStageData() const {
  const int index = GetActiveStageIndex();
  return index < 0 ? nullptr : StageDataAssets[static_cast<size_t>(index)];
}

int VorlenDataAsset::GetClearStageLevel() const {
  int level = -1;
  // Scans the whole list because keys need not rise in play order: cleared keys 3 then 1 give 3.
  for (const Core::StageDataAsset* stage : StageDataAssets)
    if (stage->IsClear()) level = std::max(level, stage->StageKey);
  return level;
}

int VorlenDataAsset::GetActiveMasteryValue(MasteryType type) const {
  int sum = 0;
  auto add = [&](const MasteryData& node) {
    if (node.Type == type && node.IsUnlocked()) sum += node.Value;
  };
  for (const auto& [level, row] : Masteries) {
    for (const MasteryData& node : row.Normal) add(node);
    if (row.Special) add(*row.Special);
  }
  return sum;
}

platform::Color VorlenDataAsset::GetGradeColor(VorlenItemGrade grade) const {
  const platform::Color* color = _gradeColor.Find(grade);
  return color ? *color : platform::Color::White();
}

const platform::Sprite* VorlenDataAsset::GetGameResourceIcon(GameResourceType type) const {
  const SpriteAsset* const* icon = GameResourceIcons.Find(type);
  // Find returns a pointer to the stored pointer, so a missing entry and an entry holding null are
  // tested separately.
  return icon != nullptr && *icon != nullptr ? &(*icon)->Sprite() : nullptr;
}

void VorlenDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);

  if (const nlohmann::json* stages = ctx.Find(data, "stageDataAssets")) {
    std::set<const Core::StageDataAsset*> seen;
    for (size_t i = 0; i < StageDataAssets.size(); ++i) {
      if (StageDataAssets[i] == nullptr) ctx.Fail((*stages)[i], "expected a stage id, got null");
      if (!seen.insert(StageDataAssets[i]).second) ctx.Fail((*stages)[i], "stage '" + StageDataAssets[i]->Id() + "' is listed twice");
    }
  }

  // The pointers name the nodes in the file; the dictionary keeps the rows in file order.
  std::map<std::string, std::string, std::less<>> firstByKey;
  auto check = [&](const MasteryData& node, const nlohmann::json& at) {
    if (!platform::Guid::IsValid(node.SaveKey()))
      ctx.FailField(at, "saveKey",
                    "expected a GUID text in lower case (8-4-4-4-12 hexadecimal digits), got \"" + node.SaveKey() + "\"");
    // emplace keeps the first entry for a key, so on a duplicate it->second is still the location
    // of the earlier node.
    auto [it, added] = firstByKey.emplace(node.SaveKey(), ctx.PointerOf(at));
    if (!added) ctx.FailField(at, "saveKey", "duplicate mastery key " + node.SaveKey() + " (first at " + it->second + ")");
    if (node.Type == MasteryType::None) ctx.FailField(at, "mastery", "expected a mastery kind, got None");
    if (node.Cost.Type == GameResourceType::None) ctx.FailField(at, "cost", "expected a resource, got None");
    if (node.Cost.Value < 0) ctx.FailField(at, "cost", "expected a cost of 0 or more");
  };
  if (const nlohmann::json* masteries = ctx.Find(data, "masteries")) {
    const nlohmann::json& rows = ctx.OptionalArray(*masteries, "values");
    size_t index = 0;
    for (const auto& [level, row] : Masteries) {
      // The index must advance once per dictionary row, or errors would name the wrong row.
      const nlohmann::json& rowJson = rows[index++];
      // The const JSON lookup needs the member to exist, hence the test of Special first. A key
      // shared within one row is therefore reported at the normal node.
      if (row.Special) check(*row.Special, rowJson["special"]);
      for (size_t i = 0; i < row.Normal.size(); ++i) check(row.Normal[i], rowJson["normal"][i]);
    }
  }
  for (const auto& [type, icon] : GameResourceIcons)
    if (type == GameResourceType::None) ctx.FailField(data, "gameResourceIcons", "expected a resource key, got None");
}

void VorlenDataAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::GameAssets
