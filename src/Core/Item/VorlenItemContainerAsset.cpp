/*
 * Reads three lists of item definitions, checks each entry and derives a table keyed by grade.
 * Load fills the lists, validates them and only then builds the table. Code that changes the lists
 * itself has to call RebuildItemsByGrade, or lookups by grade keep answering from the old table,
 * whereas FindById searches the lists directly.
 */
#include "Core/Item/VorlenItemContainerAsset.h"

#include <nlohmann/json.hpp>

#include <map>
#include <string>

#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace Vorlen::GameAssets {
namespace {

// Relies on the order of the enum values: whatever lies between Common and Legendary counts as
// normal.
bool IsNormalGrade(VorlenItemGrade grade) {
  return grade >= VorlenItemGrade::Common && grade <= VorlenItemGrade::Legendary;
}

std::string GradeName(VorlenItemGrade grade) {
  auto name = platform::EnumName(grade);
  return name ? std::string(*name) : std::to_string(static_cast<int>(grade));
}

}  // namespace

VorlenItemContainerAsset::ItemList VorlenItemContainerAsset::CopyItemsOfGrade(VorlenItemGrade grade) const {
  const ItemList* list = _itemsByGrade.Find(grade);
  return list == nullptr ? ItemList{} : *list;
}

// A linear search that skips null entries; should an Id occur twice in a container filled in code,
// the first in the order items, potions, bags wins.
const VorlenItemDataAsset* VorlenItemContainerAsset::FindById(std::string_view id) const {
  for (const ItemList* list : {&Items, &Potions, &Bags})
    for (const VorlenItemDataAsset* item : *list)
      if (item != nullptr && item->Id == id) return item;
  return nullptr;
}

void VorlenItemContainerAsset::RebuildItemsByGrade() {
  ItemsByGrade table;
  table.Add(VorlenItemGrade::Potion, Potions);
  table.Add(VorlenItemGrade::Bag, Bags);
  for (const VorlenItemDataAsset* item : Items) {
    if (item == nullptr) continue;
    // The first item of a grade opens its list. Items are filed by grade alone, so one of grade
    // Potion found here joins the potions.
    if (!table.ContainsKey(item->Grade)) table.Add(item->Grade, {});
    table.At(item->Grade).push_back(item);
  }
  _itemsByGrade = std::move(table);
}

void VorlenItemContainerAsset::Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) {
  platform::ReadFields(ctx, data, *this);

  struct ListRule {
    const char* Field;
    const ItemList& List;
  };
  const ListRule rules[] = {{"items", Items}, {"potions", Potions}, {"bags", Bags}};
  // Shared by all three lists, so an Id used in both items and bags is caught too; the value is
  // where it first occurred.
  std::map<std::string, std::string, std::less<>> firstById;
  for (const ListRule& rule : rules) {
    const nlohmann::json* list = ctx.Find(data, rule.Field);
    for (size_t i = 0; i < rule.List.size(); ++i) {
      const nlohmann::json& at = (*list)[i];
      const VorlenItemDataAsset* item = rule.List[i];
      // Fail has to leave the function here, as the checks below dereference the item.
      if (item == nullptr) ctx.Fail(at, "expected an item id, got null");
      const std::string field = rule.Field;
      const bool gradeFits = field == "items"     ? IsNormalGrade(item->Grade)
                             : field == "potions" ? item->Grade == VorlenItemGrade::Potion
                                                  : item->Grade == VorlenItemGrade::Bag;
      // Asset::Id() needs the qualifier because the item's own Id field hides it.
      if (!gradeFits)
        ctx.Fail(at, "item '" + item->Asset::Id() + "' has grade " + GradeName(item->Grade) + ", which does not belong in \"" +
                         field + "\" (items: Common to Legendary; potions: Potion; bags: Bag)");
      auto [it, added] = firstById.emplace(item->Id, ctx.PointerOf(at));
      if (!added) ctx.Fail(at, "duplicate item Id \"" + item->Id + "\" (first at " + it->second + ")");
    }
  }
  RebuildItemsByGrade();
}

void VorlenItemContainerAsset::Save(nlohmann::json& data) const { platform::WriteFields(*this, data); }

}  // namespace Vorlen::GameAssets
