// The fast way of drawing quads (upright rectangles copied as rectangles) against the general one
// (every quad as two triangles): a busy screen drawn both ways gives the same picture, where the
// two differ only on the edges of shapes and of the art.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "SdlTestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;
using platform::testing::OutputDir;

namespace {

RectTransform& Place(Node& node, Vec2 position, Vec2 size) {
  auto& rect = RectTransform::Of(node);
  rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
  rect.SetAnchoredPosition(position);
  rect.SetSizeDelta(size);
  return rect;
}

// What a backpack screen is made of: a grid of rounded cells, emoji items (one turned, as a
// dragged item is), a sliced panel behind them, a row of small sliced cards cut from a large
// fixed-size texture (as the game's panels are), a bar filled part way, a flat tint, a half-
// transparent overlay and texts, on a canvas scaled to half size, so edges fall between pixels.
struct BusyScreen {
  Sprite Cell, Panel, Bar, Card;
  Sprite Items[4];

  BusyScreen() {
    Cell.Name = "cell";
    Cell.Kind = SpriteKind::Panel;
    Cell.Shape = SpriteShape::Rounded;
    Cell.CornerRadius = 12;
    Cell.Fill = Color::FromRgba8(70, 60, 50);
    Cell.Outline = Color::FromRgba8(200, 190, 170);
    Cell.OutlineWidth = 3;
    Panel = Cell;
    Panel.Name = "panel";
    Panel.Fill = Color::FromRgba8(40, 44, 60);
    Panel.BorderLeft = Panel.BorderRight = Panel.BorderTop = Panel.BorderBottom = 16;
    Card.Name = "card";
    Card.Kind = SpriteKind::Panel;
    Card.Shape = SpriteShape::Rounded;
    Card.PixelSize = {128, 128};
    Card.CornerRadius = 28;
    Card.Fill = Color::FromRgba8(90, 80, 120);
    Card.Outline = Color::FromRgba8(230, 220, 250);
    Card.OutlineWidth = 6;
    Card.BorderLeft = Card.BorderRight = Card.BorderTop = Card.BorderBottom = 32;
    Bar.Name = "bar";
    Bar.Kind = SpriteKind::Panel;
    Bar.Shape = SpriteShape::Square;
    Bar.PixelSize = {64, 16};
    Bar.Fill = Color::FromRgba8(210, 60, 60);
    const char* glyphs[4] = {"\xF0\x9F\x97\xA1", "\xF0\x9F\x9B\xA1", "\xF0\x9F\x8D\x8E", "\xF0\x9F\x92\x8E"};
    for (int i = 0; i < 4; ++i) {
      Items[i].Name = "item" + std::to_string(i);
      Items[i].Kind = SpriteKind::Emoji;
      Items[i].Shape = SpriteShape::Rounded;
      Items[i].CornerRadius = 10;
      Items[i].Fill = Color::FromRgba8(static_cast<uint8_t>(60 + 40 * i), 90, 140);
      Items[i].Glyph = glyphs[i];
    }
  }

