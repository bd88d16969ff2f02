// Placing dropped item views on a backpack board through real screen geometry: the cells under
// the view's markers decide, the view snaps onto them, covered items go to storage, chain cells
// are read where the view lies. The model's own answer (GetShapeCells) must agree with the
// screen for every placed case.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BackpackBoardFixture.h"
#include "Core/Backpack/BackpackShape.h"

namespace {

using namespace boardtest;

// '#' Active, '+' InActive, '.' Disabled.
const std::vector<std::string> SmallLayout = {
    "####++..",  //  0 ..  7
    "####++..",  //  8 .. 15
    "####....",  // 16 .. 23
    "++++....",  // 24 .. 31
    "........",  // 32 .. 39
    "........",  // 40 .. 47
};

class BackpackPlacementTest : public BoardTest {
 protected:
  BackpackPlacementTest() {
    UseLayout(SmallLayout);
    shapes["stick"] = Item("stick", 1, 2, {"Equip", "Equip"});
    shapes["bar"] = Item("bar", 2, 1, {"Equip", "Equip"});
    shapes["charm"] = Item("charm", 1, 2, {"Equip", "Chain"});
    shapes["block"] = Item("block", 2, 2, {"Equip", "Equip", "Equip", "Equip"});
    shapes["fang"] = Item("fang", 2, 2, {"Equip", "Chain", "Equip", "Empty"});
  }

  TestItemView& Drop(const std::string& shape, int degree, int anchor, Vec2 shiftInCells = {0, 0}, Vec2 jitter = {0, 0},
                     bool* placed = nullptr) {
    TestItemView& view = MakeView(shapes.at(shape), degree);
    HoldOver(view, anchor, shiftInCells * CellPixels() + jitter);
    const bool ok = board->OnItemDropEvent(view);
    if (placed != nullptr) *placed = ok;
    return view;
  }

  const EquipItem* Record(const TestItemView& view) const { return backpack->FindEquipItem(view.Item.EntityId); }

  bool SnappedOntoCells(const TestItemView& view) const {
    for (Vec2 centre : view.EquipCentres()) {
      const int cell = board->GetBackpackSlotIndex(centre);
      if (cell < 0 || Vec2::Distance(CellCentre(cell), centre) > 0.01f) return false;
    }
    return true;
  }

