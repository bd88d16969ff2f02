#pragma once
// Every item of the game in three lists: the normal items (grades Common to Legendary), the
// potions and the bags, each in editor order.
//
//   {"type": "VorlenItemContainerAsset", "items": ["Items/WoodenSword", ...],
//    "potions": ["Items/HealingPotion"], "bags": ["Items/SmallPouch"]}
//
// Loading refuses a list entry that is null, an item in the wrong list for its grade, and two
// definitions with one Id anywhere in the container (the Id is how the pet table, the chain
// conditions and the tutorial tell items apart).
//
// GetItemsByGrade hands out a read-only view of the grade table, built once when the container
// loads: Potion and Bag are always present, the other grades only when an item has them, each
// list in editor order. A caller that wants to reorder a list (the rest event shuffles one)
// takes a copy with CopyItemsOfGrade, so the order every later caller sees never changes.
#include <nlohmann/json_fwd.hpp>

#include <string_view>
#include <vector>

#include "Core/Item/VorlenItemDataAsset.h"
#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/Asset.h"

namespace Vorlen::GameAssets {

class VorlenItemContainerAsset : public platform::Asset {
 public:
  using ItemList = std::vector<const VorlenItemDataAsset*>;
  using ItemsByGrade = Tesk::Tools::SerializeDictionary<VorlenItemGrade, ItemList>;

  ItemList Items;
  ItemList Potions;
  ItemList Bags;

  // Grade -> the definitions of that grade, in the order described above.
  const ItemsByGrade& GetItemsByGrade() const { return _itemsByGrade; }
  // A copy of one grade's list, empty when no item has the grade.
  ItemList CopyItemsOfGrade(VorlenItemGrade grade) const;
  // The definition with this Id in any of the three lists, or null.
  const VorlenItemDataAsset* FindById(std::string_view id) const;

  // Rebuilds the grade table from the three lists, for containers filled in code.
  void RebuildItemsByGrade();

  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override;
  void Save(nlohmann::json& data) const override;

  template <class V>
  void Fields(V& v) {
    v("items", Items, platform::FieldRule::Required);
    v("potions", Potions);
    v("bags", Bags);
  }

 private:
  ItemsByGrade _itemsByGrade;
};

}  // namespace Vorlen::GameAssets
