/*
 * Loads and saves a character through the one field list in CharacterDataAsset::Fields, so both
 * directions use the same names. Load then checks the values that reading alone lets through.
 */
#include "Core/Character/CharacterDataAsset.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::Core {

void CharacterDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  if (Hp < 1) ctx.FailField(data, "hp", "expected a base HP of at least 1, got " + std::to_string(Hp));
  if (Mana < 0) ctx.FailField(data, "mana", "expected a base mana of 0 or more, got " + std::to_string(Mana));
  // Find can be dereferenced because Fields marks this field Required; its entries line up with
  // DefaultItems by index.
  const nlohmann::json& items = *ctx.Find(data, "defaultItems");
  for (size_t i = 0; i < DefaultItems.size(); ++i)
    if (DefaultItems[i] == nullptr) ctx.Fail(items[i], "expected an item id, got null");
}

void CharacterDataAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::Core
