// The manage screen drawn offscreen as a player sees it, written as PNGs into the build's
// test-output folder: an item held over free cells that light green, then over
// the sword's cells that light red, with the drop zones shown; and the tooltip of an item lying
// near each corner of the screen.
#include <gtest/gtest.h>

#include <string>

#include "ManageScreenFixture.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"

namespace {

using namespace managetest;

class ManageOnScreen : public testsupport::OffscreenWindow, public ManageScreenTest {
 public:
  ManageOnScreen() {
    RenderBackend::SetCurrent(&capture.Backend());
    Place("WoodenSword", 0, {18, 26});
    Build();
    bread = &Stored("HoneyBread", StorageCentre());
    Stored("IronDagger", StorageCentre() + Vec2{-CellPixels() * 3, 0});
    Stored("LongSpear", StorageCentre() + Vec2{CellPixels() * 3, 0});
  }

  PixelImage Frame(const std::string& name) {
    runtime.Step();
    PixelImage frame = capture.Render([](RenderBackend& b) { UIRenderer::RenderFrame(b); }, Color::FromRgba8(40, 44, 52));
    EXPECT_FALSE(frame.Empty());
    frame.SavePng(testsupport::TestOutputPath(name + ".png").string());
    return frame;
  }
  static Rgba8 At(const PixelImage& frame, Vec2 p) { return frame.AtYUp(static_cast<int>(p.x), static_cast<int>(p.y)); }
  // The strip along a cell's top edge that an item held a little low leaves uncovered.
  Vec2 TopStrip(int cell) const { return CellCentre(cell) + Vec2{0, CellPixels() * 0.38f}; }

  ManageGameItemAgent* bread = nullptr;
};

TEST_F(ManageOnScreen, AHeldItemLightsTheCellsUnderItGreenOrRed) {
  ASSERT_TRUE(capture.IsOpen());
  // Held by its left cell a little below the centre of cell 20, then of cell 18.
  const Vec2 low{0, -CellPixels() * 0.3f};
  const Vec2 from = Marker(*bread);
  player.Press(from);
  for (int i = 1; i <= 6; ++i) player.MoveTo(from + (CellCentre(20) + low - from) * (static_cast<float>(i) / 6.f));
  const PixelImage green = Frame("manage-drag-green");
  for (int cell : {20, 21}) {
    const Rgba8 c = At(green, TopStrip(cell));
    EXPECT_TRUE(c.g > 200 && c.r < 60 && c.b < 60) << "cell " << cell << " " << int(c.r) << "," << int(c.g) << "," << int(c.b);
  }
  const Rgba8 zone = At(green, SellCentre() + Vec2{-CellPixels() * 1.8f, 0});
  EXPECT_GT(zone.r, zone.b + 40) << "the sell zone shows while an item is dragged";

  player.MoveTo(CellCentre(18) + low);
  const PixelImage red = Frame("manage-drag-red");
  const Rgba8 c = At(red, TopStrip(19));
  EXPECT_TRUE(c.r > 200 && c.g < 60 && c.b < 60) << int(c.r) << "," << int(c.g) << "," << int(c.b);
  player.Release(CellCentre(18) + low);
}

TEST_F(ManageOnScreen, TheTooltipNearEachCorner) {
  ASSERT_TRUE(capture.IsOpen());
  const Rect screenBox = RectTransform::Of(*screen.Root).WorldBounds();
  const float margin = CellPixels();
  struct Corner {
    const char* name;
    Vec2 at;
  };
  const Corner corners[] = {{"bottom-left", {screenBox.xMin() + margin, screenBox.yMin() + margin * 2.2f}},
                            {"bottom-right", {screenBox.xMax() - margin, screenBox.yMin() + margin * 2.2f}},
                            {"top-left", {screenBox.xMin() + margin, screenBox.yMax() - margin}},
                            {"top-right", {screenBox.xMax() - margin, screenBox.yMax() - margin}}};
  for (const Corner& corner : corners) {
    SCOPED_TRACE(corner.name);
    ManageGameItemAgent& item = Stored("FoxCub", StorageCentre());
    item.LayoutRect()->SetPosition(corner.at);
    runtime.Step();
    player.Tap(Marker(item));
    ASSERT_TRUE(screen.Tooltip->IsShown());
    const PixelImage frame = Frame(std::string("manage-tooltip-") + corner.name);
    const Rect card = screen.Tooltip->_layoutRect->WorldBounds();
    // The card's middle is drawn dark, inside the screen.
    const Rgba8 c = At(frame, card.center());
    EXPECT_LT(int(c.r) + int(c.g) + int(c.b), 200) << int(c.r) << "," << int(c.g) << "," << int(c.b);
    Destroy(&item.GetNode());
    runtime.Step();
  }
}

}  // namespace
