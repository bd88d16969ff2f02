// The settings popup drawn offscreen as a player sees it over the game: the screen dimmed, the
// panel in the middle with the saved language in the drop-down and the sound tick lit.
#include <cstdlib>
#include <string>

#include "Core/Popups/PopupsFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

namespace {

using namespace platform;
using popuptest::PopupType;

int Count(const PixelImage& image, int x, int y, int width, int height, bool (*test)(Rgba8)) {
  int count = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (test(image.AtYUp(i, j))) ++count;
  return count;
}

// The sky-blue clear colour (120, 160, 200) under 60 % black: (48, 64, 80).
bool Dimmed(Rgba8 c) { return c.r < 60 && c.g < 76 && c.b < 92 && c.b > 60; }
bool Sky(Rgba8 c) { return c.b > 180 && c.r > 100; }
bool Panel(Rgba8 c) { return c.r > 36 && c.r < 52 && c.g > 44 && c.g < 60 && c.b > 70 && c.b < 86; }
bool Tick(Rgba8 c) { return c.g > 160 && c.r < 110 && c.b < 120; }
bool Light(Rgba8 c) { return c.r > 215 && c.g > 210 && c.b > 195; }

using testsupport::OffscreenWindow;

class PopupSettingsOnScreen : public OffscreenWindow, public popuptest::PopupsTest {};

TEST_F(PopupSettingsOnScreen, DimsTheGameAndShowsThePanelWithTheSavedChoices) {
  ASSERT_TRUE(capture.IsOpen());
  language->SetValue("kor");
  Build();
  Open(PopupType::Setting);
  runtime.Step();
  ASSERT_EQ(ShownLanguage(), popuptest::Korean);
  ASSERT_TRUE(SoundToggle().IsOn());

  PixelImage frame = capture.Render([](RenderBackend& backend) { UIRenderer::RenderFrame(backend); },
                                    Color::FromRgba8(120, 160, 200));
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_SETTINGS_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("settings.png").string());

  // At 540 x 960 the canvas is drawn at half size: the 880 x 1000 panel spans x 50..490,
  // y 230..730. Above and below it the game is dimmed; nothing shows through undimmed.
  EXPECT_EQ(Count(frame, 0, 0, 540, 200, Sky) + Count(frame, 0, 760, 540, 200, Sky), 0);
  EXPECT_GT(Count(frame, 0, 760, 540, 200, Dimmed), 540 * 200 * 9 / 10);
  EXPECT_GT(Count(frame, 0, 0, 540, 200, Dimmed), 540 * 200 * 9 / 10);
  EXPECT_GT(Count(frame, 60, 240, 420, 480, Panel), 420 * 480 / 2);
  // The sound row (at 44 % of the panel's height, y about 450) has its toggle box on the right
  // with the green tick in it; the notification toggle (y about 350) is off: no tick.
  EXPECT_GT(Count(frame, 370, 430, 60, 40, Tick), 300);
  EXPECT_EQ(Count(frame, 370, 330, 60, 40, Tick), 0);
  EXPECT_GT(Count(frame, 370, 330, 60, 40, Light), 300);
  // The drop-down (y about 560) is a light box on the right half of the language row.
  EXPECT_GT(Count(frame, 330, 545, 120, 30, Light), 1000);
}

}  // namespace
