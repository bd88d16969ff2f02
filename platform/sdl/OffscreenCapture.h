#pragma once
// Draws single frames into memory for tests and tools: a hidden window with its own backend,
// in SDL's offscreen video driver when nothing else runs video yet. Render() draws one frame
// with a callback and returns its pixels; RenderToPng() also saves them.
//
//   OffscreenCapture capture({540, 960});
//   capture.RenderToPng("out/menu.png", [&](RenderBackend& r) { canvas.Draw(r); });
#include <functional>
#include <string>

#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SdlRenderBackend.h"
#include "platform/sdl/SdlWindow.h"

namespace platform {

struct OffscreenCaptureOptions {
  Vec2Int Size{540, 960};  // pixels
  RendererChoice Renderer = RendererChoice::Accelerated;
  SdlRenderOptions Render{};
};

class OffscreenCapture {
 public:
  using DrawFn = std::function<void(RenderBackend&)>;

  explicit OffscreenCapture(OffscreenCaptureOptions options = {});

  bool IsOpen() const { return _window.IsOpen(); }
  SdlWindow& Window() { return _window; }
  SdlRenderBackend& Backend() { return _backend; }

  // One frame: clear, draw, present; the frame's pixels (empty if no window could be made).
  PixelImage Render(const DrawFn& draw, Color clear = Color::Black());
  // The same, saved as PNG; false when drawing or saving failed.
  bool RenderToPng(const std::string& path, const DrawFn& draw, Color clear = Color::Black());

 private:
  static SdlWindowOptions WindowOptions(const OffscreenCaptureOptions& options);

  SdlWindow _window;
  SdlRenderBackend _backend;
};

}  // namespace platform
