// The software renderer's copies kept ready: a piece drawn at one size and tint in two frames
// running is scaled and tinted once and copied from then on, showing what the direct copy
// showed; a piece whose size changes every frame is never kept; art rebuilt into a new texture
// is never shown from the old one's copy, wherever the new texture lives.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <optional>

#include "SdlTestSupport.h"
#include "platform/sdl/OffscreenCapture.h"

using namespace platform;
using platform::testing::CountPixels;
using platform::testing::FullUv;
using platform::testing::QuadOf;

namespace {

// A panel whose texture is 128 x 128 whatever it is drawn at: a stretched quad scales it.
Sprite FixedSizePanel(Color fill) {
  Sprite s;
  s.Name = "panel";
  s.Kind = SpriteKind::Panel;
  s.Shape = SpriteShape::Square;
  s.PixelSize = {128, 128};
  s.Fill = fill;
  return s;
}

class CopyCacheTest : public ::testing::Test {
 protected:
  CopyCacheTest() {
    OffscreenCaptureOptions options;
    options.Size = {200, 200};
    options.Renderer = RendererChoice::Software;
    capture.emplace(options);
  }
  // One frame showing the sprite over `area`; the pixels of the area that show `colour`.
  int Shown(const Sprite& sprite, Rect area, Rgba8 colour) {
    PixelImage frame = capture->Render([&](RenderBackend& r) { r.DrawSprite(&sprite, QuadOf(area), FullUv, Color::White(), nullptr); });
    return CountPixels(frame, area, [&](Rgba8 p) { return p.r == colour.r && p.g == colour.g && p.b == colour.b; });
  }
  std::optional<OffscreenCapture> capture;
};

constexpr Rgba8 Red{220, 40, 40, 255}, Blue{40, 60, 220, 255};

TEST_F(CopyCacheTest, APieceAtOneSizeIsScaledOnceAndShowsWhatTheScaledCopyShowed) {
  ASSERT_TRUE(capture->IsOpen());
  const Sprite panel = FixedSizePanel(Color::FromRgba8(Red.r, Red.g, Red.b));
  const Rect area{20, 30, 150, 40};
  const int whole = 150 * 40;
  EXPECT_EQ(Shown(panel, area, Red), whole);
  EXPECT_EQ(capture->Backend().KeptCopyBuilds(), 0) << "a size seen once is drawn scaled";
  for (int frame = 0; frame < 5; ++frame) EXPECT_EQ(Shown(panel, area, Red), whole);
  EXPECT_EQ(capture->Backend().KeptCopyBuilds(), 1);
}

TEST_F(CopyCacheTest, APieceWhoseSizeChangesEveryFrameIsNeverKept) {
  ASSERT_TRUE(capture->IsOpen());
  const Sprite panel = FixedSizePanel(Color::FromRgba8(Red.r, Red.g, Red.b));
  for (int frame = 0; frame < 8; ++frame) {
    const Rect area{20, 30, 100.f + 7 * frame, 40};
    EXPECT_EQ(Shown(panel, area, Red), static_cast<int>(area.width * area.height));
  }
  EXPECT_EQ(capture->Backend().KeptCopyBuilds(), 0);
}

TEST_F(CopyCacheTest, ArtRebuiltIntoANewTextureIsNotShownFromTheOldCopy) {
  ASSERT_TRUE(capture->IsOpen());
  Sprite panel = FixedSizePanel(Color::FromRgba8(Red.r, Red.g, Red.b));
  const Rect area{20, 30, 150, 40};
  for (int frame = 0; frame < 3; ++frame) Shown(panel, area, Red);
  ASSERT_EQ(capture->Backend().KeptCopyBuilds(), 1);
  // The sprite cache frees the red texture and makes a blue one, often at the same address.
  for (int round = 0; round < 4; ++round) {
    const bool blue = round % 2 == 0;
    panel.Fill = blue ? Color::FromRgba8(Blue.r, Blue.g, Blue.b) : Color::FromRgba8(Red.r, Red.g, Red.b);
    ++panel.Revision;
    for (int frame = 0; frame < 3; ++frame) EXPECT_EQ(Shown(panel, area, blue ? Blue : Red), 150 * 40) << round;
  }
}

TEST_F(CopyCacheTest, ATintedSeeThroughPieceLooksTheSameDrawnDirectlyOrFromItsKeptCopy) {
  ASSERT_TRUE(capture->IsOpen());
  Sprite card = FixedSizePanel(Color::White());
  card.Shape = SpriteShape::Rounded;
  card.CornerRadius = 30;
  card.Outline = Color::FromRgba8(40, 40, 40);
  card.OutlineWidth = 8;
  const Color tint = Color::FromRgba8(250, 160, 60, 150);
  auto draw = [&] {
    return capture->Render(
        [&](RenderBackend& r) {
          r.DrawSprite(&card, QuadOf({20, 30, 150, 90}), FullUv, tint, nullptr);  // scaled
          r.DrawSprite(&card, QuadOf({30, 130, 128, 128 / 2.f}), {0, 0.5f, 1, 0.5f}, tint, nullptr);  // texel for pixel
        },
        Color::FromRgba8(30, 90, 60));
  };
  const PixelImage direct = draw();
  EXPECT_EQ(capture->Backend().KeptCopyBuilds(), 0);
  draw();
  const PixelImage kept = draw();
  EXPECT_EQ(capture->Backend().KeptCopyBuilds(), 2);
  int differing = 0;
  for (int y = 0; y < direct.Height(); ++y) {
    for (int x = 0; x < direct.Width(); ++x) {
      const Rgba8 a = direct.At(x, y), b = kept.At(x, y);
      if (std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)}) > 2) ++differing;
    }
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(CopyCacheTest, AKeptCopyMadeWhileAClipIsSetIsDrawnClippedAndLeavesTheClipInPlace) {
  ASSERT_TRUE(capture->IsOpen());
  const Sprite panel = FixedSizePanel(Color::FromRgba8(Red.r, Red.g, Red.b));
  const Sprite other = FixedSizePanel(Color::FromRgba8(Blue.r, Blue.g, Blue.b));
  const Rect area{20, 30, 150, 40}, below{20, 100, 150, 40};
  for (int frame = 0; frame < 4; ++frame) {
    PixelImage image = capture->Render([&](RenderBackend& r) {
      r.SetClip(Rect{0, 0, 95, 200});  // the left part of both pieces
      r.DrawSprite(&panel, QuadOf(area), FullUv, Color::White(), nullptr);
      r.DrawSprite(&other, QuadOf(below), FullUv, Color::White(), nullptr);
      r.SetClip(std::nullopt);
    });
    auto count = [&](Rect a, Rgba8 c) {
      return CountPixels(image, a, [&](Rgba8 p) { return p.r == c.r && p.g == c.g && p.b == c.b; });
    };
    EXPECT_EQ(count(area, Red), 75 * 40) << "frame " << frame;
    EXPECT_EQ(count(below, Blue), 75 * 40) << "frame " << frame;
  }
  EXPECT_EQ(capture->Backend().KeptCopyBuilds(), 2);
}

}  // namespace
