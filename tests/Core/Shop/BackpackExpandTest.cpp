// The backpack expansion played as a player plays it: the manage phase sets the count of cells a
// bag opens, the player taps cells to tick their boxes and taps the complete button. The backpack
// used by most cases:
//
//   row 0   . . . . . . . .        # open (Active)   + closed (InActive)   . Disabled
//   row 1   . + . . . . . .        9 reaches the open area only through 17
//   row 2   + + # # # # . +        16 through 17 or 24; 23 lies cut off behind Disabled cells
//   row 3   + + # # # # . .        17, 25, 34 and 35 touch open cells
//   row 4   . . + + . . . .
//   row 5   . . . . . . . .
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Core/Shop/ShopSceneFixture.h"
#include "platform/ui/Button.h"
#include "platform/util/Log.h"

namespace shoptest {
namespace {

using Cells = std::vector<int>;

class BackpackExpandTest : public ShopScene {
 protected:
  BackpackExpandTest() {
    backpackRows = {"........", ".+......", "++####.+", "++####..", "..++....", "........"};
    Item("Sword", "Common", 1);
    enableComplete->AddListener(Listener<bool>::Of(hearButton));
  }
  ~BackpackExpandTest() override { enableComplete->RemoveListener(Listener<bool>::Of(hearButton)); }

  // The manage phase acquiring a bag: the count of cells to open.
  void StartExpansion(int cells) {
    expandCount->SetValue(cells);
    addBagSlot->RaiseEvent();
    runtime.Step();
  }
  Cells Ticked() const {
    Cells ticked;
    for (size_t i = 0; i < cells.size(); ++i)
      if (cells[i].Tick->IsOn()) ticked.push_back(static_cast<int>(i));
    return ticked;
  }
  bool CompleteUsable() const { return complete->GetNode().GetComponent<platform::Button>()->Interactable; }

  std::optional<bool> lastButton;
  std::function<void(const bool&)> hearButton = [this](const bool& usable) { lastButton = usable; };
};

TEST_F(BackpackExpandTest, BoxesFollowTheTicksAsTheyReachTheOpenArea) {
  Build();
  StartExpansion(4);
  EXPECT_FALSE(interactable->Value()) << "items are locked while cells wait to be opened";
  EXPECT_TRUE(expandMode->Value());

  struct Step {
    const char* What;
    int Tap;  // -1: no tap, the state right after the count was set
    Cells Boxes;
    Cells Ticks;
    bool Usable;
  };
  const Step steps[] = {
      {"closed cells next to open ones offer a box; Disabled ones never", -1, {17, 25, 34, 35}, {}, false},
      {"a tick lets the cells behind it reach the open area", 17, {9, 16, 17, 25, 34, 35}, {17}, false},
      {"a chain of ticks reaches further", 16, {9, 16, 17, 24, 25, 34, 35}, {16, 17}, false},
      {"three of four", 25, {9, 16, 17, 24, 25, 34, 35}, {16, 17, 25}, false},
      {"the count reached, only the ticked boxes stay", 34, {16, 17, 25, 34}, {16, 17, 25, 34}, true},
      {"unticking a link cuts the ticks behind it off", 17, {17, 24, 25, 34, 35}, {25, 34}, false},
      {"a tap on a cell without a box does nothing", 9, {17, 24, 25, 34, 35}, {25, 34}, false},
      {"ticking again through the other side", 24, {16, 17, 24, 25, 34, 35}, {24, 25, 34}, false},
  };
  for (const Step& step : steps) {
    SCOPED_TRACE(step.What);
    if (step.Tap >= 0) TapCell(step.Tap);
    EXPECT_EQ(BoxesShown(), step.Boxes);
    EXPECT_EQ(Ticked(), step.Ticks);
    EXPECT_EQ(static_cast<int>(expansion->GetEnableExpandSlot().size()), static_cast<int>(step.Ticks.size()));
    ASSERT_TRUE(lastButton.has_value());
    EXPECT_EQ(*lastButton, step.Usable);
    EXPECT_EQ(CompleteUsable(), step.Usable);
  }
  EXPECT_EQ(CellsWith(BackpackSlotStatus::Active).size(), 8u) << "ticking opens nothing by itself";
}

TEST_F(BackpackExpandTest, CompletingOpensExactlyTheTickedCellsAndUnlocksItems) {
  Build();
  const Cells disabled = CellsWith(BackpackSlotStatus::Disabled);
  StartExpansion(4);
  for (int cell : {17, 16, 25, 34}) TapCell(cell);
  TapComplete();

  EXPECT_EQ(CellsWith(BackpackSlotStatus::Active), (Cells{16, 17, 18, 19, 20, 21, 25, 26, 27, 28, 29, 34}));
  EXPECT_EQ(CellsWith(BackpackSlotStatus::InActive), (Cells{9, 23, 24, 35}));
  EXPECT_EQ(CellsWith(BackpackSlotStatus::Disabled), disabled) << "Disabled cells never open";
  EXPECT_EQ(expandCount->Value(), 0);
  EXPECT_TRUE(interactable->Value());
  EXPECT_FALSE(expandMode->Value());
  EXPECT_TRUE(BoxesShown().empty());
  EXPECT_TRUE(Ticked().empty()) << "an opened cell keeps no tick behind its open look";
  EXPECT_EQ(defaultContentRaises, 1) << "the manage screen's buttons come back once the expansion is done";
  for (int cell : {16, 17, 25, 34}) EXPECT_EQ(CellAt(cell).Agent->Status(), BackpackSlotStatus::Active) << cell;
}

TEST_F(BackpackExpandTest, AWrongNumberOfTicksIsRefusedWithNothingChanged) {
  Build();
  StartExpansion(4);
  TapCell(17);
  TapCell(25);
  // The button is unusable: a tap on it does nothing.
  TapComplete();
  EXPECT_EQ(expandCount->Value(), 4);
  EXPECT_EQ(defaultContentRaises, 0);

  // An apply requested all the same is refused.
  platform::LogCapture log;
  applyExpand->RaiseEvent();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Invalid Slot Count"));
  EXPECT_EQ(CellsWith(BackpackSlotStatus::Active).size(), 8u);
  EXPECT_EQ(expandCount->Value(), 4);
  EXPECT_FALSE(interactable->Value());
  EXPECT_EQ(Ticked(), (Cells{17, 25}));
  EXPECT_EQ(BoxesShown(), (Cells{9, 16, 17, 24, 25, 34, 35}));
  EXPECT_EQ(defaultContentRaises, 0);

  // A button made usable by a flag that no longer holds: the refused apply keeps the expansion's
  // button on screen instead of switching the manage screen back to its default buttons.
  enableComplete->RaiseEvent(true);
  ASSERT_TRUE(CompleteUsable());
  TapComplete();
  EXPECT_EQ(expandCount->Value(), 4);
  EXPECT_EQ(defaultContentRaises, 0);
}

TEST_F(BackpackExpandTest, ABagOpensNoMoreCellsThanCanReachTheOpenArea) {
  // 25 touches the open area; 23 and 31 lie behind Disabled cells.
  backpackRows = {"........", "........", "..####.+", ".+####.+", "........", "........"};
  Build();
  platform::LogCapture log;
  StartExpansion(3);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "only 1 closed cells can reach"));
  EXPECT_EQ(expandCount->Value(), 1);
  EXPECT_EQ(BoxesShown(), (Cells{25}));
  TapCell(25);
  EXPECT_TRUE(CompleteUsable());
  TapComplete();
  EXPECT_EQ(CellAt(25).Agent->Status(), BackpackSlotStatus::Active);
  EXPECT_TRUE(interactable->Value()) << "the player is not left with items locked for good";
  EXPECT_EQ(CellsWith(BackpackSlotStatus::InActive), (Cells{23, 31}));
}

