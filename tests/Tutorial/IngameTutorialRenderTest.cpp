// The tutorial's guides drawn offscreen as a player sees them, one picture per guide of each
// step, saved in the build's test-output folder as tutorial-<step>-<guide>.png: the drag finger
// and the glow line, the info pages, the finger on the battle and shop buttons, the masks over
// an offer, a cell and the complete button, the turn, equip and sell gestures with the arrow.
// The masks are checked to darken the screen around their hole only.
#include <gtest/gtest.h>

#include <string>

#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"
#include "Tutorial/TutorialSceneFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"

namespace tutorialtest {
namespace {

using testsupport::OffscreenWindow;

// The mask's 70 % black over the manage screen's backdrop.
bool Darkened(Rgba8 c) { return c.r < 40 && c.g < 40 && c.b < 50; }

class TutorialOnScreen : public OffscreenWindow, public TutorialScene {
 protected:
  TutorialOnScreen() { RenderBackend::SetCurrent(&capture.Backend()); }

  PixelImage Picture(const std::string& name) {
    PixelImage frame = capture.Render([](RenderBackend& backend) { UIRenderer::RenderFrame(backend); }, Color::FromRgba8(34, 38, 52));
    EXPECT_FALSE(frame.Empty()) << name;
    frame.SavePng(testsupport::TestOutputPath("tutorial-" + name + ".png").string());
    return frame;
  }
  bool DarkAt(const PixelImage& frame, Vec2 at) const {
    return Darkened(frame.AtYUp(static_cast<int>(at.x), static_cast<int>(at.y)));
  }
  // Checks that the mask's hole over `target` is clear and the screen around it is darkened.
  void ExpectHoleOver(const PixelImage& frame, const Node& target, const std::string& what) {
    const Rect box = RectTransformUtility::ScreenBounds(RectTransform::Of(const_cast<Node&>(target)));
    EXPECT_FALSE(DarkAt(frame, box.center())) << what << ": its hole";
    // Pixels are the window's, y up, as screen points are.
    EXPECT_TRUE(DarkAt(frame, {box.xMin() - 30, box.center().y})) << what << ": left of its hole";
    EXPECT_TRUE(DarkAt(frame, {4, 4})) << what << ": the screen's corner";
  }
};

TEST_F(TutorialOnScreen, EachStepsGuides) {
  ASSERT_TRUE(capture.IsOpen());
  Build();
  // Step 0.
  ASSERT_TRUE(WaitUntil("the drag finger", [&] { return FingerShown("Drag"); }));
  WaitForTouch();
  Seconds(0.9f);  // the finger halfway from storage to the backpack
  Picture("0-drag");
  Equip(IngameTutorial::SellItemId, Cells::Sword);
  ASSERT_TRUE(WaitUntil("the equip page", [&] { return InfoPage() == "HowToPlayEquip"; }));
  Frames(2);
  Picture("0-equip-page");
  ReadInfoPage("HowToPlayEquip");
  ASSERT_TRUE(WaitUntil("the finger on the battle button", [&] { return FingerShown("Touch") && BattleButtonShown(); }));
  Frames(2);
  Picture("0-battle");
  StartBattle();

  // Step 1.
  ASSERT_TRUE(WaitUntil("the shop", [&] { return ShopOpen(); }));
  Frames(2);
  CloseTip();
  ASSERT_TRUE(WaitUntil("the first guided offer", [&] { return ShopOpen() && MaskOn("ShopItem1"); }));
  Frames(4);
  ExpectHoleOver(Picture("1-offer"), shop->_elements[0]->GetNode(), "offer 1");
  TapOffer(0);
  Frames(2);
  Picture("1-buy");
  TapBuy(0);
  ASSERT_TRUE(WaitUntil("the shop to close", [&] { return !ShopOpen(); }));
  Seconds(0.9f);
  Picture("1-equip");
  Equip("02_Iron Dagger", Cells::Dagger);
  ASSERT_TRUE(WaitUntil("the shop button", [&] { return ShopButtonShown(); }));
  Frames(2);
  Picture("1-shop-button");
  TapShopButton();
  GuidedBuy(1);
  Equip("04_Honey Bread", Cells::Bread);
  ASSERT_TRUE(WaitUntil("the synergy page", [&] { return InfoPage() == "DetailsSynergy"; }));
  Frames(2);
  Picture("1-synergy-page");
  ReadInfoPage("DetailsSynergy");
  OpenShopByButton();
  GuidedBuy(2);
  Equip("05_Lucky Coin", Cells::Coin);
  StartBattle();

  // Step 2.
  GuidedBuy(0);
  ASSERT_TRUE(WaitUntil("the first cell's mask", [&] { return MaskOn("BagAddSlot1"); }));
  Frames(2);
  ExpectHoleOver(Picture("2-bag-cell"), manage.Board->_backpackSlotAgents[Cells::Spear]->GetNode(), "the first cell");
  for (int k = 0; k < 4; ++k) {
    const std::string mask = "BagAddSlot" + std::to_string(k + 1);
    ASSERT_TRUE(WaitUntil(mask, [&] { return MaskOn(mask); }));
    TapCell(Cells::Spear + k);
  }
  ASSERT_TRUE(WaitUntil("the complete button's mask", [&] { return MaskOn("BagComplete"); }));
  Frames(2);
  ExpectHoleOver(Picture("2-complete"), manage.CompleteButton->GetNode(), "the complete button");
  TapComplete();
  OpenShopByButton();
  GuidedBuy(1);
  ASSERT_TRUE(WaitUntil("the drag-to-turn finger", [&] { return FingerShown("DragRotate"); }));
  Seconds(0.9f);
  Picture("2-turn");
  DragTo(*View("13_Long Spear"), RotatePoint());
  ASSERT_TRUE(WaitUntil("the turn page", [&] { return InfoPage() == "HowToPlayRotation"; }));
  Frames(2);
  Picture("2-turn-page");
  // The longest page in the other language too.
  auto* language = AssetDatabase::Instance().Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage");
  language->SetValue("kor");
  channels.OnLanguageChanged->RaiseEvent();
  Frames(2);
  Picture("2-turn-page-kor");
  language->SetValue("eng");
  channels.OnLanguageChanged->RaiseEvent();
  ReadInfoPage("HowToPlayRotation");
  ASSERT_TRUE(WaitUntil("the drag-to-equip finger", [&] { return FingerShown("DragEquip"); }));
  Seconds(0.9f);
  Picture("2-drag-equip");
  Equip("13_Long Spear", Cells::Spear);
  ASSERT_TRUE(WaitUntil("the finger on the sword", [&] { return FingerShown("Touch"); }));
  Frames(2);
  Picture("2-sell-tap");
  // Taken and let go where it lies: from then on the gesture shows the way to the sell zone.
  player->Tap(Grip(*View(IngameTutorial::SellItemId)));
  ASSERT_TRUE(WaitUntil("the drag-to-sell finger", [&] { return FingerShown("DragSell"); }));
  Seconds(0.6f);
  Picture("2-drag-sell");
  PlaySale();
  PlayLastPurchase();
  ASSERT_TRUE(WaitUntil("the tutorial to finish", [&] { return tutorial->IsTutorialDone(); }));
  Frames(2);
  Picture("2-done");
}

}  // namespace
}  // namespace tutorialtest
