// The loading screen: its progress over the scene change's timeline, and what a player sees,
// drawn offscreen by the SDL backend and sampled where the layout puts the title and the bar.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <functional>

#include "Engine/Util/LoadingScreen.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;
using Tesk::Engine::LoadingScreen;

namespace {

std::filesystem::path OutputDir() {
  char* base = SDL_GetBasePath();
  std::filesystem::path dir = base != nullptr ? std::filesystem::path(base) : std::filesystem::current_path();
  SDL_free(base);
  return dir / "test-output";
}

// Pixels of a screen rectangle (pixels, y up) for which the test holds.
int Count(const PixelImage& image, int x, int y, int width, int height, const std::function<bool(Rgba8)>& test) {
  int count = 0;
  for (int j = y; j < y + height; ++j)
    for (int i = x; i < x + width; ++i)
      if (test(image.AtYUp(i, j))) ++count;
  return count;
}

bool Gold(Rgba8 c) { return c.r > 225 && c.g > 160 && c.g < 220 && c.b < 120; }
bool Light(Rgba8 c) { return c.r > 200 && c.g > 190 && c.b > 170; }

LoadingScreen& BuildOnCanvas() {
  LoadingScreen* view = nullptr;
  Instantiate(nullptr, "Canvas", [&](Node& canvas) {
    canvas.AddComponent<Canvas>();
    canvas.AddComponent<CanvasScaler>();
    RectTransform::Of(canvas);
    view = &LoadingScreen::Build(canvas, {.Title = "Vorlen", .Caption = "Loading..."});
  });
  return *view;
}

TEST(LoadingScreen, ProgressFollowsTheChangeAndNeverShowsDoneBeforeTheSceneGoes) {
  EXPECT_FLOAT_EQ(LoadingScreen::ProgressAt(0), 0);
  EXPECT_FLOAT_EQ(LoadingScreen::ProgressAt(-1), 0);
  EXPECT_NEAR(LoadingScreen::ProgressAt(1), 0.675f, 1e-5f);
  EXPECT_NEAR(LoadingScreen::ProgressAt(2), LoadingScreen::FirstStop, 1e-5f);
  float last = 0;
  for (float t = 0.05f; t < 60; t += 0.05f) {
    const float p = LoadingScreen::ProgressAt(t);
    EXPECT_GE(p, last) << t;
    EXPECT_LE(p, LoadingScreen::LastStop) << t;
    last = p;
  }
  EXPECT_GT(last, 0.98f);
}

TEST(LoadingScreen, TheBarMovesOnRealTimeUnderAPauseHold) {
  Runtime runtime;
  LoadingScreen& view = BuildOnCanvas();
  PauseHold hold;
  runtime.StepSeconds(1);
  EXPECT_NEAR(view.Progress(), 0.675f, 0.02f);
  EXPECT_NEAR(view._fill->AnchorMax().x, view.Progress(), 1e-6f);
  EXPECT_EQ(view._percentText->GetText(), std::to_string(static_cast<int>(view.Progress() * 100)) + "%");
}

TEST(LoadingScreen, DrawsTheTitleTheIconAndABarFilledToItsProgress) {
  Runtime runtime;
  OffscreenCaptureOptions options;
  options.Size = {540, 960};
  OffscreenCapture capture(options);
  ASSERT_TRUE(capture.IsOpen());
  RenderBackend::SetCurrent(&capture.Backend());
  LoadingScreen& view = BuildOnCanvas();
  runtime.StepSeconds(1);
  const float progress = view.Progress();

  PixelImage frame = capture.Render([](RenderBackend& backend) { UIRenderer::RenderFrame(backend); });
  ASSERT_FALSE(frame.Empty());
  frame.SavePng((OutputDir() / "loading_screen.png").string());

  // At 540 x 960 the canvas is drawn at half its 1080 x 1920 size. The bar: 380 x 20 px centred
  // at (270, 240); its fill runs from x = 80 to 80 + 380 x progress, with rounded ends.
  const int fillEnd = 80 + static_cast<int>(380 * progress);
  EXPECT_GT(Count(frame, 95, 236, fillEnd - 110, 8, Gold), (fillEnd - 110) * 8 * 9 / 10);
  EXPECT_EQ(Count(frame, fillEnd + 10, 236, 460 - fillEnd - 25, 8, Gold), 0);
  // The title, light glyphs around (270, 480), and the icon's colourful emoji around (270, 614).
  EXPECT_GT(Count(frame, 140, 455, 260, 50, Light), 800);
  auto colourful = [](Rgba8 c) { return std::max({c.r, c.g, c.b}) - std::min({c.r, c.g, c.b}) > 60; };
  EXPECT_GT(Count(frame, 215, 560, 110, 110, colourful), 1000);
  // The background covers the whole screen: no pixel of the clear colour (black) is left.
  EXPECT_EQ(Count(frame, 0, 0, 540, 960, [](Rgba8 c) { return c.r < 10 && c.g < 10 && c.b < 10; }), 0);
  RenderBackend::SetCurrent(nullptr);
}

}  // namespace
