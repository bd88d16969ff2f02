// The in-game tutorial's three steps played through the input queue on the tutorial stage, with
// what the guides show and the gates read at each point, the details of the single lessons, a
// finished tutorial's floors, and the gates left open whatever way the tutorial ends.
#include <gtest/gtest.h>

#include <string>

#include "Tutorial/TutorialSceneFixture.h"
#include "platform/util/Log.h"

namespace tutorialtest {
namespace {

constexpr Gates AllOpen{true, true, true};

TEST_F(TutorialScene, TheThreeStepsTeachEquippingBuyingExpandingTurningAndSelling) {
  Build();
  // Step 0: selling and popups shut, no buttons; the shop the manage phase asks for stays shut.
  ASSERT_TRUE(WaitUntil("the drag finger", [&] { return FingerShown("Drag"); }));
  EXPECT_EQ(Step(), 0);
  EXPECT_EQ(GateValues(), (Gates{false, true, false}));
  EXPECT_FALSE(ShopOpen());
  EXPECT_FALSE(BattleButtonShown());
  EXPECT_FALSE(ShopButtonShown());
  EXPECT_TRUE(Shown(guide.GlowLine));
  WaitForTouch();
  Equip(IngameTutorial::SellItemId, Cells::Sword);
  EXPECT_EQ(GateValues(), (Gates{false, true, true})) << "popups open once an item is equipped";
  ReadInfoPage("HowToPlayEquip");
  ASSERT_TRUE(WaitUntil("the finger on the battle button", [&] { return FingerShown("Touch") && BattleButtonShown(); }));
  EXPECT_FALSE(Shown(guide.GlowLine));
  EXPECT_FALSE(FingerShown("Drag"));
  StartBattle();

  // Step 1, floor 2: the forced offers, three guided purchases. The battle left little time, so
  // the time tip opens over the shop: the guide waits until it is read.
  ASSERT_TRUE(WaitUntil("the shop of floor 2", [&] { return ShopOpen(); }));
  Seconds(1);
  ASSERT_TRUE(tip->IsActivated());
  EXPECT_FALSE(MaskOn("ShopItem1"));
  CloseTip();
  ASSERT_TRUE(WaitUntil("the first guided offer", [&] { return MaskOn("ShopItem1"); }));
  EXPECT_EQ(Step(), 1);
  EXPECT_EQ(Floor(), 2);
  EXPECT_EQ(shop->_elements[0]->ItemData()->Id, "02_Iron Dagger");
  EXPECT_EQ(shop->_elements[1]->ItemData()->Id, "04_Honey Bread");
  EXPECT_EQ(shop->_elements[2]->ItemData()->Id, "05_Lucky Coin");
  EXPECT_EQ(GateValues(), (Gates{false, true, true}));
  PlayStep1();

  // Step 2, floor 3.
  ASSERT_TRUE(WaitUntil("the shop of floor 3", [&] { return ShopOpen() && MaskOn("ShopItem1"); }));
  EXPECT_EQ(Step(), 2);
  EXPECT_EQ(shop->_elements[0]->ItemData()->Id, "B01_Small Pouch");
  PlayExpansion();
  for (int k = 0; k < 4; ++k)
    EXPECT_EQ(PlayerBackpack().GetSlot(Cells::Spear + k)->SlotStatus(), BackpackSlotStatus::Active) << Cells::Spear + k;
  PlayRotation();
  EXPECT_EQ(CellsOf(View("13_Long Spear")), (std::vector<int>{34, 35, 36, 37}));
  ASSERT_TRUE(WaitUntil("the finger on the sword", [&] { return FingerShown("Touch"); }));
  EXPECT_EQ(GateValues(), (Gates{true, false, true})) << "the sale: selling on, equipping off";
  const int coins = channels.Coin->Value();
  PlaySale();
  EXPECT_EQ(channels.Coin->Value(), coins + 1);
  Frames(2);
  EXPECT_EQ(GateValues(), (Gates{false, true, true}));
  EXPECT_FALSE(StoredDone());
  PlayLastPurchase();
  ASSERT_TRUE(WaitUntil("the tutorial to finish", [&] { return tutorial->IsTutorialDone(); }));
  EXPECT_TRUE(StoredDone());
  EXPECT_EQ(GateValues(), AllOpen);
  EXPECT_TRUE(ShopButtonShown());
  EXPECT_TRUE(BattleButtonShown());
  EXPECT_EQ(Equipped(), 5);
}

TEST_F(TutorialScene, TheBattleButtonShowsWhileAnItemIsEquippedAndTheEquipPageOpensOnce) {
  Build();
  ASSERT_TRUE(WaitUntil("the drag finger", [&] { return FingerShown("Drag"); }));
  WaitForTouch();
  Seconds(2);
  EXPECT_FALSE(BattleButtonShown());
  Equip(IngameTutorial::SellItemId, Cells::Sword);
  ReadInfoPage("HowToPlayEquip");
  ASSERT_TRUE(WaitUntil("the battle button", [&] { return BattleButtonShown(); }));

  // Emptied again: the button goes and the drag finger comes back; no second page.
  DragTo(*View(IngameTutorial::SellItemId), StoragePoint());
  ASSERT_EQ(Equipped(), 0);
  Frames(2);
  EXPECT_FALSE(BattleButtonShown());
  EXPECT_TRUE(FingerShown("Drag"));
  EXPECT_TRUE(Shown(guide.GlowLine));
  Equip(IngameTutorial::SellItemId, Cells::Sword);
  ASSERT_TRUE(WaitUntil("the finger on the battle button", [&] { return FingerShown("Touch") && BattleButtonShown(); }));
  Seconds(2);
  EXPECT_FALSE(InfoOpen());
  EXPECT_EQ(InfoRequests(), 1);
  EXPECT_EQ(GateValues(), (Gates{false, true, true}));
}

// Up to the rotation lesson with the spear bought and lying in storage unturned.
class RotationLesson : public TutorialScene {
 protected:
  void SetUp() override {
    Build();
    PlayStep0();
    PlayStep1();
    PlayExpansion();
    OpenShopByButton();
    GuidedBuy(1);
    spear = View("13_Long Spear");
    ASSERT_NE(spear, nullptr);
    ASSERT_TRUE(WaitUntil("the drag-to-turn finger", [&] { return FingerShown("DragRotate"); }));
    requestsBefore = InfoRequests();
  }
  ManageGameItemAgent* spear = nullptr;
  int requestsBefore = 0;
};

TEST_F(RotationLesson, OnlyTheBoughtItemMovesAndUnturnedItStaysOut) {
  EXPECT_EQ(GateValues(), (Gates{false, false, true}));
  const std::vector<int> daggerCells = CellsOf(View("02_Iron Dagger"));
  DragToCell(*View("02_Iron Dagger"), Cells::Fox);
  EXPECT_EQ(CellsOf(View("02_Iron Dagger")), daggerCells) << "the other items can't be taken";
  // Unturned the spear is four cells tall: it can't go into the two open rows, nor into row 4.
  DragToCell(*spear, Cells::Spear);
  EXPECT_FALSE(InBackpack(spear));
  EXPECT_EQ(spear->Placement(), ItemPlacement::Storage);
  EXPECT_TRUE(FingerShown("DragRotate"));
}

TEST_F(RotationLesson, TurnedWhileHeldItGoesInAndThePageFollowsOnce) {
  Lift(*spear, StoragePoint() + Vec2{0, 60});
  player->SecondTouchTap(held);
  ASSERT_EQ(spear->Item()->Degree(), 90);
  Seconds(0.3f);
  EXPECT_TRUE(FingerShown("DragEquip"));
  EXPECT_EQ(GateValues(), (Gates{false, true, true})) << "a quarter turn opens the backpack";
  DropOnCell(*spear, Cells::Spear);
  ASSERT_TRUE(InBackpack(spear));
  ReadInfoPage("HowToPlayRotation");
  EXPECT_EQ(InfoRequests(), requestsBefore + 1);
  ASSERT_TRUE(WaitUntil("the sell lesson", [&] { return FingerShown("Touch"); }));
  EXPECT_EQ(InfoRequests(), requestsBefore + 1);
}

TEST_F(RotationLesson, TurnedOnTheTurnZoneThePageComesFirstAndOnce) {
  DragTo(*spear, RotatePoint());
  ASSERT_EQ(spear->Item()->Degree(), 90);
  ReadInfoPage("HowToPlayRotation");
  // Turned back upright it is shut out again, and turned once more let in without a page.
  DragTo(*spear, RotatePoint());
  ASSERT_TRUE(WaitUntil("the drag-to-turn finger", [&] { return FingerShown("DragRotate"); }));
  EXPECT_EQ(GateValues(), (Gates{false, false, true}));
  DragTo(*spear, RotatePoint());
  ASSERT_EQ(spear->Item()->Degree(), 270);
  ASSERT_TRUE(WaitUntil("the drag-to-equip finger", [&] { return FingerShown("DragEquip"); }));
  Equip("13_Long Spear", Cells::Spear);
  ASSERT_TRUE(WaitUntil("the sell lesson", [&] { return FingerShown("Touch"); }));
  EXPECT_EQ(InfoRequests(), requestsBefore + 1);
}

TEST_F(TutorialScene, EachTickOfTheExpansionMovesTheGuideOnByOneCell) {
  Build();
  PlayStep0();
  PlayStep1();
  GuidedBuy(0);
  for (int k = 0; k < 4; ++k) {
    const std::string mask = "BagAddSlot" + std::to_string(k + 1);
    ASSERT_TRUE(WaitUntil(mask, [&] { return MaskOn(mask); }));
    // A tap beside the hole does nothing: the mask takes it.
    TapCell(Cells::Spear + (k + 1) % 4);
    Frames(2);
    EXPECT_TRUE(MaskOn(mask));
    TapCell(Cells::Spear + k);
    Frames(2);
    EXPECT_FALSE(MaskOn(mask));
  }
  EXPECT_TRUE(MaskOn("BagComplete"));
  TapComplete();
  Frames(2);
  EXPECT_FALSE(MaskOn("BagComplete"));
  EXPECT_EQ(channels.ExpandSlotCount->Value(), 0);
}

TEST_F(TutorialScene, AFinishedTutorialGuidesNothingAndStillForcesItsFloorsOffers) {
  KeyValueStore::Current().SetInt("IsIngameTutorialDone", 1);
  Build();
  ASSERT_TRUE(WaitUntil("the shop of floor 1", [&] { return ShopOpen(); }));
  EXPECT_EQ(Step(), -1);
  EXPECT_EQ(GateValues(), AllOpen);
  for (const char* mask : {"ShopItem1", "ShopItem2", "ShopItem3", "BagAddSlot1", "BagComplete"}) EXPECT_FALSE(MaskOn(mask)) << mask;
  for (const char* finger : {"Touch", "Drag", "DragRotate", "DragEquip", "DragSell"}) EXPECT_FALSE(FingerShown(finger)) << finger;
  EXPECT_TRUE(ShopButtonShown());
  Tap(*shop->GetNode().Find("Panel/Close"));
  ASSERT_FALSE(ShopOpen());
  Equip(IngameTutorial::SellItemId, Cells::Sword);
  StartBattle();
  ASSERT_TRUE(WaitUntil("the shop of floor 2", [&] { return ShopOpen(); }));
  Frames(2);
  EXPECT_EQ(shop->_elements[0]->ItemData()->Id, "02_Iron Dagger");
  EXPECT_EQ(shop->_elements[1]->ItemData()->Id, "04_Honey Bread");
  EXPECT_EQ(shop->_elements[2]->ItemData()->Id, "05_Lucky Coin");
  EXPECT_FALSE(MaskOn("ShopItem1"));
}

}  // namespace
}  // namespace tutorialtest
