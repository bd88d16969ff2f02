/*
 * Reads a floor from JSON and refuses one that could not be played. The checks run after
 * ReadFields has filled the members, and look the raw JSON up again so that a failure points at
 * the faulty entry.
 */
#include "Core/Stage/FloorDataAsset.h"

#include <nlohmann/json.hpp>

#include "Core/Stage/StageRewards.h"
#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::Core {

void FloorDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  const nlohmann::json& monsters = *ctx.Find(data, "monsters");
  if (Monsters.empty()) ctx.Fail(monsters, "expected at least one monster (a floor without one has no battle)");
  for (size_t i = 0; i < Monsters.size(); ++i)
    if (Monsters[i] == nullptr) ctx.Fail(monsters[i], "expected a monster id, got null");
  CheckRewards(ctx, data, "rewards", Rewards);
}

void FloorDataAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::Core
