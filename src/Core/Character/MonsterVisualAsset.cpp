/*
 * Reads the look table, refuses entries that could not be shown, then builds skeleton data for
 * each look from its skeleton name. Saving goes through the declared fields alone, so the built
 * data is not written and the next load makes it again.
 */
#include "Core/Character/MonsterVisualAsset.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::GameAssets {

void MonsterVisualAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  // ReadFields has already read this required field, so the result is used without a null check.
  const nlohmann::json& table = *ctx.Find(data, "monsterVisualTable");
  const nlohmann::json& keys = ctx.OptionalArray(table, "keys");
  const nlohmann::json& values = ctx.OptionalArray(table, "values");
  // Counts along with the walk so that an error points at the matching element of the file's
  // arrays; this relies on the table keeping file order.
  size_t i = 0;
  for (const auto& [type, visual] : MonsterVisualTable) {
    if (type == MonsterVisualType::None) ctx.Fail(keys[i], "expected a monster look, got None");
    if (visual.Sprite == nullptr) ctx.FailField(values[i], "sprite", "expected a sprite id, got null");
    if (visual.Skeleton.empty()) ctx.FailField(values[i], "skeleton", "expected a skeleton name, got an empty text");
    ++i;
  }
  // The table's values are rebuilt from the file; give each its skeleton now.
  Tesk::Tools::SerializeDictionary<MonsterVisualType, MonsterVisualData> built;
  // Walked entries are read-only, so each is copied, completed and added to a second table.
  for (const auto& [type, visual] : MonsterVisualTable) {
    MonsterVisualData copy = visual;
    copy.SkeletalAnimationData = platform::SkeletonData::CreateDefault(copy.Skeleton);
    built.Add(type, std::move(copy));
  }
  MonsterVisualTable = std::move(built);
}

void MonsterVisualAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::GameAssets
