#pragma once
// One floor of a stage: the monsters it fields, in the order they join the battle, and what
// clearing it pays at the end of the run.
//
//   {"type": "FloorDataAsset", "monsters": ["Monsters/GoblinScout", "Monsters/GoblinArcher"],
//    "rewards": [{"resource": "Gold", "value": 10}, {"resource": "Exp", "value": 20}]}
//
// Loading refuses a floor without monsters (its battle would be won before it began), a null
// monster, and a reward that is negative or of resource None.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "Core/Character/MonsterDataAsset.h"
#include "Core/GameData/GameResourceItem.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {

class FloorDataAsset : public platform::Asset {
 public:
  std::vector<const MonsterDataAsset*> Monsters;
  std::vector<Meta::GameResourceItem> Rewards;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("monsters", Monsters, platform::FieldRule::Required);
    v("rewards", Rewards);
  }
};

}  // namespace Vorlen::Core
