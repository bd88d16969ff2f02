// An animated sprite drawn through the SDL backend into memory over several frames: each frame
// is saved as a PNG a person can look at, and the sprite is found where its clip puts it.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <filesystem>
#include <memory>
#include <string>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/scene2d/WorldRenderer.h"
#include "platform/sdl/OffscreenCapture.h"

using namespace platform;

namespace {

std::filesystem::path OutputDir() {
  char* base = SDL_GetBasePath();
  std::filesystem::path dir = base != nullptr ? std::filesystem::path(base) : std::filesystem::current_path();
  SDL_free(base);
  return dir / "test-output";
}

// The centre of the red pixels, in screen pixels with y up; (-1, -1) when there are none.
Vec2 RedCentre(const PixelImage& frame) {
  double sx = 0, sy = 0;
  int n = 0;
  for (int y = 0; y < frame.Height(); ++y)
    for (int x = 0; x < frame.Width(); ++x) {
      Rgba8 c = frame.AtYUp(x, y);
      if (c.r > 180 && c.g < 80 && c.b < 80) {
        sx += x;
        sy += y;
        ++n;
      }
    }
  if (n == 0) return {-1, -1};
  return {static_cast<float>(sx / n), static_cast<float>(sy / n)};
}

TEST(AnimatedSpriteRenderTest, SpriteMovesAcrossTheFramesAsItsClipSays) {
  OffscreenCaptureOptions options;
  options.Size = {540, 960};
  options.Renderer = RendererChoice::Software;
  OffscreenCapture capture(options);
  ASSERT_TRUE(capture.IsOpen());

  Runtime runtime;
  Node* cameraNode = Node::Create("Camera");
  auto& camera = cameraNode->AddComponent<Camera>();
  camera.ScreenSizeOverride = {540, 960};  // 10 units tall: 96 pixels a unit

  Sprite square;
  square.Name = "square";
  square.Kind = SpriteKind::Solid;
  square.PixelSize = {50, 50};  // half a unit at 100 pixels per unit
  Node* unit = Node::Create("Unit");
  Node* body = unit->CreateChild("Body");
  auto& renderer = body->AddComponent<SpriteRenderer>();
  renderer.Sprite = &square;
  renderer.Color = Color::FromRgba8(230, 30, 30);

  // One second from two units left of the centre to two right, rising one unit on the way.
  auto clip = std::make_shared<AnimationClip>("Walk", 1.f);
  clip->AddPosition("Body", {{0, {-2, 0}}, {1, {2, 1}}});
  auto controller = std::make_shared<AnimatorController>("Walker");
  controller->AddState("Walk", clip);
  unit->AddComponent<Animator>().SetController(controller);

  std::filesystem::create_directories(OutputDir());
  const int frames[] = {1, 31, 61};  // the clip at 0, 0.5 and 1 s
  int stepped = 0;
  for (int frame : frames) {
    SCOPED_TRACE(frame);
    runtime.Step(frame - stepped);
    stepped = frame;
    PixelImage image = capture.Render([&](RenderBackend& r) { WorldRenderer::RenderFrame(r, camera); },
                                      Color::FromRgba8(20, 20, 30));
    ASSERT_FALSE(image.Empty());
    ASSERT_TRUE(image.SavePng((OutputDir() / ("animated_sprite_" + std::to_string(frame) + ".png")).string()));
    float t = static_cast<float>(frame - 1) / 60.f;
    Vec2 expected{270 + 96 * (-2 + 4 * t), 480 + 96 * t};
    Vec2 found = RedCentre(image);
    EXPECT_NEAR(found.x, expected.x, 2.f);
    EXPECT_NEAR(found.y, expected.y, 2.f);
  }
}

}  // namespace
