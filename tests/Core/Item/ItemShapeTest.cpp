// The shape of an item definition: cell order after quarter turns, turned column and row counts,
// the Equip cells' box, and that every turned list is one built when the shape was read.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"

namespace {

using Vorlen::GameAssets::VorlenItemDataAsset;
using Vorlen::Core::ItemSlot;

class ItemShapeTest : public runtest::MemoryAssetsTest {
 protected:
  // A definition with the given shape, cells written E (Equip), C (Chain) or . (Empty).
  VorlenItemDataAsset* Shape(int cols, int rows, const std::string& cells) {
    std::string slots;
    for (char c : cells) {
      if (!slots.empty()) slots += ", ";
      slots += c == 'E' ? "\"Equip\"" : c == 'C' ? "\"Chain\"" : "\"Empty\"";
    }
    const std::string id = "Items/Shape" + std::to_string(++_count);
    return Add<VorlenItemDataAsset>(id, R"({"type": "VorlenItemDataAsset", "id": ")" + id + R"(", "name": "n",
        "cols": )" + std::to_string(cols) + R"(, "rows": )" + std::to_string(rows) + R"(, "slots": [)" + slots + "]}");
  }

  // The turned shape as E, C and . in row-major order.
  static std::string Cells(const VorlenItemDataAsset& item, int degree) {
    std::string text;
    for (const ItemSlot* slot : item.GetSlots(degree))
      text += slot->SlotType == ItemSlotType::Equip ? 'E' : slot->SlotType == ItemSlotType::Chain ? 'C' : '.';
    return text;
  }

 private:
  int _count = 0;
};

// Cells A..F of a shape with top row A B C and bottom row D E F, after each turn, by where
// each one lands: 90 gives C F / B E / A D, 180 gives F E D / C B A, 270 gives D A / E B / F C.
TEST_F(ItemShapeTest, TwoByThreeShapeTurnsAsTheViewTurnsItsPicture) {
  VorlenItemDataAsset* item = Shape(3, 2, "EEECCE");
  struct Turn {
    int Degree;
    int Cols, Rows;
    std::vector<int> NewIndexOfABCDEF;
  };
  const Turn turns[] = {
      {0, 3, 2, {0, 1, 2, 3, 4, 5}},
      {90, 2, 3, {4, 2, 0, 5, 3, 1}},
      {180, 3, 2, {5, 4, 3, 2, 1, 0}},
      {270, 2, 3, {1, 3, 5, 0, 2, 4}},
  };
  for (const Turn& turn : turns) {
    SCOPED_TRACE(turn.Degree);
    EXPECT_EQ(item->GetCol(turn.Degree), turn.Cols);
    EXPECT_EQ(item->GetRow(turn.Degree), turn.Rows);
    const auto& turned = item->GetSlots(turn.Degree);
    ASSERT_EQ(turned.size(), 6u);
    for (int i = 0; i < 6; ++i) {
      EXPECT_EQ(item->CalcRotationIndex(i, turn.Degree), turn.NewIndexOfABCDEF[i]) << "cell " << char('A' + i);
      // The turned list holds the definition's own cells, not copies.
      EXPECT_EQ(turned[turn.NewIndexOfABCDEF[i]], &item->Slots()[i]) << "cell " << char('A' + i);
    }
  }
}

