#pragma once
// The pet each pet item brings into battle: its stats, formation slot and battle body.
//
//   {"type": "PetTableAsset",
//    "petTable": {"keys": ["Items/PuppyWhistle"],
//                 "values": [{"hp": 300, "mana": 0, "shield": 0, "role": "Defence",
//                             "skeleton": "Puppy", "animator": "Puppy"}]}}
//
// Loading refuses a key that is not a Pet item, HP below 1, negative mana or shield, role None
// and an empty skeleton name.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <string_view>

#include "Core/Battle/UnitEnums.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/Asset.h"

namespace Vorlen::GameAssets {

struct PetData {
  // The pet unit's maximum HP before the pet mastery.
  int Hp = 100;
  int Mana = 0;
  // Shield at the start of the battle.
  int Shield = 0;
  UnitRole Role = UnitRole::Defence;
  std::string Skeleton;
  std::string Animator;
  // Built from Skeleton when the asset loads.
  std::shared_ptr<const platform::SkeletonData> SkeletalAnimationData;

  template <class V>
  void Fields(V& v) {
    v("hp", Hp, platform::FieldRule::Required);
    v("mana", Mana);
    v("shield", Shield);
    v("role", Role, platform::FieldRule::Required);
    v("skeleton", Skeleton, platform::FieldRule::Required);
    v("animator", Animator);
  }
};

class PetTableAsset : public platform::Asset {
 public:
  // The pet of the first entry, in table order, whose item's Id is exactly `itemId`; null when
  // none is.
  const PetData* GetPetData(std::string_view itemId) const;

  // Pet item -> its pet, in file order.
  const Tesk::Tools::SerializeDictionary<const VorlenItemDataAsset*, PetData>& PetTable() const { return _petTable; }
  // For tables made in code.
  void SetPetTable(Tesk::Tools::SerializeDictionary<const VorlenItemDataAsset*, PetData> table) { _petTable = std::move(table); }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("petTable", _petTable, platform::FieldRule::Required);
  }

 private:
  Tesk::Tools::SerializeDictionary<const VorlenItemDataAsset*, PetData> _petTable;
};

}  // namespace Vorlen::GameAssets
