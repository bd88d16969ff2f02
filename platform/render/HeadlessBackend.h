#pragma once
// A backend that draws nothing: for tests and headless runs. Text measures a fixed advance per
// character (half the size for ASCII, the full size for wide characters), so layouts repeat.
#include "platform/render/RenderBackend.h"

namespace platform {

class HeadlessBackend final : public RenderBackend {
 public:
  explicit HeadlessBackend(Vec2Int screen = {1080, 1920}) : _screen(screen) {}
  void SetScreenSize(Vec2Int size) { _screen = size; }

  Vec2Int ScreenSize() const override { return _screen; }
  void BeginFrame(Color) override { ++FramesBegun; }
  void EndFrame() override {}
  void SetClip(std::optional<Rect>) override {}
  void DrawSprite(const Sprite*, const Quad&, Rect, Color, const Material*) override { ++SpritesDrawn; }
  void DrawText(std::string_view, Vec2, const TextStyle&) override { ++TextsDrawn; }
  Vec2 MeasureText(std::string_view utf8, const TextStyle& style) override;
  float Ascent(const TextStyle& style) override { return style.Size * 0.8f; }

  int FramesBegun = 0;
  int SpritesDrawn = 0;
  int TextsDrawn = 0;

 private:
  Vec2Int _screen;
};

}  // namespace platform
