// A small scene drawn straight through the SDL backend into memory, saved as a PNG a person can
// look at, and sampled where each part should be: a flat quad, a rounded panel with an outline,
// an emoji on a grey circle, a rotated quad, Latin and Korean text, and a strip of fades.
// It runs once with the accelerated renderer (GL in memory where the machine has it) and once
// with SDL's software renderer, which draw triangles differently.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/util/Math.h"

namespace platform {
namespace {

using testing::CountPixels;
using testing::FullUv;
using testing::Near;
using testing::QuadOf;

const Rgba8 Background{30, 30, 40, 255};
const Color BackgroundColor = Color::FromRgba8(30, 30, 40);
const Rgba8 Red{220, 40, 40, 255};

const Rect FlatRect{40, 760, 160, 160};
const Rect PanelRect{260, 760, 240, 160};
const Rect EmojiRect{40, 540, 160, 160};
const Vec2 DiamondCentre{380, 620};
const Vec2 LatinOrigin{40, 440};
const Vec2 KoreanOrigin{40, 340};
const float KoreanSize = 64;

struct Scene {
  Sprite Panel;
  Sprite Apple;
  Sprite Gradient;
  Material Fade[3];

  explicit Scene() {
    Panel.Name = "panel";
    Panel.Kind = SpriteKind::Panel;
    Panel.Shape = SpriteShape::Rounded;
    Panel.PixelSize = {120, 80};
    Panel.CornerRadius = 16;
    Panel.Fill = Color::FromRgba8(40, 120, 220);
    Panel.Outline = Color::White();
    Panel.OutlineWidth = 3;

    Apple.Name = "apple";
    Apple.Kind = SpriteKind::Emoji;
    Apple.Shape = SpriteShape::Circle;
    Apple.Fill = Color::FromRgba8(90, 90, 90);
    Apple.Glyph = "\xF0\x9F\x8D\x8E";  // U+1F34E red apple

    Gradient.Name = "gradient";
    Gradient.Kind = SpriteKind::Png;
    Gradient.Path = "gradient.png";
    Gradient.PixelSize = {256, 16};
    const float ranges[3] = {0.f, 0.5f, 1.f};
    for (int i = 0; i < 3; ++i) {
      Fade[i].Shader = "UI/Fade";
      Fade[i].SetTexture("_MaskTex", &Gradient);
      Fade[i].SetFloat("_Range", ranges[i]);
      Fade[i].SetColor("_Color", Color::FromRgba8(240, 200, 60));
    }
  }

  static Rect FadeRect(int i) { return {40, 40 + 90.f * i, 460, 70}; }

  void Draw(RenderBackend& r) const {
    r.DrawSprite(nullptr, QuadOf(FlatRect), FullUv, Color::FromRgba8(220, 40, 40), nullptr);
    r.DrawSprite(&Panel, QuadOf(PanelRect), FullUv, Color::White(), nullptr);
    r.DrawSprite(&Apple, QuadOf(EmojiRect), FullUv, Color::White(), nullptr);
    Affine2 turn = Affine2::TRS(DiamondCentre, 45, {1, 1});
    Quad diamond{turn.Apply({-50, -50}), turn.Apply({-50, 50}), turn.Apply({50, 50}), turn.Apply({50, -50})};
    r.DrawSprite(nullptr, diamond, FullUv, Color::FromRgba8(60, 200, 90), nullptr);
    r.DrawText("Hello, Vorlen!", LatinOrigin, TextStyle{40, false, Color::White()});
    r.DrawText("\xED\x95\x9C\xEA\xB5\xAD\xEC\x96\xB4", KoreanOrigin,
               TextStyle{KoreanSize, true, Color::FromRgba8(255, 220, 120)});  // 한국어
    for (int i = 0; i < 3; ++i) r.DrawSprite(nullptr, QuadOf(FadeRect(i)), FullUv, Color::White(), &Fade[i]);
  }
};

class SdlBackendScene : public ::testing::TestWithParam<RendererChoice> {
 protected:
  void SetUp() override {
    assets.WriteGradient("gradient.png", 256, 16);
    OffscreenCaptureOptions options;
    options.Renderer = GetParam();
    options.Render.AssetsRoot = assets.Root();
    capture = std::make_unique<OffscreenCapture>(options);
    ASSERT_TRUE(capture->IsOpen());
    ASSERT_FALSE(capture->Backend().Fonts().TextRegular.empty()) << "install fonts-noto-cjk";
    ASSERT_FALSE(capture->Backend().Fonts().Emoji.empty()) << "install fonts-noto-color-emoji";
  }
  PixelImage RenderScene() {
    return capture->Render([&](RenderBackend& r) { scene.Draw(r); }, BackgroundColor);
  }

