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

  // Step 1, floor 2: the forced offers, three guided purchases.
  ASSERT_TRUE(WaitUntil("the shop of floor 2", [&] { return ShopOpen() && MaskOn("ShopItem1"); }));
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

}  // namespace
}  // namespace tutorialtest
