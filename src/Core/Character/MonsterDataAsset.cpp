/*
 * Loads and saves a monster through its field list, then refuses values that can be read but don't
 * describe a complete monster. The checks look at the filled members, so reading comes first; the
 * JSON is passed along only to place the error.
 */
#include "Core/Character/MonsterDataAsset.h"

#include <nlohmann/json.hpp>

#include <string>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::Core {

void MonsterDataAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);
  if (Category == MonsterCategory::None) ctx.FailField(data, "category", "expected Normal, Elite or Boss, got None");
  if (VisualType == MonsterVisualType::None) ctx.FailField(data, "visualType", "expected a monster look, got None");
  if (Hp < 1) ctx.FailField(data, "hp", "expected an HP of at least 1, got " + std::to_string(Hp));
  if (Mana < 0) ctx.FailField(data, "mana", "expected mana of 0 or more, got " + std::to_string(Mana));
  if (Shield < 0) ctx.FailField(data, "shield", "expected a shield of 0 or more, got " + std::to_string(Shield));
  // The name table of UnitRole includes "None", so a file can spell it out and have it read.
  if (Role == UnitRole::None) ctx.FailField(data, "role", "expected Defence, Attack or Support, got None");
  // After a completed Load, Backpack is not null.
  if (Backpack == nullptr) ctx.FailField(data, "backpack", "expected a backpack layout, got null");
}

void MonsterDataAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::Core
