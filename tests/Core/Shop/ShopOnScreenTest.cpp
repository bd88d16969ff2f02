// The shop and the expansion drawn offscreen as a player sees them over the manage backpack: the
// shop's panel with three shipped offers, one selected with its buy button; then the backpack in
// expansion mode with its tick boxes, one ticked, and the complete button greyed. The frames are
// saved as PNGs in the build's test-output folder (VORLEN_SHOP_PNG and VORLEN_EXPAND_PNG name other
// paths).
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "Core/Shop/ShopSceneFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

namespace shoptest {
namespace {

using namespace platform;

int Count(const PixelImage& image, Vec2 centre, Vec2 half, bool (*test)(Rgba8)) {
  int count = 0;
  for (int y = static_cast<int>(centre.y - half.y); y < static_cast<int>(centre.y + half.y); ++y)
    for (int x = static_cast<int>(centre.x - half.x); x < static_cast<int>(centre.x + half.x); ++x)
      if (x >= 0 && y >= 0 && x < 540 && y < 960 && test(image.AtYUp(x, y))) ++count;
  return count;
}

// The selected card's lit frame (255, 214, 92), the buy button's green (92, 170, 88), the shop's
// panel (52, 44, 40), the glow over a closed cell (pale yellow over the dark cover) and the tick.
bool Frame(Rgba8 c) { return c.r > 230 && c.g > 190 && c.b < 130; }
bool BuyGreen(Rgba8 c) { return c.g > 150 && c.r < 120 && c.b < 110; }
bool Panel(Rgba8 c) { return c.r > 44 && c.r < 60 && c.g > 36 && c.g < 52 && c.b > 32 && c.b < 48; }
bool Glow(Rgba8 c) { return c.r > 90 && c.g > 80 && c.b < 80 && c.r > c.b + 30; }
bool TickGreen(Rgba8 c) { return c.g > 150 && c.r < 120 && c.b < 120; }
bool Cover(Rgba8 c) { return c.r < 40 && c.g < 40 && c.b < 45; }

// Beside the test program, in the build folder, unless the variable names another path.
std::string PngPath(const char* variable, const char* name) {
  if (const char* path = std::getenv(variable)) return path;
  return testsupport::TestOutputPath(name).string();
}

class ShopOnScreen : public testsupport::OffscreenWindow, public ShopScene {
 protected:
  ShopOnScreen() {
    useShippedGradeColours = true;
    containerLists = {{"items",
                       {"Items/WoodenSword", "Items/IronDagger", "Items/LeatherBuckler", "Items/HoneyBread", "Items/LuckyCoin",
                        "Items/EmberWand", "Items/FoxCub", "Items/LongSpear"}},
                      {"potions", {"Items/HealingPotion"}},
                      {"bags", {"Items/SmallPouch"}}};
    floorWeights = {nlohmann::json{{"keys", {"Common", "Uncommon", "Rare", "Potion", "Bag"}}, {"values", {30, 30, 20, 10, 10}}}};
    backpackItems = {{"keys", {"spear", "dagger"}},
                     {"values",
                      {{{"item", "Items/LongSpear"}, {"degree", 90}, {"equipIndices", {18, 19, 20, 21}}},
                       {{"item", "Items/IronDagger"}, {"degree", 0}, {"equipIndices", {26}}}}}};
  }

  PixelImage Render() {
    runtime.Step(2);
    return capture.Render([](RenderBackend& b) { UIRenderer::RenderFrame(b); }, Color::FromRgba8(40, 44, 52));
  }
};

TEST_F(ShopOnScreen, TheShopOverTheBackpackWithAnOfferSelected) {
  ASSERT_TRUE(capture.IsOpen());
  Build();
  coin->SetValue(7);
  OpenShop();
  ASSERT_TRUE(ShopOpen());
  TapOffer(1);
  ASSERT_TRUE(Offer(1).IsSelect());

  const PixelImage frame = Render();
  ASSERT_FALSE(frame.Empty());
  frame.SavePng(PngPath("VORLEN_SHOP_PNG", "shop_offscreen.png"));

  const auto centre = [](const std::string& path) { return testsupport::ScenePlayer::CenterOf(path); };
  EXPECT_GT(Count(frame, centre("Canvas/PopupShop/Panel/Title") + Vec2{0, 30}, {200, 10}, Panel), 1500) << "the panel";
  // The lit frame runs round the selected card and no other.
  const Vec2 selected = centre(OfferPath(1));
  const Vec2 other = centre(OfferPath(0));
  EXPECT_GT(Count(frame, selected + Vec2{0, 122}, {60, 6}, Frame), 100);
  EXPECT_EQ(Count(frame, other + Vec2{0, 122}, {60, 6}, Frame), 0);
  EXPECT_GT(Count(frame, centre(OfferPath(1) + "/Buy"), {50, 18}, BuyGreen), 1000) << "the selected offer's buy button";
  // The backpack below the panel shows through the dimmer: its open cells stay brown, not black.
  const Vec2 openCell = centre("Canvas/Board/Slot28");
  const Rgba8 cell = frame.AtYUp(static_cast<int>(openCell.x), static_cast<int>(openCell.y));
  EXPECT_GT(cell.r, 60);
  EXPECT_LT(cell.r, 132) << "dimmed";
}

TEST_F(ShopOnScreen, TheBackpackInExpansionWithItsTickBoxes) {
  ASSERT_TRUE(capture.IsOpen());
  Build();
  expandCount->SetValue(4);
  addBagSlot->RaiseEvent();
  runtime.Step();
  TapCell(17);

  const PixelImage frame = Render();
  ASSERT_FALSE(frame.Empty());
  frame.SavePng(PngPath("VORLEN_EXPAND_PNG", "expand_offscreen.png"));

  const auto cellCentre = [](int index) { return testsupport::ScenePlayer::CenterOf("Canvas/Board/Slot" + std::to_string(index)); };
  // Boxes glow on the closed cells that can be opened; a closed cell out of reach stays dark.
  for (int index : {16, 22, 25, 34, 35}) {
    SCOPED_TRACE(index);
    EXPECT_GT(Count(frame, cellCentre(index) + Vec2{-19, 19}, {3, 3}, Glow), 20);
    EXPECT_EQ(Count(frame, cellCentre(index), {6, 6}, TickGreen), 0) << "not ticked";
  }
  EXPECT_GT(Count(frame, cellCentre(17), {6, 6}, TickGreen), 100) << "the ticked box";
  // 24 is closed but reaches the open area through no tick; 10 is Disabled.
  for (int index : {24, 10}) {
    SCOPED_TRACE(index);
    EXPECT_GT(Count(frame, cellCentre(index) + Vec2{-19, 19}, {3, 3}, Cover), 20) << "a closed cell with no box";
    EXPECT_EQ(Count(frame, cellCentre(index) + Vec2{-19, 19}, {3, 3}, Glow), 0);
  }
}

}  // namespace
}  // namespace shoptest
