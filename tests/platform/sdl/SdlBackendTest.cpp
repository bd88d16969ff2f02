// The SDL backend's behaviours one at a time, on a small offscreen frame: where quads, uv rects
// and clips land with y up, how textures repeat and scroll, tints, when sprite art is rebuilt,
// missing images, text metrics and colours, the fade shader's edge cases, and saving frames.
#include <SDL2/SDL_image.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "SdlTestSupport.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::FullUv;
using testing::Near;
using testing::QuadOf;

const Color Bg = Color::FromRgba8(10, 20, 30);
const Rgba8 BgPx{10, 20, 30, 255};
const Rgba8 RedPx{255, 0, 0, 255}, BluePx{0, 0, 255, 255}, GreenPx{0, 255, 0, 255}, YellowPx{255, 255, 0, 255};
const Rect Screen{0, 0, 200, 200};

// Texture files: "updown.png" red over blue (top row red in the file); "leftright.png" green
// left of yellow.
PixelImage Halves(bool vertical, Rgba8 first, Rgba8 second) {
  PixelImage image(8, 8);
  for (int y = 0; y < 8; ++y) {
    for (int x = 0; x < 8; ++x) image.Set(x, y, (vertical ? y : x) < 4 ? first : second);
  }
  return image;
}

class SdlBackendTest : public ::testing::TestWithParam<RendererChoice> {
 protected:
  void SetUp() override {
    assets.Write("updown.png", Halves(true, RedPx, BluePx));
    assets.Write("leftright.png", Halves(false, GreenPx, YellowPx));
    OffscreenCaptureOptions options;
    options.Size = {200, 200};
    options.Renderer = GetParam();
    options.Render.AssetsRoot = assets.Root();
    capture = std::make_unique<OffscreenCapture>(options);
    ASSERT_TRUE(capture->IsOpen());
    upDown.Kind = leftRight.Kind = SpriteKind::Png;
    upDown.Path = "updown.png";
    leftRight.Path = "leftright.png";
    upDown.PixelSize = leftRight.PixelSize = {8, 8};
  }
  PixelImage Frame(const OffscreenCapture::DrawFn& draw) { return capture->Render(draw, Bg); }
  SdlRenderBackend& Backend() { return capture->Backend(); }
  Rgba8 At(const PixelImage& f, int x, int y) { return f.AtYUp(x, y); }

  testing::TempAssets assets{"backend"};
  std::unique_ptr<OffscreenCapture> capture;
  Sprite upDown, leftRight;
};

TEST_P(SdlBackendTest, UvHasVUpAndPicksPartsOfTheTexture) {
  PixelImage f = Frame([&](RenderBackend& r) {
    r.DrawSprite(&upDown, QuadOf({0, 0, 100, 200}), FullUv, Color::White(), nullptr);
    r.DrawSprite(&upDown, QuadOf({100, 0, 100, 200}), Rect(0, 0, 1, 0.5f), Color::White(), nullptr);
  });
  EXPECT_TRUE(Near(At(f, 50, 180), RedPx));
  EXPECT_TRUE(Near(At(f, 50, 20), BluePx));
  // The lower half of the texture only: blue over the whole quad (the top edge itself samples
  // the border between the halves, which filtering blends).
  EXPECT_TRUE(Near(At(f, 150, 120), BluePx));
  EXPECT_TRUE(Near(At(f, 150, 20), BluePx));
}

TEST_P(SdlBackendTest, UvPastTheTextureRepeatsAndTheMainTexOffsetScrollsIt) {
  Material scrolled;
  scrolled.SetTextureOffset("_MainTex", {0.5f, 0});
  PixelImage f = Frame([&](RenderBackend& r) {
    r.DrawSprite(&leftRight, QuadOf({0, 100, 200, 100}), Rect(0, 0, 2, 1), Color::White(), nullptr);
    r.DrawSprite(&leftRight, QuadOf({0, 0, 200, 100}), FullUv, Color::White(), &scrolled);
  });
  // Two repeats across the top: green, yellow, green, yellow.
  const int bands[4] = {25, 75, 125, 175};
  for (int i = 0; i < 4; ++i) EXPECT_TRUE(Near(At(f, bands[i], 150), i % 2 == 0 ? GreenPx : YellowPx)) << i;
  // Scrolled by half: yellow first, then the repeat's green.
  EXPECT_TRUE(Near(At(f, 50, 50), YellowPx));
  EXPECT_TRUE(Near(At(f, 150, 50), GreenPx));
}