  testing::TempAssets assets{"scene"};
  Scene scene;
  std::unique_ptr<OffscreenCapture> capture;
};

TEST_P(SdlBackendScene, DrawsEachPartWhereItBelongs) {
  PixelImage frame = RenderScene();
  ASSERT_EQ(frame.Width(), 540);
  ASSERT_EQ(frame.Height(), 960);
  std::string name = GetParam() == RendererChoice::Software ? "sdl_backend_software.png" : "sdl_backend.png";
  ASSERT_TRUE(capture->Backend().SavePng((testing::OutputDir() / name).string()));

  // The flat quad at its centre, y up: a y-down mistake would put it near the bottom.
  Vec2 c = FlatRect.center();
  EXPECT_TRUE(Near(frame.AtYUp(static_cast<int>(c.x), static_cast<int>(c.y)), Red));
  EXPECT_TRUE(Near(frame.AtYUp(static_cast<int>(c.x), 960 - 1 - static_cast<int>(c.y)), Background));
  // Background between the parts and in the corners.
  EXPECT_TRUE(Near(frame.AtYUp(230, 840), Background));
  EXPECT_TRUE(Near(frame.AtYUp(535, 955), Background));
  EXPECT_TRUE(Near(frame.AtYUp(2, 2), Background));

  // Panel: fill inside, white outline at the middle of its top edge, background beyond the
  // rounded corner.
  EXPECT_TRUE(Near(frame.AtYUp(380, 840), Rgba8{40, 120, 220, 255}));
  Rgba8 edge = frame.AtYUp(380, static_cast<int>(PanelRect.yMax()) - 2);
  EXPECT_GT(edge.r, 200);
  EXPECT_GT(edge.b, 200);
  EXPECT_TRUE(Near(frame.AtYUp(static_cast<int>(PanelRect.xMin()) + 1, static_cast<int>(PanelRect.yMax()) - 2), Background));

  // The emoji: many colourful pixels (the shape behind it is grey), and the circle's
  // bounding-box corner stays background.
  int colourful = CountPixels(frame, EmojiRect, testing::Colourful);
  EXPECT_GT(colourful, 2000);
  int redApple = CountPixels(frame, EmojiRect, [](Rgba8 p) { return p.r > 150 && p.g < 90 && p.b < 90; });
  EXPECT_GT(redApple, 1000);
  EXPECT_TRUE(Near(frame.AtYUp(static_cast<int>(EmojiRect.xMin()) + 2, static_cast<int>(EmojiRect.yMin()) + 2), Background));
  EXPECT_TRUE(Near(frame.AtYUp(static_cast<int>(EmojiRect.xMin()) + 3, static_cast<int>(EmojiRect.center().y)),
                   Rgba8{90, 90, 90, 255}, 12));

  // The rotated quad: its centre is filled, the corners of its unrotated square are not.
  EXPECT_TRUE(Near(frame.AtYUp(380, 620), Rgba8{60, 200, 90, 255}));
  EXPECT_TRUE(Near(frame.AtYUp(380 - 45, 620 - 45), Background));
  EXPECT_TRUE(Near(frame.AtYUp(380, 620 + 65), Rgba8{60, 200, 90, 255}));

  // Text sits on its baseline: ink above it within the ascent, none well below the descent.
  auto ink = [](Rgba8 p) { return !Near(p, Background, 20); };
  EXPECT_GT(CountPixels(frame, Rect(LatinOrigin.x, LatinOrigin.y, 280, 40), ink), 800);
  EXPECT_EQ(CountPixels(frame, Rect(LatinOrigin.x, LatinOrigin.y - 40, 280, 25), ink), 0);
  int korean = CountPixels(frame, Rect(KoreanOrigin.x, KoreanOrigin.y, 3 * KoreanSize, KoreanSize), [](Rgba8 p) {
    return p.r > 200 && p.g > 160 && p.b < 160;
  });
  EXPECT_GT(korean, 1500);
}

TEST_P(SdlBackendScene, KoreanGlyphsAreRealGlyphsNotBoxes) {
  // A font without Hangul draws the same blank box three times; real syllables differ.
  PixelImage frame = RenderScene();
  auto cell = [&](int i) {
    std::vector<bool> mask;
    for (int y = 0; y < static_cast<int>(KoreanSize); ++y) {
      for (int x = 0; x < static_cast<int>(KoreanSize); ++x) {
        Rgba8 p = frame.AtYUp(static_cast<int>(KoreanOrigin.x + i * KoreanSize) + x, static_cast<int>(KoreanOrigin.y - 10) + y);
        mask.push_back(p.r > 128);
      }
    }
    return mask;
  };
  auto a = cell(0), b = cell(1), c = cell(2);
  EXPECT_NE(a, b);
  EXPECT_NE(b, c);
  EXPECT_NE(a, c);
}

TEST_P(SdlBackendScene, FadeCoversAllHalfOrNoneOfAGradientMask) {
  PixelImage frame = RenderScene();
  const Rgba8 fadeColour{240, 200, 60, 255};
  auto covered = [&](Rgba8 p) { return Near(p, fadeColour, 24); };
  // Ranges 0, 0.5 and 1: a pixel is covered where the mask reaches the range.
  const float expected[3] = {1.f, 0.5f, 0.f};
  for (int i = 0; i < 3; ++i) {
    Rect r = Scene::FadeRect(i);
    float share = static_cast<float>(CountPixels(frame, r, covered)) / (r.width * r.height);
    EXPECT_NEAR(share, expected[i], 0.02f) << "fade " << i;
  }
  // At half range the right half (bright mask) is covered, the left half is not.
  Rect half = Scene::FadeRect(1);
  EXPECT_TRUE(covered(frame.AtYUp(static_cast<int>(half.xMax() - 20), static_cast<int>(half.center().y))));
  EXPECT_TRUE(Near(frame.AtYUp(static_cast<int>(half.xMin() + 20), static_cast<int>(half.center().y)), Background));
}

TEST_P(SdlBackendScene, SecondIdenticalFrameRasterisesNothing) {
  RenderScene();
  SdlRenderBackend& backend = capture->Backend();
  int builds = backend.SpriteBuilds();
  int fades = backend.FadeCompositions();
  backend.ResetGlyphStats();
  PixelImage first = capture->Render([&](RenderBackend& r) { scene.Draw(r); }, BackgroundColor);
  GlyphCacheStats stats = backend.GlyphStats();
  EXPECT_EQ(stats.Misses, 0);
  EXPECT_GT(stats.Hits, 0);
  EXPECT_EQ(backend.SpriteBuilds(), builds);
  EXPECT_EQ(backend.FadeCompositions(), fades);
}

INSTANTIATE_TEST_SUITE_P(Renderers, SdlBackendScene,
                         ::testing::Values(RendererChoice::Accelerated, RendererChoice::Software),
                         [](const auto& info) {
                           return info.param == RendererChoice::Software ? "Software" : "Accelerated";
                         });

}  // namespace
}  // namespace platform
