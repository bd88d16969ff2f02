// A player's hands on the manage screen, as a table of pointer sequences through the input
// queue and the event system: taps, a press held, moves under and over the drag threshold, a
// turn with the second touch while dragging, and drops on every zone, off every zone and on
// occupied cells. Each case checks where the items end up and the coins; every case runs on two
// window sizes, so the canvas is scaled by 0.5 and by 2/3.
//
// The scene: the starting backpack with a wooden sword on cells 18 and 26; in storage a dagger,
// a honey bread (2 x 1, sells for 2) and a long spear (1 x 4).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <tuple>

#include "ManageScreenFixture.h"

namespace {

using namespace managetest;

struct Window {
  const char* Name;
  Vec2Int Size;
};
const Window Windows[] = {{"Phone540x960", {540, 960}}, {"Window720x1280", {720, 1280}}};

class PointerTable;

struct Case {
  const char* Name;
  std::function<void(PointerTable&)> Play;
  std::function<void(PointerTable&)> Check;
};

class PointerTable : public ManageScreenTest, public ::testing::WithParamInterface<std::tuple<int, int>> {
 public:
  PointerTable() : ManageScreenTest(Windows[std::get<0>(GetParam())].Size) {
    Place("WoodenSword", 0, {18, 26});
    Build();
    dagger = &Stored("IronDagger", StorageCentre() + Vec2{-CellPixels() * 3, 0});
    bread = &Stored("HoneyBread", StorageCentre());
    spear = &Stored("LongSpear", StorageCentre() + Vec2{CellPixels() * 3, 0});
    sword = &OnBoard("WoodenSword");
  }

  // Where the dragged item's grabbed point must be let go so that its grabbed Equip marker
  // lands on `cell`.
  Vec2 Cell(int index) const { return CellCentre(index); }