TEST_P(SdlBackendTest, ClipIsInYUpPixelsAndAnEmptyClipDrawsNothing) {
  PixelImage f = Frame([&](RenderBackend& r) {
    r.SetClip(Rect(0, 0, 200, 50));
    r.DrawSprite(nullptr, QuadOf(Screen), FullUv, Color::FromRgba8(255, 0, 0), nullptr);
    // A zero-width clip, and one scrolled wholly off the screen (which clamps to a negative
    // width, what SDL would take as no clip at all).
    for (Rect empty : {Rect(100, 100, 0, 50), Rect(-300, 100, 100, 50), Rect(50, 400, 50, 50)}) {
      r.SetClip(empty);
      r.DrawSprite(nullptr, QuadOf(Screen), FullUv, Color::FromRgba8(0, 0, 255), nullptr);
      r.DrawText("AAAA", {0, 120}, TextStyle{60, false, Color::White()});
    }
    r.SetClip(std::nullopt);
    r.DrawSprite(nullptr, QuadOf({190, 190, 10, 10}), FullUv, Color::FromRgba8(0, 255, 0), nullptr);
  });
  EXPECT_EQ(CountPixels(f, Rect(0, 0, 200, 50), [](Rgba8 p) { return Near(p, RedPx); }), 200 * 50);
  EXPECT_EQ(CountPixels(f, Rect(0, 50, 200, 150), [](Rgba8 p) { return Near(p, BgPx) || Near(p, GreenPx); }), 200 * 150);
  EXPECT_TRUE(Near(At(f, 195, 195), GreenPx));
}

TEST_P(SdlBackendTest, EachFrameStartsUnclipped) {
  Frame([&](RenderBackend& r) { r.SetClip(Rect(0, 0, 10, 10)); });
  PixelImage f = Frame([&](RenderBackend& r) {
    r.DrawSprite(nullptr, QuadOf(Screen), FullUv, Color::FromRgba8(255, 0, 0), nullptr);
  });
  EXPECT_TRUE(Near(At(f, 150, 150), RedPx));
}

TEST_P(SdlBackendTest, TintAlphaBlendsAndMaterialColourMultiplies) {
  Material blueOnly;
  blueOnly.SetColor("_Color", Color{0, 0, 1, 1});
  Sprite white;
  white.Kind = SpriteKind::Panel;
  PixelImage f = Frame([&](RenderBackend& r) {
    r.DrawSprite(&white, QuadOf({0, 0, 100, 100}), FullUv, Color{1, 0, 0, 0.5f}, nullptr);
    r.DrawSprite(nullptr, QuadOf({100, 0, 100, 100}), FullUv, Color{1, 1, 1, 1}, &blueOnly);
    r.DrawSprite(&white, QuadOf({0, 100, 100, 100}), FullUv, Color{1, 1, 1, 0}, nullptr);
  });
  EXPECT_TRUE(Near(At(f, 50, 50), Rgba8{133, 10, 15, 255}, 8));
  EXPECT_TRUE(Near(At(f, 150, 50), BluePx));
  EXPECT_TRUE(Near(At(f, 50, 150), BgPx));
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlBackendTest,
                         ::testing::Values(RendererChoice::Accelerated, RendererChoice::Software),
                         [](const auto& info) {
                           return info.param == RendererChoice::Software ? "Software" : "Accelerated";
                         });

// Caches, text and frames, with either renderer.
class SdlBackendCaches : public SdlBackendTest {};

