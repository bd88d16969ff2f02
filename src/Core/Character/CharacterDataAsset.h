#pragma once
// The player's starting character: the base HP and mana a run's player unit starts from (before
// the mastery bonuses), the items the player receives, one after another, when a run starts, and
// the backpack layout the player's unit starts with.
//
//   {"type": "CharacterDataAsset", "hp": 2000, "mana": 5, "defaultItems": ["Items/WoodenSword"],
//    "defaultBackpack": "Backpacks/Default"}
//
// Loading refuses a null item and a base HP below 1 or mana below 0.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "Core/Character/BackpackDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {

class CharacterDataAsset : public platform::Asset {
 public:
  // The player unit's maximum HP before the max-HP mastery.
  int Hp = 2000;
  // The player unit's mana before the max-mana mastery.
  int Mana = 5;
  // Acquired in list order at the start of a run.
  std::vector<const GameAssets::VorlenItemDataAsset*> DefaultItems;
  // The player's starting backpack; each run builds its own from it.
  const GameAssets::BackpackDataAsset* DefaultBackpack = nullptr;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("hp", Hp);
    v("mana", Mana);
    v("defaultItems", DefaultItems, platform::FieldRule::Required);
    v("defaultBackpack", DefaultBackpack);
  }
};

}  // namespace Vorlen::Core