TEST_F(BackpackExpandTest, TheLastClosedCellOpensAndLeavesNothingToOpen) {
  backpackRows = {"........", "........", "..####..", "..####+.", "........", "........"};
  Build();
  StartExpansion(1);
  EXPECT_EQ(BoxesShown(), (Cells{30}));
  TapCell(30);
  TapComplete();
  EXPECT_EQ(Backpack()->GetInActiveSlotCount(), 0);
  EXPECT_TRUE(interactable->Value());
}

TEST_F(BackpackExpandTest, TicksMadeOnABackpackTheBoardNoLongerShowsNeverCount) {
  Build();
  StartExpansion(4);
  for (int cell : {17, 16, 25, 34}) TapCell(cell);
  ASSERT_TRUE(CompleteUsable());

  // The board is given another backpack of the same layout.
  std::unique_ptr<Vorlen::Core::Backpack> other = character->DefaultBackpack->CreateBackpack();
  board->SetBackpack(other.get());
  ASSERT_TRUE(runtime.StepUntil([&] { return board->Initialized(); }, 30));
  runtime.Step();
  EXPECT_TRUE(Ticked().empty()) << "no tick comes back on the new backpack's cells";
  EXPECT_EQ(BoxesShown(), (Cells{17, 25, 34, 35}));
  EXPECT_FALSE(CompleteUsable());

  platform::LogCapture log;
  applyExpand->RaiseEvent();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Invalid Slot Count"));
  EXPECT_EQ(Backpack()->GetInActiveSlotCount(), 8) << "the old backpack opened nothing";
  EXPECT_EQ(other->GetInActiveSlotCount(), 8);
  board->SetBackpack(Backpack());
  ASSERT_TRUE(runtime.StepUntil([&] { return board->Initialized(); }, 30));
}

TEST_F(BackpackExpandTest, ACountSetWhileTheManageScreenWasAwayIsTakenUpOnItsReturn) {
  Build();
  StartExpansion(2);
  TapCell(17);
  platform::Node& holder = expansion->GetNode();
  holder.SetActive(false);
  EXPECT_TRUE(BoxesShown().empty()) << "no box stays on screen while the expansion is away";
  // Completed elsewhere meanwhile, then a rest-event bag asks for two cells again.
  expandCount->SetValue(0);
  interactable->SetValue(true);
  expandCount->SetValue(2);
  EXPECT_TRUE(interactable->Value());

  holder.SetActive(true);
  runtime.Step();
  EXPECT_FALSE(interactable->Value());
  EXPECT_EQ(BoxesShown(), (Cells{17, 25, 34, 35}));
  EXPECT_TRUE(Ticked().empty());
}

TEST_F(BackpackExpandTest, ABagBoughtInTheShopOpensTheCellsThePlayerTicks) {
  const auto* pouch = Item("Pouch", "Bag", 4);
  Build();
  coin->SetValue(6);
  OpenShop();
  shop->GenerateItemForced({pouch});
  TapOffer(0);
  TapBuy(0);
  ASSERT_FALSE(ShopOpen());
  EXPECT_EQ(coin->Value(), 2);
  EXPECT_EQ(expandCount->Value(), 4);

  for (int cell : {34, 35, 25, 17}) TapCell(cell);
  TapComplete();
  EXPECT_EQ(Backpack()->GetInActiveSlotCount(), 4);
  EXPECT_EQ(CellsWith(BackpackSlotStatus::Active).size(), 12u);
  EXPECT_TRUE(interactable->Value());
  EXPECT_EQ(purchases, 1);
}

}  // namespace
}  // namespace shoptest