TEST_P(SdlBackendCaches, SpriteArtIsBuiltOnceAndRebuiltWhenItChanges) {
  Sprite panel;
  panel.Kind = SpriteKind::Panel;
  panel.Fill = Color::FromRgba8(255, 0, 0);
  auto draw = [&](RenderBackend& r) { r.DrawSprite(&panel, QuadOf(Screen), FullUv, Color::White(), nullptr); };
  Frame(draw);
  Frame(draw);
  EXPECT_EQ(Backend().SpriteBuilds(), 1);
  panel.Revision++;
  Frame(draw);
  EXPECT_EQ(Backend().SpriteBuilds(), 2);
  // A change nobody announced still shows: the cache compares the art, not only the revision.
  panel.Fill = Color::FromRgba8(0, 0, 255);
  PixelImage f = Frame(draw);
  EXPECT_EQ(Backend().SpriteBuilds(), 3);
  EXPECT_TRUE(Near(At(f, 100, 100), BluePx));
}

TEST_P(SdlBackendCaches, ArtIsBuiltAtTheSizeItIsShownOnceThatSizeSettles) {
  Sprite panel;
  panel.Kind = SpriteKind::Panel;
  panel.Shape = SpriteShape::Rounded;
  panel.CornerRadius = 16;
  panel.Fill = Color::FromRgba8(255, 0, 0);
  auto drawAt = [&](float side) {
    return Frame([&](RenderBackend& r) {
      // Twice in a frame, as a board draws many cells of one sprite.
      r.DrawSprite(&panel, QuadOf({10, 10, side, side}), FullUv, Color::White(), nullptr);
      r.DrawSprite(&panel, QuadOf({100, 100, side, side}), FullUv, Color::White(), nullptr);
    });
  };
  // First shown at 58 pixels: built at that size straight away, and only once.
  PixelImage f = drawAt(58);
  drawAt(58);
  EXPECT_EQ(Backend().SpriteBuilds(), 1);
  EXPECT_TRUE(Near(At(f, 39, 39), RedPx));
  EXPECT_TRUE(Near(At(f, 11, 11), BgPx)) << "the rounded corner stays clear";
  // Growing frame by frame (a pop-in): drawn from the shared texture, built once, meanwhile.
  for (float side : {60.f, 62.f, 64.f, 66.f, 68.f}) drawAt(side);
  EXPECT_EQ(Backend().SpriteBuilds(), 2);
  // Two frames at 68: a texture of that size.
  f = drawAt(68);
  EXPECT_EQ(Backend().SpriteBuilds(), 3);
  drawAt(68);
  drawAt(58);  // still kept
  EXPECT_EQ(Backend().SpriteBuilds(), 3);
  EXPECT_TRUE(Near(At(f, 44, 44), RedPx));
  EXPECT_TRUE(Near(At(f, 11, 11), BgPx));
}

TEST_P(SdlBackendCaches, MissingImageShowsMagentaAndWarnsOnceWithItsPath) {
  LogCapture log;
  Sprite missing;
  missing.Name = "ghost";
  missing.Kind = SpriteKind::Png;
  missing.Path = "no/such/file.png";
  auto draw = [&](RenderBackend& r) { r.DrawSprite(&missing, QuadOf(Screen), FullUv, Color::White(), nullptr); };
  Frame(draw);
  missing.Revision++;  // rebuilt, still missing: no second line
  PixelImage f = Frame(draw);
  EXPECT_TRUE(Near(At(f, 100, 100), Rgba8{255, 0, 255, 255}));
  EXPECT_EQ(log.Count(LogLevel::Warning), 1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "no/such/file.png"));
}