  std::map<std::string, const VorlenItemDataAsset*> shapes;
};

struct Placed {
  std::string Shape;
  int Degree;
  int Anchor;
};

struct PlacementCase {
  std::string Name;
  std::vector<Placed> Before;
  Placed Dropped;
  Vec2 ShiftInCells;
  bool Fits;
  std::vector<int> Equip;
  std::vector<int> Chain;
  // For each item placed before: whether the drop sent it to storage.
  std::vector<bool> MovedToStorage;
};

TEST_F(BackpackPlacementTest, DropsAsATable) {
  const std::vector<PlacementCase> cases = {
      {"fits on Active cells", {}, {"stick", 0, 1}, {}, true, {1, 9}, {}, {}},
      {"one cell on an InActive cell", {}, {"stick", 0, 19}, {}, false, {}, {}, {}},
      {"onto InActive cells", {}, {"bar", 0, 4}, {}, false, {}, {}, {}},
      {"onto a Disabled cell", {}, {"bar", 0, 19}, {}, false, {}, {}, {}},
      {"half off the left edge", {}, {"bar", 0, 0}, {-1, 0}, false, {}, {}, {}},
      {"half off the top edge", {}, {"stick", 0, 0}, {0, 1}, false, {}, {}, {}},
      {"turned a quarter", {}, {"stick", 90, 2}, {}, true, {2, 3}, {}, {}},
      {"turned a quarter, the other way round", {}, {"bar", 270, 8}, {}, true, {8, 16}, {}, {}},
      {"turned fang", {}, {"fang", 90, 9}, {}, true, {9, 10}, {1}, {}},
      {"turned upside down", {}, {"fang", 180, 1}, {}, true, {1, 9}, {8}, {}},
      {"over one item", {{"stick", 0, 1}}, {"bar", 0, 9}, {}, true, {9, 10}, {}, {true}},
      {"over two items", {{"stick", 0, 1}, {"bar", 0, 2}}, {"block", 0, 1}, {}, true, {1, 2, 9, 10}, {}, {true, true}},
      {"beside an item", {{"stick", 0, 1}}, {"stick", 0, 2}, {}, true, {2, 10}, {}, {false}},
      {"refused over an item", {{"stick", 0, 1}}, {"bar", 0, 3}, {}, false, {}, {}, {false}},
      {"chain cell off the top edge", {}, {"charm", 180, 1}, {}, true, {1}, {}, {}},
      {"chain cell on an InActive cell", {}, {"charm", 0, 16}, {}, true, {16}, {24}, {}},
      {"chain cell off the right edge", {}, {"fang", 0, 3}, {}, true, {3, 11}, {4}, {}},
      {"chain cell over an item", {{"stick", 0, 1}}, {"fang", 0, 0}, {}, true, {0, 8}, {1}, {false}},
  };
  // Where the finger lets go inside the cell does not matter (a cell is 50 pixels).
  const Vec2 jitters[] = {{0, 0}, {18, -20}, {-24, 24}};

  for (const PlacementCase& c : cases) {
    for (Vec2 jitter : jitters) {
      SCOPED_TRACE(c.Name + ", let go off the cell centre by (" + std::to_string(jitter.x) + ", " + std::to_string(jitter.y) + ")");
      UseLayout(SmallLayout);
      views.clear();
      std::vector<TestItemView*> before;
      for (const Placed& p : c.Before) {
        bool ok = false;
        before.push_back(&Drop(p.Shape, p.Degree, p.Anchor, {}, {}, &ok));
        ASSERT_TRUE(ok);
      }
      const size_t itemsBefore = backpack->EquipItems().size();
      TestItemView& view = MakeView(shapes.at(c.Dropped.Shape), c.Dropped.Degree);
      HoldOver(view, c.Dropped.Anchor, c.ShiftInCells * CellPixels() + jitter);
      const Vec2 heldAt = view.TopLeftEquipCentre();

      EXPECT_EQ(board->OnItemDropEvent(view), c.Fits);
      if (c.Fits) {
        const EquipItem* record = Record(view);
        ASSERT_NE(record, nullptr);
        EXPECT_EQ(record->BackpackEquipIndices(), c.Equip);
        EXPECT_EQ(record->BackpackChainIndices(), c.Chain);
        EXPECT_TRUE(SnappedOntoCells(view)) << "the view lies exactly on its cells";
        for (int cell : c.Equip) EXPECT_EQ(backpack->GetSlot(cell)->EquipItem(), record);

        std::vector<int> equip, chain;
        ASSERT_TRUE(Vorlen::Core::GetShapeCells(*shapes.at(c.Dropped.Shape), c.Dropped.Degree, c.Equip.front(), equip, chain));
        EXPECT_EQ(equip, c.Equip) << "the model lands the shape where the screen did";
        EXPECT_EQ(chain, c.Chain);
      } else {
        EXPECT_EQ(Record(view), nullptr);
        EXPECT_EQ(backpack->EquipItems().size(), itemsBefore);
        EXPECT_EQ(view.TopLeftEquipCentre(), heldAt) << "a refused view is left where it was";
      }
      for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(before[i]->StorageMoves, c.MovedToStorage[i] ? 1 : 0) << "item placed before, #" << i;
        EXPECT_EQ(Record(*before[i]) == nullptr, c.MovedToStorage[i]) << "item placed before, #" << i;
        if (c.MovedToStorage[i])
          for (int cell = 0; cell < 48; ++cell)
            if (const EquipItem* on = backpack->GetSlot(cell)->EquipItem()) {
              EXPECT_NE(on->EntityId, before[i]->Item.EntityId);
            }
      }
    }
  }
}

TEST_F(BackpackPlacementTest, AnItemKeepsItsIdentityAndCanBeDroppedBackInPlace) {
  bool ok = false;
  TestItemView& view = Drop("block", 0, 9, {}, {}, &ok);
  ASSERT_TRUE(ok);
  // Picked up again: the drag takes it out, and its own cells count as free.
  board->RemoveEquipItem(view.Item);
  board->ResetDisplaySlotColor();
  view.MoveBy({7, -9});
  board->DisplayValidateSlot(view);
  for (int cell : {9, 10, 17, 18})
    EXPECT_EQ(board->_backpackSlotAgents[cell]->_slotView->SlotColor(), Vorlen::Core::BackpackSlotAgent::ValidColor);
  ASSERT_TRUE(board->OnItemDropEvent(view));
  ASSERT_EQ(backpack->EquipItems().size(), 1u);
  EXPECT_EQ(backpack->EquipItems()[0]->EntityId, view.Item.EntityId);
  EXPECT_EQ(backpack->EquipItems()[0]->BackpackEquipIndices(), (std::vector<int>{9, 10, 17, 18}));
  EXPECT_EQ(view.StorageMoves, 0);
}

