#pragma once
// What the UI and the 2D world draw through. Coordinates are screen pixels, y up, origin at the
// bottom-left corner, as the canvas and the camera compute them; quads come as four corners in
// the order bottom-left, top-left, top-right, bottom-right.
//
// The headless backend draws nothing and measures text with fixed advances, so layout is
// deterministic in tests; the SDL backend draws for real (or into memory with
// SDL_VIDEODRIVER=offscreen) and can save a frame as PNG.
#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "platform/render/Material.h"
#include "platform/render/Sprite.h"
#include "platform/util/Math.h"

namespace platform {

using Quad = std::array<Vec2, 4>;

struct TextStyle {
  float Size = 36;  // pixels
  bool Bold = false;
  Color Tint = Color::White();
};

class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  virtual Vec2Int ScreenSize() const = 0;
  virtual void BeginFrame(Color clear) = 0;
  virtual void EndFrame() = 0;

  // Axis-aligned scissor in screen pixels; nullopt draws everywhere.
  virtual void SetClip(std::optional<Rect> clip) = 0;
  // A sprite (or a flat tint when sprite is null) stretched over the quad, uv in [0, 1].
  virtual void DrawSprite(const Sprite* sprite, const Quad& quad, Rect uv, Color tint,
                          const Material* material) = 0;
  // A run of text with its baseline's left end at origin (y up).
  virtual void DrawText(std::string_view utf8, Vec2 origin, const TextStyle& style) = 0;
  // Width of the run and the line height, in pixels.
  virtual Vec2 MeasureText(std::string_view utf8, const TextStyle& style) = 0;
  // Distance from a line's top to its baseline, in pixels.
  virtual float Ascent(const TextStyle& style) = 0;

  // Saves the last finished frame; false when the backend draws nothing.
  virtual bool SavePng(const std::string& path) { return false; }

  // The backend the game draws through; a headless one until a window opens.
  static RenderBackend& Current();
  static void SetCurrent(RenderBackend* backend);
};

}  // namespace platform
