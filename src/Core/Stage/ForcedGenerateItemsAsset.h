#pragma once
// The shop offers a stage forces on some of its floors, in offer order: the tutorial stage uses
// them to hand the player the items its lessons teach with. The tutorial's scene reads them from
// here; they replace the shop's own roll on their floor.
//
//   {"type": "ForcedGenerateItemsAsset", "stage": "Stages/Tutorial",
//    "forcedGenerateItems": {"keys": [2, 3], "values": [{"items": ["Items/IronDagger", ...]}, {...}]}}
//
// Loading refuses a floor the stage doesn't have, an empty offer list and a null item.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {

struct ForcedGenerateItems {
  std::vector<const GameAssets::VorlenItemDataAsset*> Items;

  template <class V>
  void Fields(V& v) {
    v("items", Items, platform::FieldRule::Required);
  }
};

class ForcedGenerateItemsAsset : public platform::Asset {
 public:
  const StageDataAsset* Stage = nullptr;
  // Floor number -> the offers forced on it.
  Tesk::Tools::SerializeDictionary<int, ForcedGenerateItems> _forcedGenerateItems;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("stage", Stage, platform::FieldRule::Required);
    v("forcedGenerateItems", _forcedGenerateItems, platform::FieldRule::Required);
  }
};

}  // namespace Vorlen::Core
