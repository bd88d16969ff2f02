// The gates the tutorial closes are shared with every later scene: whatever point the player
// leaves the tutorial at, selling, equipping and popups are allowed once it is gone. And a
// lesson whose item is missing is skipped, so the tutorial still comes to its end.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "Tutorial/TutorialSceneFixture.h"
#include "platform/util/Log.h"

namespace tutorialtest {
namespace {

// The flags stand for selling, equipping and popups, in that order, so this is the state in which
// all three are allowed.
constexpr Gates AllOpen{true, true, true};

// One point at which the player leaves. PlayTo drives a freshly built scene there and During is
// what the gates must read on arrival. Each case has at least one gate shut in During, so finding
// them all open afterwards can't pass just because nothing had been closed.
struct LeaveCase {
  const char* Name;
  std::function<void(TutorialScene&)> PlayTo;
  Gates During;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of LeaveCase.
// The suite's name generator prints cases through it as well, so each Name must be unique and made
// of letters, digits and underscores.
void PrintTo(const LeaveCase& c, std::ostream* os) { *os << c.Name; }

// WithParamInterface adds only the parameter. TutorialScene is already a gtest fixture, and
// TestWithParam would bring in a second Test base.
class LeavingMidStep : public TutorialScene, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeavingMidStep, LeavesEveryGateOpen) {
  const LeaveCase& c = GetParam();
  Build();
  c.PlayTo(*this);
  // A failed ASSERT inside PlayTo returns from that lambda only, so without this check the test
  // would go on from the wrong point.
  if (HasFatalFailure()) return;
  EXPECT_EQ(GateValues(), c.During);
  // Read before Leave, so the message names the step that was being played.
  const int step = Step();
  Leave();
  EXPECT_EQ(GateValues(), AllOpen) << "left in step " << step;
  // Leaving is not finishing: the tutorial must not be stored as done.
  EXPECT_FALSE(StoredDone());
  // Nothing of the tutorial is left to run: the gates stay as they are.
  tutorialChannels.IsSellAble->SetValue(false);
  // The gate was just shut by hand, against its open state after leaving. A step still running
  // would have three seconds to open it again and be noticed.
  Seconds(3);
  EXPECT_FALSE(tutorialChannels.IsSellAble->Value());
  tutorialChannels.IsSellAble->SetValue(true);
}

// The points follow the order of play, and each case starts again from a new scene. The lambdas
// return nothing because ASSERT_TRUE needs a void function.
INSTANTIATE_TEST_SUITE_P(
    Points, LeavingMidStep,
    ::testing::Values(
        LeaveCase{"Step0BeforeAnyEquip",
                  [](TutorialScene& t) { ASSERT_TRUE(t.WaitUntil("the drag finger", [&] { return t.FingerShown("Drag"); })); },
                  Gates{false, true, false}},
        LeaveCase{"Step0OnTheEquipPage",
                  [](TutorialScene& t) {
                    ASSERT_TRUE(t.WaitUntil("the drag finger", [&] { return t.FingerShown("Drag"); }));
                    t.WaitForTouch();
                    // Equipping the first item is what opens popups: the third flag is false in
                    // the case before and true here.
                    t.Equip(IngameTutorial::SellItemId, Cells::Sword);
                    ASSERT_TRUE(t.WaitUntil("the equip page", [&] { return t.InfoPage() == "HowToPlayEquip"; }));
                  },
                  Gates{false, true, true}},
        LeaveCase{"Step1MidPurchase",
                  [](TutorialScene& t) {
                    t.PlayStep0();
                    ASSERT_TRUE(t.WaitUntil("the shop", [&] { return t.ShopOpen(); }));
                    t.Frames(2);
                    // The time tip lies over the shop and the guide waits until it is closed, so
                    // the mask on the first offer would not come without this.
                    t.CloseTip();
                    ASSERT_TRUE(t.WaitUntil("the first guided offer", [&] { return t.MaskOn("ShopItem1"); }));
                  },
                  Gates{false, true, true}},
        LeaveCase{"Step1InTheBattle",
                  [](TutorialScene& t) {
                    // Step 1 is written out purchase by purchase to stop inside its battle. The
                    // other cases call PlayStep1 and go straight on with the shop of the next
                    // floor.
                    t.PlayStep0();
                    t.GuidedBuy(0);
                    t.Equip("02_Iron Dagger", Cells::Dagger);
                    t.OpenShopByButton();
                    t.GuidedBuy(1);
                    t.Equip("04_Honey Bread", Cells::Bread);
                    // The synergy page opens once the second bought item is equipped and has to be
                    // read before the shop is opened for the third.
                    t.ReadInfoPage("DetailsSynergy");
                    t.OpenShopByButton();
                    t.GuidedBuy(2);
                    t.Equip("05_Lucky Coin", Cells::Coin);
                    t.TapBattle();
                    ASSERT_TRUE(t.WaitUntil("the battle", [&] { return t.Mode() == MainGameMode::Battle; }));
                  },
                  Gates{false, true, true}},
        LeaveCase{"Step2MidExpansion",
                  [](TutorialScene& t) {
                    t.PlayStep0();
                    t.PlayStep1();
                    t.GuidedBuy(0);
                    ASSERT_TRUE(t.WaitUntil("the second cell's mask", [&] { return t.MaskOn("BagAddSlot1"); }));
                    // Ticks one of the four new cells, so the player leaves with three cells and
                    // the complete button still to go.
                    t.TapCell(Cells::Spear);
                  },
                  Gates{false, true, true}},
        LeaveCase{"Step2InTheTurnLesson",
                  [](TutorialScene& t) {
                    t.PlayStep0();
                    t.PlayStep1();
                    t.PlayExpansion();
                    t.OpenShopByButton();
                    t.GuidedBuy(1);
                    // The spear is bought but not yet turned, and equipping stays shut until it
                    // is.
                    ASSERT_TRUE(t.WaitUntil("the drag-to-turn finger", [&] { return t.FingerShown("DragRotate"); }));
                  },
                  Gates{false, false, true}},
        LeaveCase{"Step2InTheSale",
                  [](TutorialScene& t) {
                    t.PlayStep0();
                    t.PlayStep1();
                    t.PlayExpansion();
                    t.PlayRotation();
                    // The sale is the only point in this list where selling is open, with
                    // equipping shut in exchange.
                    ASSERT_TRUE(t.WaitUntil("the finger on the sword", [&] { return t.FingerShown("Touch"); }));
                  },
                  Gates{true, false, true}},
        LeaveCase{"Step2AfterTheSale",
                  [](TutorialScene& t) {
                    t.PlayStep0();
                    t.PlayStep1();
                    t.PlayExpansion();
                    t.PlayRotation();
                    t.PlaySale();
                    // Gives the gates two frames to go from the sale's values back to selling shut
                    // and equipping open.
                    t.Frames(2);
                  },
                  Gates{false, true, true}}),
    ::testing::PrintToStringParamName());

// A starting dagger in place of the sword: there is nothing to sell, so the sale is skipped
// with a warning and the tutorial ends with the fifth item equipped, every gate open.
TEST_F(TutorialScene, WithoutTheSwordTheSaleIsSkippedAndTheTutorialStillEnds) {
  // Set before Build, so the scene starts with the dagger as the character's only default item.
  Override("Data/Character", R"({"type": "CharacterDataAsset", "defaultItems": ["Items/IronDagger"],
                                  "defaultBackpack": "Backpacks/Default"})");
  // Captures from before the scene exists until the test ends, so the warning is caught whenever
  // it is logged.
  LogCapture log;
  Build();
  ASSERT_TRUE(WaitUntil("the drag finger", [&] { return FingerShown("Drag"); }));
  WaitForTouch();
  Equip("02_Iron Dagger", Cells::Sword);
  ReadInfoPage("HowToPlayEquip");
  StartBattle();
  PlayStep1();
  PlayExpansion();
  PlayRotation();
  // With the sale skipped no finger points at a sword, so the wait is for the shop button of the
  // last purchase.
  ASSERT_TRUE(WaitUntil("the shop button", [&] { return ShopButtonShown(); }));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no '01_Wooden Sword' to sell"));
  // The same values as after a sale that was played: the skipped lesson leaves neither selling
  // open nor equipping shut.
  EXPECT_EQ(GateValues(), (Gates{false, true, true}));
  PlayLastPurchase();
  ASSERT_TRUE(WaitUntil("the tutorial to finish", [&] { return tutorial->IsTutorialDone(); }));
  EXPECT_EQ(GateValues(), AllOpen);
  EXPECT_TRUE(StoredDone());
}

}  // namespace
}  // namespace tutorialtest
