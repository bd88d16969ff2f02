// The backpack model without a screen: numbering and neighbours, recording and removing items,
// chain-item lookups, openable cells, copies made from a layout, and where shapes land by cell
// number.
#include <gtest/gtest.h>

#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BackpackShape.h"
#include "Core/Character/BackpackDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"

namespace {

using Vorlen::Core::Backpack;
using Vorlen::Core::VorlenItem;
using Vorlen::GameAssets::BackpackDataAsset;
using Vorlen::GameAssets::VorlenItemDataAsset;

std::vector<BackpackSlotStatus> AllActive() { return std::vector<BackpackSlotStatus>(48, BackpackSlotStatus::Active); }

TEST(BackpackNeighbors, UpDownLeftRightWithinTheGrid) {
  struct Case {
    int Cell;
    std::vector<int> Expected;
  };
  const Case cases[] = {{0, {8, 1}}, {7, {15, 6}}, {47, {39, 46}}, {9, {1, 17, 8, 10}}, {40, {32, 41}}, {8, {0, 16, 9}}};
  std::vector<int> got;
  for (const Case& c : cases) {
    Backpack::GetNeighborIndices(c.Cell, 48, got);
    EXPECT_EQ(got, c.Expected) << "cell " << c.Cell;
  }
  // A board with fewer cell components than the grid has no neighbours past its last one.
  Backpack::GetNeighborIndices(9, 12, got);
  EXPECT_EQ(got, (std::vector<int>{1, 8, 10}));
}

class BackpackModelTest : public runtest::MemoryAssetsTest {
 protected:
  const VorlenItemDataAsset* Item(const std::string& name, int cols, int rows, const std::vector<std::string>& slots) {
    nlohmann::json file = {{"type", "VorlenItemDataAsset"}, {"id", name}, {"name", "n"},
                           {"cols", cols},                  {"rows", rows}, {"slots", slots}};
    return Add<VorlenItemDataAsset>("Items/" + name, file.dump());
  }
};

TEST_F(BackpackModelTest, RecordingMarksExactlyTheEquipCells) {
  Backpack backpack(AllActive());
  const auto* stick = Item("stick", 1, 2, {"Equip", "Equip"});
  VorlenItem item(stick, 0);
  auto& placed = backpack.EquipItemEvent(item, {11, 3, 11}, {19, 3, 19});

  EXPECT_EQ(placed.EntityId, item.EntityId) << "an item keeps its identity across placements";
  EXPECT_EQ(placed.BackpackEquipIndices(), (std::vector<int>{3, 11}));
  EXPECT_EQ(placed.BackpackChainIndices(), (std::vector<int>{19}));
  for (int cell = 0; cell < 48; ++cell)
    EXPECT_EQ(backpack.GetSlot(cell)->EquipItem(), (cell == 3 || cell == 11) ? &placed : nullptr) << "cell " << cell;

  backpack.RemoveItemEvent(item.EntityId);
  EXPECT_TRUE(backpack.EquipItems().empty());
  EXPECT_EQ(backpack.GetSlot(3)->EquipItem(), nullptr);
  EXPECT_EQ(backpack.GetSlot(11)->EquipItem(), nullptr);
  backpack.RemoveItemEvent("not placed");  // does nothing
}

TEST_F(BackpackModelTest, RecordingOverOtherItemsTakesThemOutWhole) {
  // The board displaces covered items before it records; a direct caller that doesn't must not
  // leave a cell pointing at a half-covered item or at a record that is gone.
  Backpack backpack(AllActive());
  const auto* bar = Item("bar", 2, 1, {"Equip", "Equip"});
  VorlenItem a(bar, 0), b(bar, 0);
  backpack.EquipItemEvent(a, {0, 1}, {});
  backpack.EquipItemEvent(b, {1, 2}, {});
  ASSERT_EQ(backpack.EquipItems().size(), 1u);
  EXPECT_EQ(backpack.EquipItems()[0]->EntityId, b.EntityId);
  EXPECT_EQ(backpack.GetSlot(0)->EquipItem(), nullptr);

  // Recording the same identity again moves it; it is never listed twice.
  backpack.EquipItemEvent(b, {20, 21}, {});
  ASSERT_EQ(backpack.EquipItems().size(), 1u);
  EXPECT_EQ(backpack.GetSlot(1)->EquipItem(), nullptr);
  EXPECT_EQ(backpack.GetSlot(20)->EquipItem(), backpack.EquipItems()[0].get());
}

TEST_F(BackpackModelTest, ChainItemsAreTheDistinctItemsOnTheCells) {
  Backpack backpack(AllActive());
  const auto* bar = Item("bar", 2, 1, {"Equip", "Equip"});
  const auto* dot = Item("dot", 1, 1, {"Equip"});
  VorlenItem a(bar, 0), b(dot, 0);
  auto& placedA = backpack.EquipItemEvent(a, {3, 4}, {});
  auto& placedB = backpack.EquipItemEvent(b, {5}, {});

  EXPECT_EQ(backpack.GetTargetSlotToEquipItems({3, 4, 5}), (std::vector<EquipItem*>{&placedA, &placedB}));
  EXPECT_EQ(backpack.GetTargetSlotToEquipItems({5, 4, 3}), (std::vector<EquipItem*>{&placedB, &placedA}));
  EXPECT_TRUE(backpack.GetTargetSlotToEquipItems({0, 1, 2}).empty());
}

TEST(BackpackOpenableCells, OnlyInActiveCellsCount) {
  std::vector<BackpackSlotStatus> statuses(48, BackpackSlotStatus::Disabled);
  statuses[0] = BackpackSlotStatus::Active;
  EXPECT_EQ(Backpack(statuses).GetInActiveSlotCount(), 0) << "Disabled cells are never openable";
  statuses[5] = statuses[6] = BackpackSlotStatus::InActive;
  EXPECT_EQ(Backpack(statuses).GetInActiveSlotCount(), 2);
}

TEST(BackpackOpenableCells, OnlyInActiveCellsOpen) {
  std::vector<BackpackSlotStatus> statuses(48, BackpackSlotStatus::Disabled);
  statuses[0] = BackpackSlotStatus::Active;
  statuses[1] = BackpackSlotStatus::InActive;
  Backpack backpack(statuses);
  EXPECT_FALSE(backpack.OpenSlot(2)) << "a Disabled cell never opens";
  EXPECT_EQ(backpack.GetSlot(2)->SlotStatus(), BackpackSlotStatus::Disabled);
  EXPECT_FALSE(backpack.OpenSlot(0));
  EXPECT_FALSE(backpack.OpenSlot(48));
  EXPECT_TRUE(backpack.OpenSlot(1));
  EXPECT_EQ(backpack.GetSlot(1)->SlotStatus(), BackpackSlotStatus::Active);
  EXPECT_EQ(backpack.GetInActiveSlotCount(), 0);
}

TEST(BackpackSlotStatusStream, TellsTheCurrentStatusThenChanges) {
  Vorlen::Core::BackpackSlot slot(BackpackSlotStatus::Disabled);
  std::vector<BackpackSlotStatus> heard;
  auto subscription = slot.SlotStatusObservable().Subscribe([&](const BackpackSlotStatus& s) { heard.push_back(s); });
  slot.SetSlotStatus(BackpackSlotStatus::Disabled);
  slot.SetSlotStatus(BackpackSlotStatus::Active);
  EXPECT_EQ(heard, (std::vector<BackpackSlotStatus>{BackpackSlotStatus::Disabled, BackpackSlotStatus::Active}));
  EXPECT_EQ(slot.DeepCopy()->SlotStatus(), BackpackSlotStatus::Active);
  EXPECT_EQ(slot.DeepCopy()->EquipItem(), nullptr);
}

TEST_F(BackpackModelTest, BackpacksMadeFromOneLayoutAreIndependent) {
  Item("stick", 1, 2, {"Equip", "Equip"});
  auto* layout = Add<BackpackDataAsset>("Backpacks/L", R"({"type": "BackpackDataAsset",
      "slots": ["##++....", "##++....", "........", "........", "........", "........"],
      "equipItems": {"keys": ["s"], "values": [{"item": "Items/stick", "equipIndices": [0, 8]}]}})");
  auto first = layout->CreateBackpack();
  auto second = layout->CreateBackpack();
  ASSERT_EQ(first->EquipItems().size(), 1u);
  ASSERT_EQ(second->EquipItems().size(), 1u);
  EXPECT_NE(first->EquipItems()[0]->EntityId, second->EquipItems()[0]->EntityId) << "each copy is a new identity";
  EXPECT_EQ(first->GetSlot(8)->EquipItem(), first->EquipItems()[0].get());

