#pragma once
// A stage: its names, its key, its floors with their monsters, rewards and economy, and the
// rewards of its first clear. It also owns the stage's one piece of saved progress, the clear
// flag, kept in the save store under "Clear.{key}".
//
//   {"type": "StageDataAsset", "stageLevelName": "Stage_Level_1", "stageName": "Stage_Name_1",
//    "stageKey": 1, "icon": "Sprites/Stages/Forest",
//    "floorInfo": {"keys": [1, 2], "values": ["Floors/Forest_1", "Floors/Forest_2"]},
//    "stageFloorData": {"keys": [1, 2], "values": [{"coinEarnOnEnter": 6, ...}, {...}]},
//    "rewards": [{"resource": "Soul", "value": 3}]}
//
// Loading refuses a stage whose floors are not numbered 1 to N in increasing order in both
// tables, whose two tables name different floors, a null floor, a negative stage key, and grade
// weights that are negative or name the grade None. So the last floor of the table is also the
// largest, and every floor a run reaches has its monsters and its economy.
//
// The clear flag is read from the store on every call, never cached; it goes from absent to 1
// on the first clear (inside GetRewards) and the game never resets it.
#include <nlohmann/json_fwd.hpp>

#include <string>
#include <vector>

#include "Core/GameData/GameResourceItem.h"
#include "Core/Stage/FloorDataAsset.h"
#include "Core/Stage/StageFloorData.h"
#include "CustomSO/SpriteAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {

class StageDataAsset : public platform::Asset {
 public:
  // Localisation keys of the stage's level label and name.
  std::string StageLevelName;
  std::string StageName;
  // Identity and rank: forms the save key, is compared with items' unlock stages, and is the
  // run's current stage value.
  int StageKey = 0;
  const GameAssets::SpriteAsset* Icon = nullptr;
  // Floor number -> floor, numbered 1 to N.
  Tesk::Tools::SerializeDictionary<int, const FloorDataAsset*> FloorInfo;
  // Floor number -> that floor's economy, for the same floors.
  Tesk::Tools::SerializeDictionary<int, Core::StageFloorData> StageFloorData;
  // Paid on the first clear only.
  std::vector<Meta::GameResourceItem> Rewards;

  // "Clear.{StageKey}".
  std::string SaveKey() const;
  // The store holds an int above 0 under SaveKey.
  bool IsClear() const;
  // The largest floor number; 0 without floors.
  int FinalFloor() const;
  // The economy of a floor, or null for a floor the stage doesn't have.
  Core::StageFloorData* GetStageFloorData(int floor);

  // The rewards of floors 1 to `floor`, in floor order, then, when `floor` is the final floor of
  // a stage not cleared yet, the stage's first-clear rewards; that case also stores the clear.
  // Floor numbers the stage doesn't have add nothing. The same list is returned by every call
  // and overwritten by the next: use or copy it first.
  const std::vector<Meta::GameResourceItem>& GetRewards(int floor);

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("stageLevelName", StageLevelName);
    v("stageName", StageName);
    v("stageKey", StageKey, platform::FieldRule::Required);
    v("icon", Icon);
    v("floorInfo", FloorInfo, platform::FieldRule::Required);
    v("stageFloorData", StageFloorData, platform::FieldRule::Required);
    v("rewards", Rewards);
  }

 private:
  // Stores the int 1 under SaveKey.
  void ClearStage();

  std::vector<Meta::GameResourceItem> _rewards;
};

}  // namespace Vorlen::Core
