// The item container's grade table: which grades it has, in which order, and that a caller
// reordering its own copy changes nothing for later callers.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/RunTestSupport.h"
#include "platform/util/Random.h"

namespace {

using Vorlen::GameAssets::VorlenItemContainerAsset;
using Vorlen::GameAssets::VorlenItemDataAsset;

// Item definitions are written into the memory database, a container asset lists them by path, and
// the container's lookups are compared as lists of ids. An item's name serves as both its path and
// its id, which lets the tests expect plain names. Items are registered before the container that
// refers to them. Ids keeps the list's order, so each comparison also checks order.
class ItemContainerTest : public runtest::MemoryAssetsTest {
 protected:
  void Item(const std::string& name, const std::string& grade) {
    db.AddMemoryAsset("Items/" + name, R"({"type": "VorlenItemDataAsset", "id": ")" + name + R"(", "name": "n", "grade": ")" +
                                           grade + R"(", "cols": 1, "rows": 1, "slots": ["Equip"]})");
  }
  static std::vector<std::string> Ids(const VorlenItemContainerAsset::ItemList& list) {
    std::vector<std::string> ids;
    for (const VorlenItemDataAsset* item : list) ids.push_back(item->Id);
    return ids;
  }
};

TEST_F(ItemContainerTest, GradeTableHoldsPotionAndBagAlwaysAndOtherGradesOnlyWhenUsed) {
  Item("a", "Common");
  Item("b", "Rare");
  Item("c", "Common");
  Item("d", "Rare");
  // Grades alternate in the list, so the expected a, c and b, d show that each grade keeps the
  // asset's order among its own items.
  auto* container = Add<VorlenItemContainerAsset>(
      "Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/a", "Items/b", "Items/c", "Items/d"]})");
  const auto& table = container->GetItemsByGrade();

  std::vector<VorlenItemGrade> grades;
  for (const auto& [grade, list] : table) grades.push_back(grade);
  EXPECT_EQ(grades, (std::vector<VorlenItemGrade>{VorlenItemGrade::Potion, VorlenItemGrade::Bag, VorlenItemGrade::Common,
                                                  VorlenItemGrade::Rare}));
  // The asset names no potions or bags, yet both grades have an entry, so At works for them
  // without a ContainsKey check.
  EXPECT_TRUE(table.At(VorlenItemGrade::Potion).empty());
  EXPECT_TRUE(table.At(VorlenItemGrade::Bag).empty());
  EXPECT_EQ(Ids(table.At(VorlenItemGrade::Common)), (std::vector<std::string>{"a", "c"}));
  EXPECT_EQ(Ids(table.At(VorlenItemGrade::Rare)), (std::vector<std::string>{"b", "d"}));
  // No Legendary item: the table has no entry for it, rather than an empty list.
  EXPECT_FALSE(table.ContainsKey(VorlenItemGrade::Legendary));
  // Asking for a copy of an absent grade gives an empty list, so this call needs no check either.
  EXPECT_TRUE(container->CopyItemsOfGrade(VorlenItemGrade::Legendary).empty());
}

TEST_F(ItemContainerTest, ShufflingACopyLeavesTheTableAndTheAssetListsInEditorOrder) {
  for (const char* name : {"p1", "p2", "p3", "p4", "p5"}) Item(name, "Potion");
  Item("x", "Epic");
  auto* container = Add<VorlenItemContainerAsset>(
      "Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/x"],
                        "potions": ["Items/p1", "Items/p2", "Items/p3", "Items/p4", "Items/p5"]})");
  const std::vector<std::string> editorOrder{"p1", "p2", "p3", "p4", "p5"};

  // A fixed seed makes the shuffles the same on every run.
  platform::Random::InitState(7);
  bool orderChanged = false;
  for (int round = 0; round < 5; ++round) {
    // Each round takes a new copy, and Shuffle reorders it in place. Were the copy tied to the
    // table, the next round and the final checks would see the shuffled order.
    auto mine = container->CopyItemsOfGrade(VorlenItemGrade::Potion);
    platform::Random::Shuffle(mine);
    orderChanged = orderChanged || Ids(mine) != editorOrder;
  }
  // Without at least one changed order, the checks below would pass even if nothing had been
  // shuffled, so the test stops here.
  ASSERT_TRUE(orderChanged) << "the shuffles should have reordered at least one copy";
  EXPECT_EQ(Ids(container->GetItemsByGrade().At(VorlenItemGrade::Potion)), editorOrder);
  // The asset's own list is checked apart from the grade table, since other code reads it
  // directly, as the next check does by taking its front.
  EXPECT_EQ(Ids(container->Potions), editorOrder);
  // The first potion stays the rest event's potion.
  EXPECT_EQ(container->Potions.front()->Id, "p1");
}

TEST_F(ItemContainerTest, FindsADefinitionByItsIdInAnyList) {
  Item("sword", "Common");
  Item("pouch", "Bag");
  auto* container = Add<VorlenItemContainerAsset>(
      "Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/sword"], "bags": ["Items/pouch"]})");
  ASSERT_NE(container->FindById("pouch"), nullptr);
  EXPECT_EQ(container->FindById("pouch")->Grade, VorlenItemGrade::Bag);
  // Ids match by exact case, and an unknown id gives null rather than an error.
  EXPECT_EQ(container->FindById("Sword"), nullptr);
}

}  // namespace
