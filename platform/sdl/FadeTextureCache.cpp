/*
 * Composes fade images pixel by pixel and keeps them as textures keyed by mask serial, load serial
 * and range step. RangeStep gives the step that Compose takes, and Covers decides each pixel. The
 * cache owns its textures, so a returned pointer is valid only until its entry is evicted or
 * cleared, and the renderer must outlive the cache.
 */
#include "platform/sdl/FadeTextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

namespace platform {

FadeTextureCache::~FadeTextureCache() { Clear(); }

void FadeTextureCache::Clear() {
  for (Entry& e : _entries) {
    if (e.Texture != nullptr) SDL_DestroyTexture(e.Texture);
  }
  _entries.clear();
}

int FadeTextureCache::RangeStep(float range) {
  if (std::isnan(range)) return RangeSteps;  // covers nothing
  if (range <= 0) return 0;
  // A range of 0.3 gives 19.2 and so step 19; anything above 1 ends at step 64.
  return static_cast<int>(std::lround(std::min(range, 1.f) * RangeSteps));
}

SDL_Texture* FadeTextureCache::Compose(const Sprite& mask, const Sprite* load, int step) {
  uint64_t maskSerial = _sprites.Serial(mask);
  uint64_t loadSerial = load != nullptr ? _sprites.Serial(*load) : 0;
  ++_clock;
  for (Entry& e : _entries) {
    if (e.MaskSerial == maskSerial && e.LoadSerial == loadSerial && e.Step == step) {
      e.LastUse = _clock;
      return e.Texture;
    }
  }

  const PixelImage& maskPixels = _sprites.Pixels(mask);
  const PixelImage* loadPixels = load != nullptr ? &_sprites.Pixels(*load) : nullptr;
  if (loadPixels != nullptr && loadPixels->Empty()) loadPixels = nullptr;
  // An empty mask counts as one pixel of value 0, which is covered at step 0 only.
  int mw = std::max(maskPixels.Width(), 1), mh = std::max(maskPixels.Height(), 1);
  // One factor for both sides keeps the mask's proportions: 1024 by 256 shrinks by 0.5 to 512 by
  // 128. Smaller masks are never enlarged.
  float shrink = std::min(1.f, static_cast<float>(MaxSide) / std::max(mw, mh));
  int w = std::max(1, static_cast<int>(mw * shrink)), h = std::max(1, static_cast<int>(mh * shrink));

  PixelImage composed(w, h);
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      // Both sources sampled at the same place of the element, nearest pixel.
      float u = (x + 0.5f) / w, v = (y + 0.5f) / h;
      uint8_t maskValue = maskPixels.Empty() ? 0 : maskPixels.At(std::min(static_cast<int>(u * mw), mw - 1),
                                                                   std::min(static_cast<int>(v * mh), mh - 1)).r;
      // At step 32 a mask value of 128 is covered (257 * 64 = 16448 against 16384) and 127 is not
      // (255 * 64 = 16320).
      if (!Covers(maskValue, step)) continue;
      Rgba8 c{255, 255, 255, 255};
      if (loadPixels != nullptr) {
        int lw = loadPixels->Width(), lh = loadPixels->Height();
        c = loadPixels->At(std::min(static_cast<int>(u * lw), lw - 1), std::min(static_cast<int>(v * lh), lh - 1));
      }
      composed.Set(x, y, c);
    }
  }
  ++_compositions;

  // Room is made before adding, so the cache never holds more than Capacity entries. The clock
  // ticks once per call, so the smallest LastUse is the entry unused for longest.
  if (_entries.size() >= Capacity) {
    auto oldest = std::min_element(_entries.begin(), _entries.end(),
                                   [](const Entry& a, const Entry& b) { return a.LastUse < b.LastUse; });
    if (oldest->Texture != nullptr) SDL_DestroyTexture(oldest->Texture);
    _entries.erase(oldest);
  }
  Entry entry{maskSerial, loadSerial, step, composed.CreateTexture(_renderer), _clock};
  _entries.push_back(entry);
  return entry.Texture;
}

}  // namespace platform
