// The manage screen drawn offscreen as a player sees it, written as PNGs into the build's
// test-output folder: a floor's start, the entry coins bursting from the board and flying to the
// coin count while the count still shows what has landed; and a bag's expansion, the cells on
// offer with their tick boxes and the complete button in the bottom bar.
#include <gtest/gtest.h>

#include "ManagePhaseSceneFixture.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"
#include "platform/anim/UIParticleEmitter.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/Button.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace managephase;

class ManagePhaseOnScreen : public testsupport::OffscreenWindow, public ManagePhaseScene {
 public:
  ManagePhaseOnScreen() { RenderBackend::SetCurrent(&capture.Backend()); }
};

TEST_F(ManagePhaseOnScreen, TheEntryCoinsFlyToTheCount) {
  ASSERT_TRUE(capture.IsOpen());
  floors = {Floor(12)};
  placedItems = {Placed("WoodenSword", {19, 27}), Placed("LuckyCoin", {20})};
  startingItems = {"HoneyBread"};
  Build();
  ASSERT_TRUE(player.WaitUntil("the entry coins", [&] { return !flights.empty(); }, 5 * FramesPerSecond));
  // A little after the burst: some coins still spread over the board, the first ones on their way.
  StepSeconds(0.7f);
  const auto* emitter = screen.CoinFlights->GetNode().GetComponentInChildren<UIParticleEmitter>();
  ASSERT_NE(emitter, nullptr);
  EXPECT_GT(emitter->ParticleCount(), 3) << "coins are in the air";
  EXPECT_LT(ShownCoins(), Coins()) << "the count shows only what has landed";
  EXPECT_TRUE(Blocked());

  PixelImage frame = capture.Render([](RenderBackend& b) { UIRenderer::RenderFrame(b); }, Color::FromRgba8(40, 44, 52));
  ASSERT_FALSE(frame.Empty());
  frame.SavePng(testsupport::TestOutputPath("manage-floor-start-coins.png").string());

  // Every coin in the air is drawn in the coin's gold, between the board and the count.
  int gold = 0;
  for (const UIParticle& coin : emitter->Particles()) {
    const Rgba8 c = frame.AtYUp(static_cast<int>(coin.Position.x), static_cast<int>(coin.Position.y));
    if (c.r > 150 && c.g > 100 && c.b < 90) ++gold;
  }
  EXPECT_GE(gold, emitter->ParticleCount() / 2) << "coins drawn where they fly";

  // Once they have all landed the count shows the floor's coins and the shop comes.
  WaitForShop();
  EXPECT_EQ(Coins(), 13);
  EXPECT_EQ(screen.Board->_coinText->GetText(), "13");
}

TEST_F(ManagePhaseOnScreen, ABagsExpansionShowsItsCellsAndTheCompleteButton) {
  ASSERT_TRUE(capture.IsOpen());
  placedItems = {Placed("WoodenSword", {19, 27})};
  Build();
  WaitForShop();
  CloseShop();
  channels.AcquireItem->RaiseEvent(Data("SmallPouch"));
  runtime.Step();
  TapCell(17);
  TapCell(25);
  runtime.Step();

  PixelImage frame = capture.Render([](RenderBackend& b) { UIRenderer::RenderFrame(b); }, Color::FromRgba8(40, 44, 52));
  ASSERT_FALSE(frame.Empty());
  frame.SavePng(testsupport::TestOutputPath("manage-bag-expansion.png").string());
  const Vec2 button = testsupport::ScenePlayer::CenterOf(screen.CompleteButton->GetNode());
  const Rgba8 face = frame.AtYUp(static_cast<int>(button.x) - 60, static_cast<int>(button.y));
  EXPECT_GT(face.g, face.r) << "the complete button shows in the bar, greyed green until four cells are ticked";
  EXPECT_EQ(screen.CompleteButton->GetComponent<Button>()->Interactable, false);
}

}  // namespace
