/*
 * Looks up the pet an item brings and loads the table behind that lookup. Loading checks each
 * entry against the raw JSON, builds its skeleton data and swaps in the finished table at the end;
 * saving writes the declared fields without the built data.
 */
#include "Core/Character/PetTableAsset.h"

#include <nlohmann/json.hpp>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::GameAssets {

// A linear walk comparing Ids, not item pointers. The pointer returned leads into the table, so
// replacing the table through Load or SetPetTable leaves it dangling.
const PetData* PetTableAsset::GetPetData(std::string_view itemId) const {
  for (const auto& [item, pet] : _petTable)
    if (item != nullptr && item->Id == itemId) return &pet;
  return nullptr;
}

void PetTableAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  const nlohmann::json& table = *ctx.Find(data, "petTable");
  const nlohmann::json& keys = ctx.OptionalArray(table, "keys");
  const nlohmann::json& values = ctx.OptionalArray(table, "values");
  Tesk::Tools::SerializeDictionary<const VorlenItemDataAsset*, PetData> built;
  size_t i = 0;
  for (const auto& [item, pet] : _petTable) {
    // Has to come first: the checks below read the item through this pointer.
    if (item == nullptr) ctx.Fail(keys[i], "expected a pet item id, got null");
    if (item->Category != VorlenItemCategory::Pet)
      ctx.Fail(keys[i], "item '" + item->Id + "' is not a Pet item, so it never brings a pet into battle");
    if (pet.Hp < 1) ctx.FailField(values[i], "hp", "expected an HP of at least 1, got " + std::to_string(pet.Hp));
    if (pet.Mana < 0) ctx.FailField(values[i], "mana", "expected mana of 0 or more");
    if (pet.Shield < 0) ctx.FailField(values[i], "shield", "expected a shield of 0 or more");
    if (pet.Role == UnitRole::None) ctx.FailField(values[i], "role", "expected Defence, Attack or Support, got None");
    if (pet.Skeleton.empty()) ctx.FailField(values[i], "skeleton", "expected a skeleton name, got an empty text");
    // The copy is made after the checks, so no skeleton is built for a refused entry.
    PetData copy = pet;
    copy.SkeletalAnimationData = platform::SkeletonData::CreateDefault(copy.Skeleton);
    built.Add(item, std::move(copy));
    ++i;
  }
  _petTable = std::move(built);
}

void PetTableAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::GameAssets