  void Build(Node& root) {
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();  // 1080 x 1920 on 540 x 960: everything at half size
    RectTransform::Of(root);
    Node* panel = root.CreateChild("Panel");
    Place(*panel, {0, 20}, {1001, 761});
    auto& panelImage = panel->AddComponent<Image>();
    panelImage.SetSprite(&Panel);
    panelImage.Type = ImageType::Sliced;
    Node* grid = root.CreateChild("Grid");
    Place(*grid, {3, 17}, {963, 723});
    auto& layout = grid->AddComponent<GridLayoutGroup>();
    layout.CellSize = {115, 115};
    layout.Spacing = {5, 5};
    layout.ConstraintMode = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.ConstraintCount = 8;
    for (int i = 0; i < 48; ++i) {
      auto& image = grid->CreateChild("Cell")->AddComponent<Image>();
      image.SetSprite(&Cell);
      if (i % 7 == 3) image.SetColor(Color::FromRgba8(60, 200, 250));  // a tinted cell
    }
    for (int i = 0; i < 8; ++i) {
      Node* item = root.CreateChild("Item");
      Place(*item, {-419.f + 241.f * (i % 4), -241.f + 241.f * (i / 4)}, {111, 111});
      item->AddComponent<Image>().SetSprite(&Items[i % 4]);
      if (i == 5) item->SetLocalRotation(90);
    }
    for (int i = 0; i < 6; ++i) {
      Node* card = root.CreateChild("Card");
      Place(*card, {-420.f + 168.f * i, 860}, {121.f + 7.f * i, 73});
      auto& image = card->AddComponent<Image>();
      image.SetSprite(&Card);
      image.Type = ImageType::Sliced;
      image.PixelsPerUnitMultiplier = 2.f + i;  // borders from 16 down to 4.6 units
    }
    Node* bar = root.CreateChild("Bar");
    Place(*bar, {0, -560}, {600, 41});
    auto& barImage = bar->AddComponent<Image>();
    barImage.SetSprite(&Bar);
    barImage.Type = ImageType::Filled;
    barImage.FillAmount = 0.625f;
    Node* tint = root.CreateChild("Tint");
    Place(*tint, {0, 640}, {1080, 91});
    tint->AddComponent<Image>().SetColor(Color::FromRgba8(30, 120, 200));
    Node* overlay = root.CreateChild("Overlay");
    Place(*overlay, {100, 100}, {301, 301});
    overlay->AddComponent<Image>().SetColor(Color::FromRgba8(255, 255, 255, 90));
    for (int i = 0; i < 6; ++i) {
      Node* label = root.CreateChild("Text");
      Place(*label, {-300.f + 300.f * (i % 3), 760.f - 70.f * (i / 3)}, {280, 60});
      auto& text = label->AddComponent<Text>();
      text.SetText(i % 2 ? "+" + std::to_string(i * 7) : "공격 " + std::to_string(i));
      text.FontSize = 40;
    }
  }
};

PixelImage DrawBusyScreen(RendererChoice renderer, QuadPath quads) {
  Runtime runtime;
  OffscreenCaptureOptions options;
  options.Renderer = renderer;
  options.Render.Quads = quads;
  OffscreenCapture capture(options);
  if (!capture.IsOpen()) return {};
  RenderBackend::SetCurrent(&capture.Backend());
  BusyScreen screen;
  Instantiate(nullptr, "Canvas", [&](Node& root) { screen.Build(root); });
  runtime.Step();
  auto draw = [](RenderBackend& backend) { UIRenderer::RenderFrame(backend); };
  capture.Render(draw, Color::FromRgba8(20, 20, 30));  // art shown at a new size settles
  PixelImage frame = capture.Render(draw, Color::FromRgba8(20, 20, 30));
  RenderBackend::SetCurrent(nullptr);
  return frame;
}

int Difference(Rgba8 a, Rgba8 b) {
  return std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
}

// How closely the reference shows a colour at (x, y) or at one of its eight neighbours.
int NearestWithinOnePixel(const PixelImage& reference, int x, int y, Rgba8 colour) {
  int best = 255;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= reference.Width() || ny >= reference.Height()) continue;
      best = std::min(best, Difference(colour, reference.At(nx, ny)));
    }
  }
  return best;
}

// Whether (x, y) lies on an edge of the picture: within a pixel of it the colour changes clearly.
bool OnEdge(const PixelImage& image, int x, int y) {
  int lo[3] = {255, 255, 255}, hi[3] = {0, 0, 0};
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      int nx = x + dx, ny = y + dy;
      if (nx < 0 || ny < 0 || nx >= image.Width() || ny >= image.Height()) continue;
      Rgba8 c = image.At(nx, ny);
      const int channels[3] = {c.r, c.g, c.b};
      for (int i = 0; i < 3; ++i) {
        lo[i] = std::min(lo[i], channels[i]);
        hi[i] = std::max(hi[i], channels[i]);
      }
    }
  }
  return std::max({hi[0] - lo[0], hi[1] - lo[1], hi[2] - lo[2]}) > 32;
}