// Turning a shape by 90 degrees and then turning the result (read as a new shape) by 90 again
// equals turning the first shape by 180, and so on: four turns come back to the start.
TEST_F(ItemShapeTest, FourQuarterTurnsComeBackToTheStart) {
  struct Case {
    const char* Name;
    int Cols, Rows;
    const char* Cells;
  };
  const Case cases[] = {
      {"one cell", 1, 1, "E"},
      {"bar with a chain end", 1, 3, "EEC"},
      {"wide chain row", 3, 2, "CCCEE."},
      {"L with a chain notch", 2, 2, "EC.E"},
      {"plus of chain cells", 3, 3, ".C.CEC.C."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    VorlenItemDataAsset* original = Shape(c.Cols, c.Rows, c.Cells);
    ASSERT_EQ(Cells(*original, 0), c.Cells);
    VorlenItemDataAsset* step = original;
    for (int quarter = 1; quarter <= 4; ++quarter) {
      step = Shape(step->GetCol(90), step->GetRow(90), Cells(*step, 90));
      EXPECT_EQ(Cells(*step, 0), Cells(*original, quarter * 90)) << quarter << " quarter turns";
      EXPECT_EQ(step->Cols, original->GetCol(quarter * 90));
      EXPECT_EQ(step->Rows, original->GetRow(quarter * 90));
    }
    EXPECT_EQ(Cells(*step, 0), c.Cells);
  }
}

TEST_F(ItemShapeTest, DegreesAreReadModuloAFullTurnAndOnlyWholeQuarterTurnsTurn) {
  VorlenItemDataAsset* item = Shape(3, 2, "EEECCE");
  struct Case {
    int Degree;
    int SameAs;
  };
  const Case cases[] = {{360, 0}, {720, 0}, {450, 90}, {-90, 270}, {-180, 180}, {45, 0}, {100, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Degree);
    EXPECT_EQ(item->GetCol(c.Degree), item->GetCol(c.SameAs));
    EXPECT_EQ(item->GetRow(c.Degree), item->GetRow(c.SameAs));
    EXPECT_EQ(&item->GetSlots(c.Degree), &item->GetSlots(c.SameAs));
    for (int i = 0; i < 6; ++i) EXPECT_EQ(item->CalcRotationIndex(i, c.Degree), item->CalcRotationIndex(i, c.SameAs));
  }
}

TEST_F(ItemShapeTest, EquipBoxCoversOnlyEquipCellsOfTheTurnedShape) {
  struct Case {
    const char* Name;
    int Cols, Rows;
    const char* Cells;
    int Degree;
    platform::Vec2Int Start, End, Size;
  };
  const Case cases[] = {
      {"single cell", 1, 1, "E", 0, {0, 0}, {0, 0}, {1, 1}},
      {"single cell turned", 1, 1, "E", 270, {0, 0}, {0, 0}, {1, 1}},
      {"bar, chain end left out", 1, 3, "EEC", 0, {0, 0}, {0, 1}, {1, 2}},
      {"bar lying down, top cell to the left", 1, 3, "EEC", 90, {0, 0}, {1, 0}, {2, 1}},
      {"bar lying down the other way", 1, 3, "EEC", 270, {1, 0}, {2, 0}, {2, 1}},
      {"plus around one equip cell", 3, 3, ".C.CEC.C.", 180, {1, 1}, {1, 1}, {1, 1}},
      {"L turned half way", 2, 2, "EC.E", 180, {0, 0}, {1, 1}, {2, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    VorlenItemDataAsset* item = Shape(c.Cols, c.Rows, c.Cells);
    platform::Vec2Int start, end;
    item->GetBoundaryEquipSlot(start, end, c.Degree);
    EXPECT_EQ(start, c.Start);
    EXPECT_EQ(end, c.End);
    EXPECT_EQ(item->GetBoundarySizeEquipSlot(c.Degree), c.Size);
  }
}

TEST_F(ItemShapeTest, ClearedShapeHasNoEquipBoxAndCellsOutsideTheGridHaveNoRole) {
  VorlenItemDataAsset* item = Shape(2, 2, "EC.E");
  EXPECT_EQ(item->GetSlotType(1), ItemSlotType::Chain);
  EXPECT_EQ(item->GetSlotType(-1), ItemSlotType::None);
  EXPECT_EQ(item->GetSlotType(4), ItemSlotType::None);

  item->Initialize();
  EXPECT_EQ(Cells(*item, 90), "....");
  platform::Vec2Int start, end;
  item->GetBoundaryEquipSlot(start, end, 0);
  EXPECT_EQ(start, (platform::Vec2Int{-1, -1}));
  EXPECT_EQ(end, (platform::Vec2Int{-1, -1}));
  EXPECT_EQ(item->GetBoundarySizeEquipSlot(0), (platform::Vec2Int{1, 1}));
}

TEST_F(ItemShapeTest, ShapeSetInCodeIsCheckedAndTurnedAtOnce) {
  VorlenItemDataAsset item;
  EXPECT_EQ(Cells(item, 0), ".");
  item.SetShape(2, 1, {ItemSlot(ItemSlotType::Equip), ItemSlot(ItemSlotType::Chain)});
  EXPECT_EQ(Cells(item, 90), "CE");
  EXPECT_THROW(item.SetShape(2, 2, {ItemSlot(ItemSlotType::Equip)}), std::invalid_argument);
  EXPECT_THROW(item.SetShape(0, 1, {}), std::invalid_argument);
  // A refused shape leaves the one before.
  EXPECT_EQ(item.Cols, 2);
  EXPECT_EQ(Cells(item, 0), "EC");
}

}  // namespace