  first->RemoveItemEvent(first->EquipItems()[0]->EntityId);
  first->GetSlot(2)->SetSlotStatus(BackpackSlotStatus::Active);
  EXPECT_EQ(second->EquipItems().size(), 1u);
  EXPECT_EQ(second->GetSlot(2)->SlotStatus(), BackpackSlotStatus::InActive);
  EXPECT_EQ(layout->Slots[2], BackpackSlotStatus::InActive);
  EXPECT_EQ(layout->EquipItems.Count(), 1u);
  EXPECT_EQ(layout->CreateBackpack()->GetInActiveSlotCount(), 4);
}

TEST_F(BackpackModelTest, ShapesLandFromTheirTopLeftEquipCell) {
  // 2 x 2: Equip Chain / Equip Empty, like a fang with a chain cell at its top right.
  const auto* fang = Item("fang", 2, 2, {"Equip", "Chain", "Equip", "Empty"});
  // 1 x 2: Equip above a chain cell.
  const auto* charm = Item("charm", 1, 2, {"Equip", "Chain"});
  struct Case {
    const VorlenItemDataAsset* ItemData;
    int Degree;
    int Anchor;
    bool Fits;
    std::vector<int> Equip;
    std::vector<int> Chain;
  };
  const Case cases[] = {
      {fang, 0, 0, true, {0, 8}, {1}},
      {fang, 90, 9, true, {9, 10}, {1}},        // a quarter turn left: the chain cell above the left one
      {fang, 180, 1, true, {1, 9}, {8}},        // chain below the left-hand neighbour
      {fang, 270, 1, true, {1, 2}, {10}},       // a quarter turn right: below the right one
      {fang, 0, 7, true, {7, 15}, {}},          // chain cell off the right edge is dropped
      {fang, 90, 7, false, {}, {}},             // an Equip cell off the right edge
      {charm, 0, 40, true, {40}, {}},           // chain below the bottom row is dropped
      {charm, 180, 3, true, {3}, {}},           // chain above the top row is dropped
      {charm, 180, 11, true, {11}, {3}},
      {charm, 0, 48, false, {}, {}},            // not a cell
  };
  std::vector<int> equip, chain;
  for (const Case& c : cases) {
    EXPECT_EQ(Vorlen::Core::GetShapeCells(*c.ItemData, c.Degree, c.Anchor, equip, chain), c.Fits)
        << c.ItemData->Id << " at " << c.Degree << " on " << c.Anchor;
    EXPECT_EQ(equip, c.Equip) << c.ItemData->Id << " at " << c.Degree << " on " << c.Anchor;
    EXPECT_EQ(chain, c.Chain) << c.ItemData->Id << " at " << c.Degree << " on " << c.Anchor;
  }
}

}  // namespace
