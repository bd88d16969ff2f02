#pragma once
// The layout of a backpack and the items already placed in it: the player's starting backpack
// and every monster's. A run never changes it; CreateBackpack gives each user its own copy.
//
//   {"type": "BackpackDataAsset",
//    "slots": ["........",
//              "..++++..",
//              ".+####+.",
//              ".+####+.",
//              "..++++..",
//              "........"],
//    "equipItems": {"keys": ["sword"],
//                   "values": [{"item": "Items/WoodenSword", "degree": 0, "equipIndices": [18, 26]}]}}
//
// Cells are drawn row by row from the top: '#' Active, '+' InActive (a bag can open it), '.'
// Disabled. "cols" and "rows" may be given and must then be 8 and 6, the grid every backpack
// view shows.
//
// Loading refuses a layout that isn't 8 x 6 cells, and a placed item that could not lie where the
// file says: its equip cells must be exactly where its turned shape lands with its first Equip
// cell on the first listed cell (so a typo can't bend a shape), all on Active cells, no cell shared
// with another placed item; its chain cells must be the ones its shape marks on the grid. The
// error names the file, the field and the cells that would be right.
#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string>
#include <vector>

#include "Core/Backpack/BackpackSlotStatus.h"
#include "Core/Item/EquipItem.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Vorlen::Core {
class Backpack;
}

namespace Vorlen::GameAssets {

class BackpackDataAsset : public platform::Asset {
 public:
  BackpackDataAsset();
  ~BackpackDataAsset() override;

  // The status of every cell, row by row from the top-left.
  std::vector<BackpackSlotStatus> Slots;
  int Cols = 8;
  int Rows = 6;
  // Items already placed, by a name unique within the layout, in file order.
  Tesk::Tools::SerializeDictionary<std::string, EquipItem> EquipItems;

  int SlotCount() const { return static_cast<int>(Slots.size()); }
  // A new backpack with its own cells and copies of the placed items (new identities).
  std::unique_ptr<Core::Backpack> CreateBackpack() const;

  // The layout as the file draws it, one text per row.
  std::vector<std::string> LayoutRows() const;

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  static constexpr char ActiveCell = '#';
  static constexpr char InActiveCell = '+';
  static constexpr char DisabledCell = '.';
};

}  // namespace Vorlen::GameAssets
