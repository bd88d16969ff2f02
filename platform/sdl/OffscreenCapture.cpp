/*
 * Draws one frame into a hidden window through a callback and hands back its pixels, or saves them
 * as PNG. Without an open window the callback isn't run and the image is empty, which RenderToPng
 * reports as false.
 */
#include "platform/sdl/OffscreenCapture.h"

namespace platform {

SdlWindowOptions OffscreenCapture::WindowOptions(const OffscreenCaptureOptions& options) {
  SdlWindowOptions w;
  w.Title = "Vorlen capture";
  w.Size = options.Size;
  w.Resizable = false;
  w.Hidden = true;
  w.Renderer = options.Renderer;
  w.Offscreen = PreferOffscreen::Yes;
  return w;
}

// The backend is built on the window, so _window must stay declared before _backend.
OffscreenCapture::OffscreenCapture(OffscreenCaptureOptions options)
    : _window(WindowOptions(options)), _backend(_window, options.Render) {}

PixelImage OffscreenCapture::Render(const DrawFn& draw, Color clear) {
  if (!IsOpen()) return {};
  _backend.BeginFrame(clear);
  if (draw) draw(_backend);
  _backend.EndFrame();
  return _backend.ReadFrame();
}

bool OffscreenCapture::RenderToPng(const std::string& path, const DrawFn& draw, Color clear) {
  PixelImage frame = Render(draw, clear);
  return !frame.Empty() && frame.SavePng(path);
}

}  // namespace platform