class QuadPathTest : public ::testing::TestWithParam<RendererChoice> {};

TEST_P(QuadPathTest, FastAndGeneralPathsDrawTheSamePicture) {
  const bool software = GetParam() == RendererChoice::Software;
  PixelImage general = DrawBusyScreen(GetParam(), QuadPath::TrianglesOnly);
  PixelImage fast = DrawBusyScreen(GetParam(), QuadPath::Fast);
  ASSERT_FALSE(general.Empty());
  ASSERT_EQ(fast.Width(), general.Width());
  ASSERT_EQ(fast.Height(), general.Height());
  std::string suffix = software ? "software" : "accelerated";
  general.SavePng((OutputDir() / ("quad_path_general_" + suffix + ".png")).string());
  fast.SavePng((OutputDir() / ("quad_path_fast_" + suffix + ".png")).string());

  // Colours may differ by the rounding of a blend. Beyond that a pixel may differ on an edge,
  // and the art inside a shape may sit a pixel apart: SDL's software triangles spread a
  // texture one texel short, dropping a column or a row that the copy shows.
  constexpr int Tolerance = 12;
  int differing = 0, unexplained = 0;
  for (int y = 0; y < general.Height(); ++y) {
    for (int x = 0; x < general.Width(); ++x) {
      if (Difference(general.At(x, y), fast.At(x, y)) <= Tolerance) continue;
      ++differing;
      bool shifted = NearestWithinOnePixel(general, x, y, fast.At(x, y)) <= Tolerance;
      if (!shifted && !OnEdge(general, x, y) && !OnEdge(fast, x, y) && ++unexplained <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs away from any edge";
      }
    }
  }
  EXPECT_EQ(unexplained, 0) << "of " << differing << " pixels that differ";
}

// Flat rectangles at every fraction of a pixel, opaque and see-through: the copies cover exactly
// the pixels the triangles cover, blended alike.
TEST_P(QuadPathTest, FlatRectanglesCoverTheSamePixels) {
  auto draw = [](QuadPath quads) {
    OffscreenCaptureOptions options;
    options.Size = {200, 200};
    options.Renderer = GetParam();
    options.Render.Quads = quads;
    OffscreenCapture capture(options);
    return capture.Render([](RenderBackend& backend) {
      for (int i = 0; i < 64; ++i) {
        float x = 3 + static_cast<float>(i % 8) * 24.13f + static_cast<float>(i) * 0.0625f;
        float y = 3 + static_cast<float>(i / 8) * 24.37f + static_cast<float>(i % 5) * 0.2f;
        Rect r(x, y, 10.5f + static_cast<float>(i % 7) * 1.3f, 9.25f + static_cast<float>(i % 3) * 2.6f);
        Color c = Color::FromRgba8(static_cast<uint8_t>(40 + 3 * i), 200, static_cast<uint8_t>(255 - 3 * i),
                                   i % 2 == 0 ? 255 : 140);
        backend.DrawSprite(nullptr, platform::testing::QuadOf(r), platform::testing::FullUv, c, nullptr);
      }
    });
  };
  PixelImage general = draw(QuadPath::TrianglesOnly), fast = draw(QuadPath::Fast);
  ASSERT_FALSE(general.Empty());
  int differing = 0;
  for (int y = 0; y < general.Height(); ++y) {
    for (int x = 0; x < general.Width(); ++x) {
      if (Difference(general.At(x, y), fast.At(x, y)) > 2 && ++differing <= 5) {
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") differs";
      }
    }
  }
  EXPECT_EQ(differing, 0);
}

INSTANTIATE_TEST_SUITE_P(Renderers, QuadPathTest, ::testing::Values(RendererChoice::Software, RendererChoice::Accelerated),
                         [](const ::testing::TestParamInfo<RendererChoice>& info) {
                           return info.param == RendererChoice::Software ? "Software" : "Accelerated";
                         });

}  // namespace