TEST_F(BackpackPlacementTest, DragColoursTintOnlyActiveCellsUnderTheItem) {
  bool ok = false;
  Drop("stick", 0, 2, {}, {}, &ok);
  ASSERT_TRUE(ok);
  const auto color = [&](int cell) { return board->_backpackSlotAgents[cell]->_slotView->SlotColor(); };
  const Color grey = Vorlen::Core::BackpackSlotAgent::EquippedColor;
  const Color green = Vorlen::Core::BackpackSlotAgent::ValidColor;
  const Color red = Vorlen::Core::BackpackSlotAgent::InvalidColor;
  const Color origin = board->_backpackSlotAgents[0]->_slotView->OriginColor;

  TestItemView& dragged = MakeView(shapes.at("bar"), 0);
  struct Step {
    int Anchor;
    std::vector<std::pair<int, Color>> Expected;
  };
  const Step steps[] = {
      {0, {{0, green}, {1, green}, {2, grey}, {10, grey}}},  // fits and moves nothing
      {1, {{1, red}, {2, red}, {10, grey}}},                 // would send the stick to storage
      {3, {{3, red}, {4, origin}}},                          // half on an InActive cell: no tint there
      {19, {{19, red}, {20, origin}}},                       // half on a Disabled cell
  };
  for (const Step& step : steps) {
    SCOPED_TRACE("anchor " + std::to_string(step.Anchor));
    board->ResetDisplaySlotColor();
    HoldOver(dragged, step.Anchor, {5, 5});
    board->DisplayValidateSlot(dragged);
    for (const auto& [cell, expected] : step.Expected) EXPECT_EQ(color(cell), expected) << "cell " << cell;
  }
}

TEST_F(BackpackPlacementTest, LitChainCellsShowTheItemTheyPointAt) {
  bool ok = false;
  TestItemView& stick = Drop("stick", 0, 1, {}, {}, &ok);
  ASSERT_TRUE(ok);
  TestItemView& unlit = MakeView(shapes.at("fang"), 0);
  HoldOver(unlit, 0);
  ASSERT_TRUE(board->OnItemDropEvent(unlit));
  EXPECT_EQ(stick.ChainedFeedbacks, 0);

  board->RemoveEquipItem(unlit.Item);
  unlit.LightChainMarkers(true);
  ASSERT_TRUE(board->OnItemDropEvent(unlit));
  EXPECT_EQ(stick.ChainedFeedbacks, 1);
  EXPECT_EQ(backpack->GetTargetSlotToEquipItems(Record(unlit)->BackpackChainIndices()),
            (std::vector<EquipItem*>{backpack->FindEquipItem(stick.Item.EntityId)}));
}

TEST_F(BackpackPlacementTest, SnappingAPlacedViewUsesItsRecordedCells) {
  // The board rebuilds item views from the backpack: a view of a placed item goes onto the cell
  // of its record's first equip cell, wherever it was created, turned or not.
  for (int degree : {0, 90, 180, 270}) {
    for (int start = 0; start < 40; ++start) {
      SCOPED_TRACE("degree " + std::to_string(degree) + ", start " + std::to_string(start));
      UseLayout(SmallLayout);
      TestItemView& view = MakeView(shapes.at("bar"), degree);
      std::vector<int> equip, chain;
      ASSERT_TRUE(Vorlen::Core::GetShapeCells(*shapes.at("bar"), degree, 9, equip, chain));
      backpack->EquipItemEvent(view.Item, equip, chain);
      view.MoveBy({-333.f + 17.37f * start, 127.f - 23.11f * start});
      board->SetupEquipItemPosition(view);
      ASSERT_TRUE(SnappedOntoCells(view));
      std::vector<int> under;
      for (Vec2 centre : view.EquipCentres()) under.push_back(board->GetBackpackSlotIndex(centre));
      std::sort(under.begin(), under.end());
      ASSERT_EQ(under, equip);
    }
  }
}

