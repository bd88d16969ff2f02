// The talk box drawn offscreen mid-typing: the backdrop darkens the screen, the box stands at the
// bottom, and the typed part of the line is drawn in it, a coloured word in its colour.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>

#include "Tutorial/TalkBoxFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

using namespace platform;

namespace {

int Count(const PixelImage& image, int x, int y, int width, int height, bool (*test)(Rgba8)) {
  int count = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (test(image.AtYUp(i, j))) ++count;
  return count;
}

// The sky-blue clear colour (120, 160, 200) under 60 % black: (48, 64, 80).
bool Dark(Rgba8 c) { return c.r < 60 && c.g < 76 && c.b < 92; }
bool Paper(Rgba8 c) { return c.r > 235 && c.g > 230 && c.b > 215; }
bool Ink(Rgba8 c) { return c.r < 110 && c.g < 110 && c.b < 130; }
bool Red(Rgba8 c) { return c.r > 170 && c.g < 90 && c.b < 90; }

using testsupport::OffscreenWindow;

class TalkBoxOnScreen : public OffscreenWindow, public talktest::TalkBoxTest {};

TEST_F(TalkBoxOnScreen, ShowsTheTypedPartOfTheLineInTheBoxOverTheBackdrop) {
  ASSERT_TRUE(capture.IsOpen());
  box->AddOtherTalk("Drag the <color=red>sword</color> into your backpack to equip it.");
  // The start wait, then "Drag the " and "sw" typed: the tag arrived with the 's'.
  runtime.Step(1 + talktest::StartFrames + 10 * talktest::TypingFrames);
  ASSERT_EQ(text->GetText(), "Drag the <color=red>sw");

  PixelImage frame = capture.Render([](RenderBackend& backend) { UIRenderer::RenderFrame(backend); },
                                    Color::FromRgba8(120, 160, 200));
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_TALKBOX_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("talkbox.png").string());

  // At 540 x 960 the canvas is drawn at half size: the box spans x 30..510, y 60..240. Above it
  // the backdrop darkens the sky-blue clear colour.
  EXPECT_EQ(Count(frame, 0, 400, 540, 400, [](Rgba8 c) { return c.b > 150; }), 0);
  EXPECT_GT(Count(frame, 0, 400, 540, 400, Dark), 540 * 400 * 9 / 10);
  // The box is light paper with dark letters in its upper part and the red "sw" after them.
  EXPECT_GT(Count(frame, 40, 70, 460, 160, Paper), 460 * 160 / 2);
  EXPECT_GT(Count(frame, 55, 170, 440, 50, Ink), 150);
  EXPECT_GT(Count(frame, 55, 170, 440, 50, Red), 40);
}

}  // namespace
