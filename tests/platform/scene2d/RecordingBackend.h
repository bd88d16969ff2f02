/*
 * DrawSprite appends one DrawCall per call, so an index into Calls is a place in the draw order,
 * and the list grows across frames because BeginFrame leaves it alone; the other overrides do
 * nothing or return fixed values.
 */
#pragma once
// A render backend that keeps every sprite draw, so tests can read what reached the screen.
#include <vector>

#include "platform/render/RenderBackend.h"

namespace scene2dtest {

// Sprite and Material are borrowed pointers, so what they point to must outlive any read through
// them.
struct DrawCall {
  const platform::Sprite* Sprite;
  platform::Quad Quad;
  platform::Color Tint;
  const platform::Material* Material;
};

class RecordingBackend final : public platform::RenderBackend {
 public:
  platform::Vec2Int ScreenSize() const override { return {1080, 1920}; }
  void BeginFrame(platform::Color) override {}
  void EndFrame() override {}
  void SetClip(std::optional<platform::Rect>) override {}
  void DrawSprite(const platform::Sprite* sprite, const platform::Quad& quad, platform::Rect, platform::Color tint,
                  const platform::Material* material) override {
    Calls.push_back({sprite, quad, tint, material});
  }
  void DrawText(std::string_view, platform::Vec2, const platform::TextStyle&) override {}
  platform::Vec2 MeasureText(std::string_view, const platform::TextStyle&) override { return {}; }
  float Ascent(const platform::TextStyle&) override { return 0; }

  std::vector<DrawCall> Calls;
};

}  // namespace scene2dtest
