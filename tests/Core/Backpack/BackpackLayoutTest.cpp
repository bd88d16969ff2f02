// Backpack layout files: the drawn grid, placed items that must lie where their shape lands,
// and the errors a broken layout gives.
#include <gtest/gtest.h>

#include <string>

#include "Core/Backpack/Backpack.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"

namespace {

using Vorlen::GameAssets::BackpackDataAsset;

// Builds backpack layouts as JSON in an in-memory asset database and loads them through the real
// asset type. One test follows a valid layout from drawn rows to slots, to a live backpack and
// back to JSON. The other loads a table of broken layouts and checks the text of each error. Both
// rely on the two item shapes registered by the fixture, since layouts refer to items by asset id.
class BackpackLayoutTest : public runtest::MemoryAssetsTest {
 protected:
  BackpackLayoutTest() {
    db.AddMemoryAsset("Items/fang", R"({"type": "VorlenItemDataAsset", "id": "fang", "name": "n", "cols": 2, "rows": 2,
                                        "slots": ["Equip", "Chain", "Equip", "Empty"]})");
    db.AddMemoryAsset("Items/dot", R"({"type": "VorlenItemDataAsset", "id": "dot", "name": "n", "cols": 1, "rows": 1, "slots": ["Equip"]})");
  }
  // Only the first of the six rows varies; `items` is spliced in as raw JSON, so it must be a
  // complete object such as {}.
  static std::string Layout(const std::string& items, const std::string& firstRow = "####++..") {
    return R"({"type": "BackpackDataAsset", "slots": [")" + firstRow +
           R"(", "####++..", "........", "........", "........", "........"], "equipItems": )" + items + "}";
  }
};

TEST_F(BackpackLayoutTest, AGridDrawnRowByRow) {
  // Turned 90 degrees, the fang's two equip cells lie side by side on 8 and 9, and its chain cell
  // ends up above the left one, on 0.
  auto* layout = Add<BackpackDataAsset>(
      "Backpacks/A", Layout(R"({"keys": ["f", "d"], "values": [{"item": "Items/fang", "degree": 90, "equipIndices": [8, 9], "chainIndices": [0]},
                                                         {"item": "Items/dot", "equipIndices": [3]}]})"));
  EXPECT_EQ(layout->SlotCount(), 48);
  EXPECT_EQ(layout->Slots[0], BackpackSlotStatus::Active);
  EXPECT_EQ(layout->Slots[4], BackpackSlotStatus::InActive);
  EXPECT_EQ(layout->Slots[6], BackpackSlotStatus::Disabled);
  EXPECT_EQ(layout->LayoutRows()[1], "####++..");
  auto backpack = layout->CreateBackpack();
  // Two '+' cells in each of the first two rows: 4, 5, 12 and 13.
  EXPECT_EQ(backpack->GetInActiveSlotCount(), 4);
  // Stops the test here on a wrong count, because the next lines index the first item.
  ASSERT_EQ(backpack->EquipItems().size(), 2u);
  EXPECT_EQ(backpack->EquipItems()[0]->Degree(), 90);
  // The fang's chain cell 0 is Active but holds no item, so the lookup finds nothing.
  EXPECT_EQ(backpack->GetTargetSlotToEquipItems(backpack->EquipItems()[0]->BackpackChainIndices()).size(), 0u);

  // Written back, it reads the same.
  nlohmann::json saved = layout->SaveToJson();
  db.AddMemoryAsset("Backpacks/Copy", saved.dump());
  auto* copy = db.Load<BackpackDataAsset>("Backpacks/Copy");
  EXPECT_EQ(copy->Slots, layout->Slots);
  EXPECT_EQ(copy->EquipItems.Count(), 2u);
}

TEST_F(BackpackLayoutTest, BrokenLayoutsNameTheFieldAndTheRightCells) {
  struct Case {
    std::string Name;
    std::string Json;
    // JSON pointer to the offending field; the error text must contain it.
    std::string Pointer;
    std::string Words;
  };
  // Cells are numbered row by row, eight to a row. The fang unturned from cell 0 covers 0 and 8
  // with its chain cell on 1, so [0, 9] is bent. Turned 90 degrees from cell 7 it would need a
  // ninth column: cell 8 starts the next row, and shapes don't wrap. When two items share a cell,
  // the later entry is the one named.
  const Case cases[] = {
      {"five rows", R"({"type": "BackpackDataAsset", "slots": ["........", "........", "........", "........", "........"]})", "/slots",
       "6 rows"},
      {"a short row", Layout("{}", "####++."), "/slots/0", "8 cells"},
      {"an unknown cell", Layout("{}", "####++x."), "/slots/0", "unknown cell 'x'"},
      {"another width", R"({"type": "BackpackDataAsset", "cols": 6, "slots": []})", "/cols", "8 x 6"},
      {"a bent shape", Layout(R"({"keys": ["f"], "values": [{"item": "Items/fang", "equipIndices": [0, 9], "chainIndices": [1]}]})"),
       "/equipItems/values/0/equipIndices", "covers [0, 8]"},
      {"a wrong chain cell", Layout(R"({"keys": ["f"], "values": [{"item": "Items/fang", "equipIndices": [0, 8], "chainIndices": [2]}]})"),
       "/equipItems/values/0/chainIndices", "are [1]"},
      {"off the grid", Layout(R"({"keys": ["f"], "values": [{"item": "Items/fang", "degree": 90, "equipIndices": [7, 8]}]})"),
       "/equipItems/values/0/equipIndices", "doesn't fit"},
      {"on a closed cell", Layout(R"({"keys": ["d"], "values": [{"item": "Items/dot", "equipIndices": [4]}]})"),
       "/equipItems/values/0/equipIndices", "not an Active cell"},
      {"two items on one cell",
       Layout(R"({"keys": ["a", "b"], "values": [{"item": "Items/dot", "equipIndices": [2]}, {"item": "Items/dot", "equipIndices": [2]}]})"),
       "/equipItems/values/1/equipIndices", "already holds"},
  };
  int n = 0;
  for (const Case& c : cases) {
    const std::string id = "Backpacks/Broken" + std::to_string(++n);
    db.AddMemoryAsset(id, c.Json);
    auto error = runtest::LoadError(db, id);
    // Must be fatal, as the error is dereferenced next; the checks below only record a failure, so
    // the remaining cases still run.
    ASSERT_TRUE(error.has_value()) << c.Name;
    const std::string what = error->what();
    EXPECT_NE(what.find(c.Pointer), std::string::npos) << c.Name << ": " << what;
    EXPECT_NE(what.find(c.Words), std::string::npos) << c.Name << ": " << what;
  }
}

}  // namespace
