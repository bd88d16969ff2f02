/*
 * Reads the items a stage's floors are forced to offer and checks them against that stage. The
 * floor check uses the stage's FloorInfo, so the stage has to be filled before this asset loads.
 */
#include "Core/Stage/ForcedGenerateItemsAsset.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::Core {

void ForcedGenerateItemsAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  // Has to come before the loop, which reads through Stage.
  if (Stage == nullptr) ctx.FailField(data, "stage", "expected a stage id, got null");
  const nlohmann::json& table = *ctx.Find(data, "forcedGenerateItems");
  const nlohmann::json& keys = ctx.OptionalArray(table, "keys");
  const nlohmann::json& values = ctx.OptionalArray(table, "values");
  // Walks the JSON keys and values in step with the dictionary, which relies on iteration in file
  // order.
  size_t i = 0;
  for (const auto& [floor, offers] : _forcedGenerateItems) {
    if (Stage->FloorInfo.Find(floor) == nullptr)
      ctx.Fail(keys[i], "stage '" + Stage->Id() + "' has no floor " + std::to_string(floor));
    const nlohmann::json& items = *ctx.Find(values[i], "items");
    if (offers.Items.empty()) ctx.Fail(items, "expected at least one offer");
    for (size_t k = 0; k < offers.Items.size(); ++k)
      if (offers.Items[k] == nullptr) ctx.Fail(items[k], "expected an item id, got null");
    ++i;
  }
}

void ForcedGenerateItemsAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::Core