  ManageGameItemAgent* dagger = nullptr;
  ManageGameItemAgent* bread = nullptr;
  ManageGameItemAgent* spear = nullptr;
  ManageGameItemAgent* sword = nullptr;
};

bool Gone(const ManageGameItemAgent* view, const PointerTable& t) {
  for (const auto& handle : t.channels.ManageItemViews->List())
    if (handle.Get() == view) return false;
  return true;
}

const Case Cases[] = {
    {"TapOnAStoredItem",
     [](PointerTable& t) { t.player.Tap(PointerTable::Marker(*t.dagger)); },
     [](PointerTable& t) {
       EXPECT_EQ(t.Selected(), t.dagger);
       EXPECT_TRUE(t.screen.Tooltip->IsShown());
       EXPECT_EQ(t.screen.Tooltip->ShownView().Get(), t.dagger);
       EXPECT_EQ(t.tapPoints.Values.size(), 1u);
       EXPECT_TRUE(t.dragSteps.Values.empty());
       EXPECT_EQ(t.dagger->Placement(), ItemPlacement::Storage);
     }},
    {"PressAndHold",
     [](PointerTable& t) {
       t.player.Press(PointerTable::Marker(*t.bread));
       t.player.Frames(90);
       t.player.Release(PointerTable::Marker(*t.bread));
     },
     [](PointerTable& t) {
       EXPECT_EQ(t.Selected(), t.bread);
       EXPECT_EQ(t.screen.Tooltip->ShownView().Get(), t.bread);
       EXPECT_EQ(t.tapPoints.Values.size(), 1u);
       EXPECT_TRUE(t.dropPoints.Values.empty());
     }},
    {"MoveOfTenPixelsStaysATap",
     [](PointerTable& t) {
       const Vec2 from = PointerTable::Marker(*t.dagger);
       t.player.Press(from);
       t.player.MoveTo(from + Vec2{6, 8});
       t.player.Release(from + Vec2{6, 8});
     },
     [](PointerTable& t) {
       EXPECT_TRUE(t.dragSteps.Values.empty());
       EXPECT_TRUE(t.dropPoints.Values.empty());
       EXPECT_EQ(t.tapPoints.Values.size(), 1u);
       EXPECT_TRUE(t.screen.Tooltip->IsShown());
       EXPECT_EQ(t.dagger->Placement(), ItemPlacement::Storage);
     }},
    {"DragFromStorageOntoFreeCells",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.dagger), t.Cell(20)); },
     [](PointerTable& t) {
       EXPECT_EQ(t.CellsOf(*t.dagger), (std::vector<int>{20}));
       EXPECT_EQ(t.dagger->Placement(), ItemPlacement::Backpack);
       EXPECT_FALSE(t.screen.Tooltip->IsShown()) << "a drag ends without a tooltip";
       EXPECT_EQ(t.dropPoints.Values.size(), 1u);
       EXPECT_TRUE(t.tapPoints.Values.empty());
     }},
    {"DragABackpackItemToStorage",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.sword), t.StorageCentre() + Vec2{0, t.CellPixels()}); },
     [](PointerTable& t) {
       EXPECT_FALSE(t.InBackpack(*t.sword));
       EXPECT_EQ(t.sword->Placement(), ItemPlacement::Storage);
       EXPECT_EQ(t.bag->GetSlot(18)->EquipItem(), nullptr);
       EXPECT_EQ(t.bag->GetSlot(26)->EquipItem(), nullptr);
     }},
    {"DropOnTheSellZone",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.bread), t.SellCentre()); },
     [](PointerTable& t) {
       EXPECT_TRUE(Gone(t.bread, t));
       EXPECT_EQ(t.Coins(), 2) << "the honey bread's sell price";
       EXPECT_EQ(t.ShownCoins(), 2);
     }},
    {"SellingABackpackItemFreesItsCells",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.sword), t.SellCentre()); },
     [](PointerTable& t) {
       EXPECT_TRUE(Gone(t.sword, t));
       EXPECT_TRUE(t.bag->EquipItems().empty());
       EXPECT_EQ(t.Coins(), 1);
     }},
    {"DropOnTheTurnZone",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.bread), t.RotateCentre()); },
     [](PointerTable& t) {
       EXPECT_EQ(t.bread->Item()->Degree(), 90);
       EXPECT_EQ(t.bread->Placement(), ItemPlacement::Storage);
       EXPECT_EQ(t.Coins(), 0);
     }},
    {"ABackpackItemDroppedOffEveryZoneGoesBackToItsCells",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.sword), t.OffEveryZone()); },
     [](PointerTable& t) {
       EXPECT_EQ(t.CellsOf(*t.sword), (std::vector<int>{18, 26}));
       EXPECT_LT(Vec2::Distance(PointerTable::Marker(*t.sword), t.CellCentre(18)), 0.05f);
     }},
    {"AStoredItemDroppedOffEveryZoneGoesBackToStorage",
     [](PointerTable& t) {
       const Vec2 before = t.dagger->GetNode().Position();
       t.player.Drag(PointerTable::Marker(*t.dagger), t.OffEveryZone());
       EXPECT_LT(Vec2::Distance(t.dagger->GetNode().Position(), before), 0.05f) << "back where it was pressed";
     },
     [](PointerTable& t) {
       EXPECT_FALSE(t.InBackpack(*t.dagger));
       EXPECT_EQ(t.dagger->Placement(), ItemPlacement::Storage);
     }},
    {"DropOnOccupiedCellsPushesTheOccupantToStorage",
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.dagger), t.Cell(18)); },
     [](PointerTable& t) {
       EXPECT_EQ(t.CellsOf(*t.dagger), (std::vector<int>{18}));
       EXPECT_FALSE(t.InBackpack(*t.sword));
       EXPECT_EQ(t.sword->Placement(), ItemPlacement::Storage);
       EXPECT_EQ(t.bag->GetSlot(26)->EquipItem(), nullptr);
     }},
    {"DropHalfOffTheOpenCellsIsRefused",
     // Upright, the spear's four cells run from row 2 to row 5; rows 4 and 5 are closed.
     [](PointerTable& t) { t.player.Drag(PointerTable::Marker(*t.spear), t.Cell(20)); },
     [](PointerTable& t) {
       EXPECT_FALSE(t.InBackpack(*t.spear));
       EXPECT_EQ(t.spear->Placement(), ItemPlacement::Storage);
       EXPECT_EQ(t.bag->EquipItems().size(), 1u);
     }},
    {"TurnWhileDraggingThenDrop",
     [](PointerTable& t) {
       const Vec2 from = PointerTable::Marker(*t.spear);
       // Held by its top cell, 1.5 cells above its middle; lying flat it must have its middle
       // between cells 19 and 20.
       const Vec2 to = (t.Cell(19) + t.Cell(20)) * 0.5f + Vec2{0, 1.5f * t.CellPixels()};
       t.player.Press(from);
       for (int i = 1; i <= 6; ++i) t.player.MoveTo(from + (to - from) * (static_cast<float>(i) / 6.f));
       t.player.SecondTouchTap(to);
       t.player.Release(to);
     },
     [](PointerTable& t) {
       EXPECT_EQ(t.spear->Item()->Degree(), 90);
       EXPECT_EQ(t.CellsOf(*t.spear), (std::vector<int>{18, 19, 20, 21}));
       EXPECT_FALSE(t.InBackpack(*t.sword)) << "the sword lay on cell 18";
     }},
};

TEST_P(PointerTable, EndsWhereThePlayerLetsGo) {
  const Case& c = Cases[std::get<1>(GetParam())];
  c.Play(*this);
  runtime.Step();
  c.Check(*this);
  ExpectEveryItemInOnePlace();
  EXPECT_FALSE(Dragging()) << "no drag is left running";
}

INSTANTIATE_TEST_SUITE_P(Hands, PointerTable,
                         ::testing::Combine(::testing::Range(0, static_cast<int>(std::size(Windows))),
                                            ::testing::Range(0, static_cast<int>(std::size(Cases)))),
                         [](const ::testing::TestParamInfo<std::tuple<int, int>>& info) {
                           return std::string(Cases[std::get<1>(info.param)].Name) + "_" + Windows[std::get<0>(info.param)].Name;
                         });

}  // namespace