TEST_P(SdlBackendCaches, TextMetricsAddAdvancesAndBadBytesMeasureAsReplacement) {
  TextStyle style{40, false, Color::White()};
  Vec2 a = Backend().MeasureText("A", style), b = Backend().MeasureText("b", style);
  Vec2 ab = Backend().MeasureText("Ab", style);
  EXPECT_GT(a.x, 10);
  EXPECT_FLOAT_EQ(ab.x, a.x + b.x);
  EXPECT_GT(ab.y, 40);
  float ascent = Backend().Ascent(style);
  EXPECT_GT(ascent, 20);
  EXPECT_LT(ascent, ab.y);
  EXPECT_FLOAT_EQ(Backend().MeasureText("\xFF", style).x, Backend().MeasureText("\xEF\xBF\xBD", style).x);
  EXPECT_GT(Backend().MeasureText("\xFF", style).x, 0);
  // Hangul syllables are nearly one em wide; the emoji a little wider than one.
  float hangul = Backend().MeasureText("\xED\x95\x9C\xEA\xB5\xAD", style).x;
  EXPECT_GT(hangul, 2 * 0.85f * 40);
  EXPECT_LT(hangul, 2 * 1.05f * 40);
  float emoji = Backend().MeasureText("\xF0\x9F\x8D\x8E", style).x;
  EXPECT_GT(emoji, 40);
  EXPECT_LT(emoji, 60);
  EXPECT_EQ(Backend().MeasureText("", style).x, 0);
  EXPECT_EQ(Backend().MeasureText("abc", TextStyle{0, false, Color::White()}), (Vec2{0, 0}));
}

TEST_P(SdlBackendCaches, TextTakesTheTintButEmojiKeepTheirColours) {
  auto draw = [&](Color tint) {
    return Frame([&](RenderBackend& r) {
      r.DrawText("HH", {10, 120}, TextStyle{50, true, tint});
      r.DrawText("\xF0\x9F\x8D\x8E", {10, 30}, TextStyle{50, false, tint});
    });
  };
  PixelImage green = draw(Color{0, 1, 0, 1});
  auto reddish = [](Rgba8 p) { return p.r > 150 && p.g < 100; };
  auto greenish = [](Rgba8 p) { return p.g > 150 && p.r < 60 && p.b < 60; };
  EXPECT_GT(CountPixels(green, Rect(0, 110, 200, 60), greenish), 300);
  EXPECT_EQ(CountPixels(green, Rect(0, 110, 200, 60), reddish), 0);
  EXPECT_GT(CountPixels(green, Rect(0, 10, 100, 80), reddish), 300);
  // A new colour reuses the same white glyphs; a new size does not.
  Backend().ResetGlyphStats();
  draw(Color{0, 0, 1, 1});
  EXPECT_EQ(Backend().GlyphStats().Misses, 0);
  Frame([&](RenderBackend& r) { r.DrawText("HH", {10, 120}, TextStyle{51, true, Color::White()}); });
  EXPECT_EQ(Backend().GlyphStats().Misses, 1);
  // Fully transparent text draws nothing.
  PixelImage clear = draw(Color{1, 1, 1, 0});
  EXPECT_EQ(CountPixels(clear, Screen, [](Rgba8 p) { return !Near(p, BgPx); }), 0);
}

TEST_P(SdlBackendCaches, FadeRangeIsClampedAndTheLoadTextureColoursIt) {
  assets.WriteGradient("mask.png", 64, 4);
  Sprite mask;
  mask.Kind = SpriteKind::Png;
  mask.Path = "mask.png";
  auto fade = [&](float range, const Sprite* load) {
    Material m;
    m.Shader = "UI/Fade";
    m.SetTexture("_MaskTex", &mask);
    if (load != nullptr) m.SetTexture("_LoadTex", load);
    m.SetFloat("_Range", range);
    return m;
  };
  const float nan = std::numeric_limits<float>::quiet_NaN();
  auto covered = [&](float range, const Sprite* load) {
    Material m = fade(range, load);
    PixelImage f = Frame([&](RenderBackend& r) { r.DrawSprite(nullptr, QuadOf(Screen), FullUv, Color::White(), &m); });
    return CountPixels(f, Screen, [](Rgba8 p) { return !Near(p, BgPx); }) / (200.f * 200.f);
  };
  EXPECT_FLOAT_EQ(covered(-1, nullptr), 1);
  EXPECT_FLOAT_EQ(covered(nan, nullptr), 0);
  EXPECT_FLOAT_EQ(covered(2, nullptr), 0);
  EXPECT_NEAR(covered(0.25f, nullptr), 0.75f, 0.03f);
  // Half covered and coloured by the load texture: where the mask is bright (right) its yellow
  // half shows; the dark left stays clear.
  Material half = fade(0.5f, &leftRight);
  PixelImage f = Frame([&](RenderBackend& r) { r.DrawSprite(nullptr, QuadOf(Screen), FullUv, Color::White(), &half); });
  EXPECT_TRUE(Near(At(f, 40, 100), BgPx));
  EXPECT_TRUE(Near(At(f, 160, 100), YellowPx));
  // A fade standing still composes once; moving within one 1/64 step composes nothing new.
  int before = Backend().FadeCompositions();
  covered(0.5f, &leftRight);
  covered(0.5f + 0.004f, &leftRight);
  EXPECT_EQ(Backend().FadeCompositions(), before);
}

