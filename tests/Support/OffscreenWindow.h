#pragma once
// An offscreen window of 540 x 960 pixels that is the current render backend while it lives, for
// tests that draw a frame as a player sees it and look at its pixels. Put it first among a
// fixture's bases, so texts are measured with the real fonts from the start.
#include "platform/render/RenderBackend.h"
#include "platform/sdl/OffscreenCapture.h"

namespace testsupport {

struct OffscreenWindow {
  OffscreenWindow() { platform::RenderBackend::SetCurrent(&capture.Backend()); }
  ~OffscreenWindow() { platform::RenderBackend::SetCurrent(nullptr); }
  platform::OffscreenCapture capture;
};

}  // namespace testsupport