TEST_F(BackpackPlacementTest, CellLookupsFollowABoardThatMoves) {
  // The board keeps its cells' world boxes between lookups; every way a cell can move on screen
  // must show in the next lookup.
  const Vec2 before = CellCentre(9);
  ASSERT_EQ(board->GetBackpackSlotIndex(before), 9);
  RectTransform& boardRect = RectTransform::Of(board->GetNode());

  boardRect.SetAnchoredPosition(boardRect.AnchoredPosition() + Vec2{CellUnits, 0});  // one cell right
  EXPECT_EQ(board->GetBackpackSlotIndex(before), 8);
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(9)), 9);

  board->GetNode().SetLocalScale({2, 2});  // a tween straight on the node
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(17)), 17);
  board->GetNode().SetLocalScale({1, 1});

  RectTransform& cell = *board->_backpackSlotAgents[9]->LayoutRect;
  const Vec2 nearEdge = CellCentre(9) + Vec2{CellPixels() * 0.45f, 0};
  EXPECT_EQ(board->GetBackpackSlotIndex(nearEdge), 9);
  cell.SetSizeDelta({CellUnits / 2, CellUnits / 2});
  EXPECT_EQ(board->GetBackpackSlotIndex(nearEdge), -1) << "a cell made smaller no longer holds the point";
  cell.SetSizeDelta({CellUnits, CellUnits});

  cell.GetNode().SetLocalPosition(cell.GetNode().LocalPosition() + Vec2{0, -3 * CellUnits});
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(9)), 9);
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(33)), 9) << "cell 9, moved over cell 33, comes first in index order";

  canvasNode->GetComponent<Canvas>()->SetScaleFactor(1.f);
  runtime.Step();
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(0)), 0);
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(47)), 47);

  // The node the board hangs from turned, then moved, with nothing else touched.
  Node* holder = board->GetNode().Parent();
  holder->SetLocalRotation(90);
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(20)), 20);
  holder->SetLocalRotation(0);
  holder->SetLocalPosition(holder->LocalPosition() + Vec2{0, 2 * CellUnits});
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(30)), 30);

  // A cell handed another rectangle moves with no transform changing anywhere.
  RectTransform* ninth = board->_backpackSlotAgents[9]->LayoutRect;
  const Vec2 at40 = CellCentre(40);
  ASSERT_EQ(board->GetBackpackSlotIndex(at40), 40);
  board->_backpackSlotAgents[9]->LayoutRect = board->_backpackSlotAgents[40]->LayoutRect;
  EXPECT_EQ(board->GetBackpackSlotIndex(at40), 9);
  board->_backpackSlotAgents[9]->LayoutRect = ninth;
  EXPECT_EQ(board->GetBackpackSlotIndex(at40), 40);

  // A cell taken under another parent, keeping its place on screen, then moved with it.
  Node* tray = canvasNode->CreateChild("Tray");
  RectTransform::Of(*tray);
  const Vec2 at12 = CellCentre(12);
  board->_backpackSlotAgents[12]->LayoutRect->GetNode().SetParent(tray);
  EXPECT_EQ(board->GetBackpackSlotIndex(at12), 12);
  tray->SetLocalPosition(tray->LocalPosition() + Vec2{0, -20 * CellUnits});
  EXPECT_EQ(board->GetBackpackSlotIndex(at12), -1) << "cell 12 went down with its new parent";
  EXPECT_EQ(board->GetBackpackSlotIndex(CellCentre(12)), 12);
}

TEST_F(BackpackPlacementTest, MarkersOfOneRowARoundingErrorApartCountAsOneRow) {
  // Turned views put the markers of one row at world heights that may differ in the last bit.
  // Straddling a whole number, the right-hand marker would look a row higher and be taken as
  // the top-left one, and the item would land one cell to the left of its record.
  UseLayout(SmallLayout);
  TestItemView& view = MakeView(shapes.at("bar"), 0);
  std::vector<int> equip, chain;
  ASSERT_TRUE(Vorlen::Core::GetShapeCells(*shapes.at("bar"), 0, 9, equip, chain));
  backpack->EquipItemEvent(view.Item, equip, chain);
  view.MoveBy(Vec2{300.f, 600.f} - view.TopLeftEquipCentre());
  RectTransform& left = *view.Markers[0].Rect;
  RectTransform& right = *view.Markers[1].Rect;
  left.SetPosition({left.Position().x, 599.99994f});
  right.SetPosition({right.Position().x, 600.00006f});

  board->SetupEquipItemPosition(view);
  EXPECT_EQ(board->GetBackpackSlotIndex(left.Position()), 9);
  EXPECT_EQ(board->GetBackpackSlotIndex(right.Position()), 10);
}

}  // namespace
