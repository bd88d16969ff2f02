/*
 * Text layout without a font: widths come from character sizes alone, and the current backend
 * falls back to a shared headless one.
 */
#include "platform/render/HeadlessBackend.h"

namespace platform {

Vec2 HeadlessBackend::MeasureText(std::string_view utf8, const TextStyle& style) {
  float width = 0;
  for (size_t i = 0; i < utf8.size();) {
    unsigned char c = static_cast<unsigned char>(utf8[i]);
    // The lead byte gives the sequence length. With Size 36, "aé" measures 18 + 36 = 54 wide.
    int len = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : 4;
    width += len == 1 ? style.Size * 0.5f : style.Size;
    i += static_cast<size_t>(len);
  }
  return {width, style.Size * 1.2f};
}

namespace {
RenderBackend* g_backend = nullptr;
}

RenderBackend& RenderBackend::Current() {
  static HeadlessBackend headless;
  return g_backend != nullptr ? *g_backend : headless;
}

void RenderBackend::SetCurrent(RenderBackend* backend) { g_backend = backend; }

}  // namespace platform
