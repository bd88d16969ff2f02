#pragma once
// The "UI/Fade" shader done on the CPU. A pixel of the element is covered where the mask's red
// value is reached by the range; covered pixels take the load texture's colour (white without
// one), the rest stay clear. The backend multiplies in "_Color" and the element's tint as
// vertex colour, so animating the colour costs nothing here.
//
// The range is quantised to 1/64 and each (mask, load texture, range step) composition is kept
// in a small least-recently-used cache, so a fade sweeping across the screen composes at most
// 65 images and a fade standing still composes none. Compositions are made at the mask's
// resolution, capped at 512 pixels a side.
#include <cstdint>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/sdl/SpriteTextureCache.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class FadeTextureCache {
 public:
  static constexpr int RangeSteps = 64;
  static constexpr int MaxSide = 512;
  static constexpr size_t Capacity = 32;

  FadeTextureCache(SDL_Renderer* renderer, SpriteTextureCache& sprites) : _renderer(renderer), _sprites(sprites) {}
  ~FadeTextureCache();
  FadeTextureCache(const FadeTextureCache&) = delete;
  FadeTextureCache& operator=(const FadeTextureCache&) = delete;

  // The range clamped to [0, 1] and rounded to a step in 0..RangeSteps.
  static int RangeStep(float range);
  // A mask byte v stands for the middle of its interval, (v + 0.5) / 256, and is covered while
  // it reaches the range: step 0 covers everything, the last step nothing, half way half.
  static bool Covers(uint8_t maskValue, int step) { return (2 * maskValue + 1) * RangeSteps >= step * 512; }

  // Null when the texture could not be made.
  SDL_Texture* Compose(const Sprite& mask, const Sprite* load, int step);

  int Compositions() const { return _compositions; }
  void Clear();

 private:
  struct Entry {
    uint64_t MaskSerial = 0;
    uint64_t LoadSerial = 0;
    int Step = 0;
    SDL_Texture* Texture = nullptr;
    uint64_t LastUse = 0;
  };

  SDL_Renderer* _renderer;
  SpriteTextureCache& _sprites;
  std::vector<Entry> _entries;
  uint64_t _clock = 0;
  int _compositions = 0;
};

}  // namespace platform
