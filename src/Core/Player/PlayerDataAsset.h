#pragma once
// The player's lasting progress between runs: the three resources, each in a stored variable so
// that it survives restarts, and the experience table that turns experience into a level.
// Nothing is held in memory; every read asks the save store and every write reaches it at once.
//
//   {"type": "PlayerDataAsset",
//    "resourceValue": {"keys": ["Exp", "Gold", "Soul"],
//                      "values": ["Channels/ResourceExp", "Channels/ResourceGold", "Channels/ResourceSoul"]},
//    "expTable": [0, 0, 100, 250, 450]}
//
// Experience table T[0..n-1]: reaching level k (k >= 2) from level k - 1 takes T[k] more
// experience, so level k begins at T[2] + ... + T[k]; levels run from 1 to n - 1, and T[0] and
// T[1] are never needed to reach a level (T[1] is counted by LevelToExp only, so the table starts
// with two zeros). A table of two entries or fewer has one level (none when empty); a step of 0
// passes its level at once. Nothing here divides by a step: GetLevelProgress answers a full bar
// for a zero step and at the last level. Loading refuses a negative step.
//
// Callbacks: ChangeResourceValueCallback after every write of a resource, UseResourceValueCallback
// after every successful spend. Lobby components add their listeners while enabled and remove
// them when disabled.
#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "Core/GameData/GameEnums.h"
#include "Core/GameData/GameResourceItem.h"
#include "StateChannels/ListenerList.h"
#include "StateChannels/StoredVariables.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {

class PlayerDataAsset : public platform::Asset {
 public:
  // Where one level stands: experience gained inside the level, experience the level needs,
  // and the share of it in [0, 1] (1 at the last level and for a level that needs nothing).
  struct LevelProgress {
    int Level = 0;
    int Gained = 0;
    int Needed = 0;
    float Ratio = 1;
    bool IsMaxLevel = false;
  };

  Tesk::Tools::SerializeDictionary<GameResourceType, Tesk::Tools::StoredVariableInt*> ResourceValue;
  Tesk::Tools::ListenerList<> UseResourceValueCallback;
  Tesk::Tools::ListenerList<> ChangeResourceValueCallback;

  // The stored amount; 0 for a resource without a variable.
  int GetResourceValue(GameResourceType type) const;
  int Exp() const { return GetResourceValue(GameResourceType::Exp); }
  int Gold() const { return GetResourceValue(GameResourceType::Gold); }
  int Soul() const { return GetResourceValue(GameResourceType::Soul); }

  // The level of the stored experience.
  int GetLevel() const { return ExpToLevel(Exp()); }
  int Level() const { return GetLevel(); }
  // The smaller of Level + 1 and the table's size.
  int NextLevel() const;
  int MaxLevel() const { return static_cast<int>(_expTable.size()) - 1; }
  bool IsMaxLevel() const { return Level() >= MaxLevel(); }

  int ExpToLevel(int amount) const;
  // The total experience at which `level` begins.
  int LevelToExp(int level) const;
  LevelProgress GetLevelProgress(int amount) const;

  // Adds every amount to its resource, one write (and one change callback) per entry.
  void ReceiveReward(const std::vector<Meta::GameResourceItem>& rewards);
  // Spends the amount when enough is stored: true then. False, with nothing written and no
  // callback, when the stored amount is smaller.
  bool UseResource(const Meta::GameResourceItem& resource);

  const std::vector<int>& ExpTable() const { return _expTable; }
  void SetExpTable(std::vector<int> table) { _expTable = std::move(table); }

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("resourceValue", ResourceValue, platform::FieldRule::Required);
    v("expTable", _expTable, platform::FieldRule::Required);
  }

 private:
  void SetResourceValue(GameResourceType type, int value);

  std::vector<int> _expTable;
};

}  // namespace Vorlen::Core
