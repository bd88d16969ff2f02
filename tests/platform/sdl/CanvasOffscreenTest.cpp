// A small canvas laid out by the UI and drawn by the SDL backend into memory: the image, the
// emoji sprite and the text land where the canvas geometry puts them.
#include <gtest/gtest.h>

#include "SdlTestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;
using platform::testing::CountPixels;
using platform::testing::OutputDir;

namespace {

// An element anchored at a point of its parent, in canvas units.
RectTransform& Place(Node& node, Vec2 anchor, Vec2 size) {
  auto& rect = RectTransform::Of(node);
  rect.SetAnchors(anchor, anchor);
  rect.SetPivot({0.5f, 0.5f});
  rect.SetAnchoredPosition({0, 0});
  rect.SetSizeDelta(size);
  return rect;
}

TEST(CanvasOffscreen, ImageEmojiAndTextAreDrawnWhereTheLayoutPutsThem) {
  Runtime runtime;
  OffscreenCapture capture({.Size = {540, 960}});
  ASSERT_TRUE(capture.IsOpen());
  RenderBackend::SetCurrent(&capture.Backend());

  Sprite apple;
  apple.Name = "apple";
  apple.Kind = SpriteKind::Emoji;
  apple.Shape = SpriteShape::Circle;
  apple.Fill = Color::FromRgba8(90, 90, 90);
  apple.Glyph = "\xF0\x9F\x8D\x8E";  // red apple

  Instantiate(nullptr, "Canvas", [&](Node& root) {
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();  // 1080 x 1920 reference on a 540 x 960 screen: scale 0.5
    RectTransform::Of(root);
    Node* red = root.CreateChild("Red");
    Place(*red, {0.25f, 0.75f}, {200, 200});
    red->AddComponent<Image>().SetColor(Color::FromRgba8(220, 40, 40));
    Node* emoji = root.CreateChild("Emoji");
    Place(*emoji, {0.75f, 0.75f}, {240, 240});
    emoji->AddComponent<Image>().SetSprite(&apple);
    Node* label = root.CreateChild("Label");
    Place(*label, {0.5f, 0.4f}, {800, 160});
    auto& text = label->AddComponent<Text>();
    text.SetText("Vorlen 한국어");
    text.FontSize = 72;
    text.Alignment = TextAnchor::MiddleCenter;
  });
  runtime.Step();  // layout: the overlay canvas fits the screen

  Color clear = Color::FromRgba8(20, 20, 30);
  auto image = capture.Render([](RenderBackend& backend) { UIRenderer::RenderFrame(backend); }, clear);
  image.SavePng((OutputDir() / "canvas_offscreen.png").string());

  // The red square: 100 x 100 px centred at (135, 720), y up.
  auto red = [](Rgba8 c) { return c.r > 200 && c.g < 70 && c.b < 70; };
  EXPECT_GT(CountPixels(image, Rect(110, 695, 50, 50), red), 2400);
  EXPECT_EQ(CountPixels(image, Rect(200, 695, 50, 50), red), 0);
  // The emoji: colourful pixels inside its 120 x 120 px box centred at (405, 720).
  EXPECT_GT(CountPixels(image, Rect(365, 680, 80, 80), platform::testing::Colourful), 800);
  // The text: light pixels in its box around (270, 384), none far below it.
  auto light = [](Rgba8 c) { return c.r > 160 && c.g > 160 && c.b > 160; };
  EXPECT_GT(CountPixels(image, Rect(100, 360, 340, 50), light), 200);
  EXPECT_EQ(CountPixels(image, Rect(100, 100, 340, 100), light), 0);
  RenderBackend::SetCurrent(nullptr);
}

}  // namespace