TEST(FadeCoverage, RangeStepsCoverMaskValuesByTheMiddleOfTheirInterval) {
  struct Case {
    float Range;
    int Step;
    int FirstCovered;  // mask values from here up are covered
  } cases[] = {{0.f, 0, 0}, {0.5f, 32, 128}, {0.25f, 16, 64}, {1.f, 64, 256}, {1.f / 128, 1, 4}};
  for (const Case& c : cases) {
    EXPECT_EQ(FadeTextureCache::RangeStep(c.Range), c.Step) << c.Range;
    for (int v = 0; v < 256; ++v) {
      EXPECT_EQ(FadeTextureCache::Covers(static_cast<uint8_t>(v), c.Step), v >= c.FirstCovered) << c.Range << " " << v;
    }
  }
}

TEST_P(SdlBackendCaches, SavedPngHoldsTheLastFinishedFrame) {
  EXPECT_FALSE(Backend().SavePng((testing::OutputDir() / "never.png").string()));
  std::string path = (testing::OutputDir() / "sdl_capture_roundtrip.png").string();
  ASSERT_TRUE(capture->RenderToPng(path, [&](RenderBackend& r) {
    r.DrawSprite(nullptr, QuadOf({0, 0, 100, 100}), FullUv, Color::FromRgba8(255, 0, 0), nullptr);
  }, Bg));
  SDL_Surface* loaded = IMG_Load(path.c_str());
  ASSERT_NE(loaded, nullptr);
  PixelImage image = PixelImage::FromSurface(loaded);
  SDL_FreeSurface(loaded);
  ASSERT_EQ(image.Width(), 200);
  EXPECT_TRUE(Near(image.AtYUp(50, 50), RedPx));
  EXPECT_TRUE(Near(image.AtYUp(150, 150), BgPx));
  // Mid-frame there is no finished frame to read.
  Backend().BeginFrame(Bg);
  EXPECT_TRUE(Backend().ReadFrame().Empty());
  Backend().EndFrame();
  EXPECT_FALSE(Backend().ReadFrame().Empty());
}

TEST_P(SdlBackendCaches, FrameFollowsTheWindowSize) {
  SDL_SetWindowSize(capture->Window().Window(), 300, 120);
  EXPECT_EQ(Backend().ScreenSize(), (Vec2Int{300, 120}));
  PixelImage f = Frame([&](RenderBackend& r) {
    r.DrawSprite(nullptr, QuadOf({250, 0, 50, 50}), FullUv, Color::FromRgba8(255, 0, 0), nullptr);
  });
  ASSERT_EQ(f.Width(), 300);
  ASSERT_EQ(f.Height(), 120);
  EXPECT_TRUE(Near(At(f, 275, 25), RedPx));
  EXPECT_TRUE(Near(At(f, 275, 100), BgPx));
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlBackendCaches,
                         ::testing::Values(RendererChoice::Accelerated, RendererChoice::Software),
                         [](const auto& info) {
                           return info.param == RendererChoice::Software ? "Software" : "Accelerated";
                         });

}  // namespace
}  // namespace platform
