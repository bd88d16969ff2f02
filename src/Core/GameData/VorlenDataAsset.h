#pragma once
// The game data asset: the stages in play order, the mastery tree, the icon of each resource
// and the colour of each item grade. Read-only at run time; a stage's clear and a bought mastery
// node live only in the save store, under the stage's and the node's own keys.
//
//   {"type": "VorlenDataAsset", "stageDataAssets": ["Stages/Tutorial", "Stages/Forest"],
//    "masteries": {"keys": [1, 2], "values": [
//       {"special": {"level": 1, "mastery": "GainShieldAtStart", "value": 20,
//                    "cost": {"resource": "Soul", "value": 1},
//                    "saveKey": "2c7f...-..."},
//        "normal": [ ... ]}, ...]},
//    "gameResourceIcons": {"keys": ["Gold"], "values": ["Sprites/Icons/Gold"]},
//    "gradeColor": {"keys": ["Common"], "values": ["#b0b0b0"]}}
//
// Every node names its store key in the file: a GUID text made once when the node was authored,
// so it never changes between builds. Loading refuses a key that is not a GUID text in lower
// case, two nodes with one key (buying one would buy both), a node of kind None, and a cost
// that is negative or of resource None, a null stage and one stage listed twice.
//
// Stage questions read every stage's clear flag from the store on each call. With no stage at
// all the active index is -1 and there is no active stage (null).
#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <vector>

#include "Core/GameData/GameEnums.h"
#include "Core/GameData/GameResourceItem.h"
#include "Core/Item/ItemEnums.h"
#include "Core/Stage/StageDataAsset.h"
#include "CustomSO/SpriteAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"
#include "platform/util/Math.h"

namespace Vorlen::GameAssets {

class VorlenDataAsset : public platform::Asset {
 public:
  // One node of the mastery tree.
  class MasteryData {
   public:
    // A node with a freshly made store key.
    MasteryData();

    // Player level from which the node can be bought.
    int Level = 0;
    MasteryType Type = MasteryType::IncreaseMaxHp;
    // What the node adds to its kind's sum.
    int Value = 0;
    // Paid once, in the lobby.
    Meta::GameResourceItem Cost{GameResourceType::Gold, 0};

    const std::string& SaveKey() const { return _saveKey; }
    // Bought: the store holds any value under the key (0 counts).
    bool IsUnlocked() const;
    // Stores 1 under the key.
    void Unlock() const;

    template <class V>
    void Fields(V& v) {
      v("level", Level);
      v("mastery", Type);
      v("value", Value);
      v("cost", Cost);
      v("saveKey", _saveKey, platform::FieldRule::Required);
    }

   private:
    // A new key counts as not bought.
    void RefreshSaveKey();

    std::string _saveKey;
  };

  // One row of the tree.
  struct MasteryLevelData {
    std::optional<MasteryData> Special;
    // In display order.
    std::vector<MasteryData> Normal;

    template <class V>
    void Fields(V& v) {
      v("special", Special);
      v("normal", Normal);
    }
  };

  // Every stage, in play order.
  std::vector<Core::StageDataAsset*> StageDataAssets;
  // Player level -> row, in editor order.
  Tesk::Tools::SerializeDictionary<int, MasteryLevelData> Masteries;
  Tesk::Tools::SerializeDictionary<GameResourceType, const SpriteAsset*> GameResourceIcons;

  // Index of the first stage not cleared; the last index when every stage is cleared.
  int GetActiveStageIndex() const;
  Core::StageDataAsset* GetActiveStageData() const;
  // The largest key among the cleared stages; -1 when none is cleared.
  int GetClearStageLevel() const;
  // Sum of Value over every bought node of the kind: each row's normal nodes in order, then its
  // special node. Reads the store once per matching node, so a node bought a moment ago counts.
  int GetActiveMasteryValue(MasteryType type) const;
  // White when the grade has no colour.
  platform::Color GetGradeColor(VorlenItemGrade grade) const;
  // Null when the resource has no icon.
  const platform::Sprite* GetGameResourceIcon(GameResourceType type) const;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("stageDataAssets", StageDataAssets);
    v("masteries", Masteries);
    v("gameResourceIcons", GameResourceIcons);
    v("gradeColor", _gradeColor);
  }

 private:
  Tesk::Tools::SerializeDictionary<VorlenItemGrade, platform::Color> _gradeColor;
};

}  // namespace Vorlen::GameAssets
