// The manage board drawn offscreen with the starting backpack and two shipped items on it: open
// cells in their own colour, closed ones under their dark cover, the items' tiles over the cells
// they were recorded on.
#include <gtest/gtest.h>

#include <string>

#include <cstdlib>

#include "BackpackViewFixture.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

namespace {

using namespace boardviewtest;

using testsupport::OffscreenWindow;

class BoardOnScreen : public OffscreenWindow, public BoardViewTest {
 protected:
  BoardOnScreen() : shipped(runtest::ShippedAssetsRoot()) { RenderBackend::SetCurrent(&capture.Backend()); }
  AssetDatabase shipped;
};

TEST_F(BoardOnScreen, TheStartingBackpackWithTwoItems) {
  ASSERT_TRUE(capture.IsOpen());
  look.GameData = shipped.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
  std::unique_ptr<Vorlen::Core::Backpack> bag = shipped.Load<Vorlen::GameAssets::BackpackDataAsset>("Backpacks/Default")->CreateBackpack();
  // A spear lying across the first open row, a dagger at the start of the second.
  Place(*bag, shipped.Load<VorlenItemDataAsset>("Items/LongSpear"), 90, {18, 19, 20, 21});
  Place(*bag, shipped.Load<VorlenItemDataAsset>("Items/IronDagger"), 0, {26});

  std::vector<Cell> cells;
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  agent.SetBackpack(bag.get());
  runtime.Step(5);
  ASSERT_TRUE(agent.Initialized());
  agent.ResetDisplaySlotColor();

  PixelImage frame = capture.Render([](RenderBackend& b) { UIRenderer::RenderFrame(b); }, Color::FromRgba8(40, 44, 52));
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_BOARD_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("board.png").string());

  const auto pixel = [&](Vec2 p) { return frame.AtYUp(static_cast<int>(p.x), static_cast<int>(p.y)); };
  const auto centre = [&](int index) { return cells[static_cast<size_t>(index)].Agent->LayoutRect->Position(); };
  // Near a cell's edge, outside its cover and any item tile.
  const auto rim = [&](int index) { return centre(index) + Vec2{-23, 23}; };
  const auto dark = [](Rgba8 c) { return c.r < 45 && c.g < 45 && c.b < 50; };
  const auto brown = [](Rgba8 c) { return c.r > 100 && c.r > c.b + 30; };
  EXPECT_TRUE(dark(pixel(centre(16)))) << "a closed cell under its cover";
  EXPECT_FALSE(dark(pixel(centre(28)))) << "an open cell";
  EXPECT_TRUE(brown(pixel(centre(28)))) << "an open empty cell in its own colour";
  for (int index : {18, 21, 26}) {
    SCOPED_TRACE(index);
    EXPECT_FALSE(brown(pixel(centre(index)))) << "an item covers the cell";
    EXPECT_FALSE(dark(pixel(rim(index))));
  }
}

}  // namespace
