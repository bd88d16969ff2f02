// The CPU image operations the emoji and panel art are built with: shrinking averages area
// and leaves no dark rim around transparent parts, compositing is source-over.
#include <gtest/gtest.h>

#include "platform/sdl/PixelImage.h"

namespace platform {
namespace {

TEST(PixelImage, ShrinkingAveragesAreaWeightedByAlpha) {
  // A 4x4 checkerboard of opaque red and fully transparent (black) pixels.
  PixelImage board(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) board.Set(x, y, (x + y) % 2 == 0 ? Rgba8{255, 0, 0, 255} : Rgba8{0, 0, 0, 0});
  }
  PixelImage small = board.Resized(1, 1);
  // Half the area is red: half alpha, and still pure red rather than red mixed with black.
  EXPECT_EQ(small.At(0, 0), (Rgba8{255, 0, 0, 128}));

  PixelImage uneven = board.Resized(3, 2);
  for (int y = 0; y < 2; ++y) {
    for (int x = 0; x < 3; ++x) {
      EXPECT_EQ(uneven.At(x, y).r, 255);
      EXPECT_NEAR(uneven.At(x, y).a, 128, 2);
    }
  }
}

TEST(PixelImage, GrowingKeepsAFlatColourFlat) {
  PixelImage flat(2, 3, Rgba8{10, 200, 30, 255});
  PixelImage big = flat.Resized(7, 11);
  ASSERT_EQ(big.Width(), 7);
  ASSERT_EQ(big.Height(), 11);
  for (int y = 0; y < 11; ++y) {
    for (int x = 0; x < 7; ++x) EXPECT_EQ(big.At(x, y), (Rgba8{10, 200, 30, 255}));
  }
}

TEST(PixelImage, BlendOverComposesAndCutsAtTheEdges) {
  PixelImage dst(3, 1, Rgba8{0, 0, 255, 255});
  PixelImage src(2, 1, Rgba8{255, 0, 0, 128});
  dst.BlendOver(src, 2, 0);  // one pixel lands, one falls outside
  EXPECT_EQ(dst.At(1, 0), (Rgba8{0, 0, 255, 255}));
  Rgba8 mixed = dst.At(2, 0);
  EXPECT_NEAR(mixed.r, 128, 1);
  EXPECT_NEAR(mixed.b, 127, 1);
  EXPECT_EQ(mixed.a, 255);
  // Over a clear pixel the source keeps its own colour and alpha.
  PixelImage clear(1, 1);
  clear.BlendOver(src, 0, 0);
  EXPECT_EQ(clear.At(0, 0), (Rgba8{255, 0, 0, 128}));
}

}  // namespace
}  // namespace platform
