#pragma once
// How each kind of monster looks: its picture (enemy backpack view, result popup) and the
// skeletal animation and animator its battle body plays.
//
//   {"type": "MonsterVisualAsset",
//    "monsterVisualTable": {"keys": ["GoblinSword"],
//                           "values": [{"sprite": "Sprites/Monsters/GoblinSword",
//                                       "skeleton": "Goblin", "animator": "GoblinSword"}]}}
//
// "skeleton" names the skeleton data the body plays (built with the stand-in's default
// animations, so every animation name a body asks for plays something); "animator" names the
// override controller the unit view picks. Callers index the table directly; Find answers null
// for a look without an entry, so a view can skip it instead of failing.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>

#include "Core/Character/MonsterEnums.h"
#include "CustomSO/SpriteAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/anim/SkeletonData.h"
#include "platform/assets/Asset.h"

namespace Vorlen::GameAssets {

struct MonsterVisualData {
  const SpriteAsset* Sprite = nullptr;
  std::string Skeleton;
  std::string Animator;
  // Built from Skeleton when the asset loads.
  std::shared_ptr<const platform::SkeletonData> SkeletalAnimationData;

  template <class V>
  void Fields(V& v) {
    v("sprite", Sprite, platform::FieldRule::Required);
    v("skeleton", Skeleton, platform::FieldRule::Required);
    v("animator", Animator);
  }
};

class MonsterVisualAsset : public platform::Asset {
 public:
  Tesk::Tools::SerializeDictionary<MonsterVisualType, MonsterVisualData> MonsterVisualTable;

  // The look's entry, or null.
  const MonsterVisualData* Find(MonsterVisualType type) const { return MonsterVisualTable.Find(type); }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("monsterVisualTable", MonsterVisualTable, platform::FieldRule::Required);
  }
};

}  // namespace Vorlen::GameAssets
