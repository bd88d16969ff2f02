#pragma once
// One monster of a floor: what kind it is, how it looks, its stats, the formation slot it takes
// and the backpack whose items fire for it in battle.
//
//   {"type": "MonsterDataAsset", "category": "Normal", "visualType": "GoblinSword",
//    "hp": 120, "mana": 3, "shield": 0, "role": "Attack", "backpack": "Backpacks/GoblinScout"}
//
// Loading refuses the category or look None, HP below 1, negative mana or shield, role None and a
// missing backpack: each would leave a battle unit that can't be built or shown.
#include <nlohmann/json_fwd.hpp>

#include "Core/Battle/UnitEnums.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/MonsterEnums.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {

class MonsterDataAsset : public platform::Asset {
 public:
  MonsterCategory Category = MonsterCategory::Normal;
  MonsterVisualType VisualType = MonsterVisualType::GoblinSword;
  // Maximum and starting HP.
  int Hp = 100;
  int Mana = 0;
  // Shield at the start of the battle.
  int Shield = 0;
  UnitRole Role = UnitRole::Attack;
  const GameAssets::BackpackDataAsset* Backpack = nullptr;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("category", Category, platform::FieldRule::Required);
    v("visualType", VisualType, platform::FieldRule::Required);
    v("hp", Hp, platform::FieldRule::Required);
    v("mana", Mana);
    v("shield", Shield);
    v("role", Role, platform::FieldRule::Required);
    v("backpack", Backpack, platform::FieldRule::Required);
  }
};

}  // namespace Vorlen::Core
