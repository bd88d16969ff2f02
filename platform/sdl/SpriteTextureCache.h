#pragma once
// One texture per sprite, built the first time the sprite is drawn and kept. Entries are found
// by the sprite's address and checked against a copy of its art: a bumped Revision, a changed
// field, or a new sprite that happens to live where a freed one did, all rebuild instead of
// showing stale art. Each build gets a new serial, so caches derived from a sprite's pixels
// (the fade compositions) can tell when their source changed.
#include <cstdint>
#include <optional>
#include <unordered_map>

#include "platform/render/Sprite.h"
#include "platform/sdl/PixelImage.h"
#include "platform/sdl/SpriteRasterizer.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class SpriteTextureCache {
 public:
  SpriteTextureCache(SDL_Renderer* renderer, SpriteRasterizer& rasterizer)
      : _renderer(renderer), _rasterizer(rasterizer) {}
  ~SpriteTextureCache();
  SpriteTextureCache(const SpriteTextureCache&) = delete;
  SpriteTextureCache& operator=(const SpriteTextureCache&) = delete;

  // Null when the texture could not be made (logged once per build).
  SDL_Texture* Texture(const Sprite& sprite);
  // The art in CPU memory, kept once asked for (the fade shader reads masks this way).
  const PixelImage& Pixels(const Sprite& sprite);
  uint64_t Serial(const Sprite& sprite);

  // Rasterisations so far: a test can see that drawing a sprite twice builds it once.
  int Builds() const { return _builds; }
  void Forget(const Sprite* sprite);
  void Clear();

 private:
  struct Entry {
    Sprite Art;
    uint64_t Serial = 0;
    SDL_Texture* Texture = nullptr;
    bool TextureFailed = false;
    std::optional<PixelImage> Pixels;
  };
  Entry& Find(const Sprite& sprite);
  PixelImage Build(const Sprite& sprite);

  SDL_Renderer* _renderer;
  SpriteRasterizer& _rasterizer;
  std::unordered_map<const Sprite*, Entry> _entries;
  uint64_t _nextSerial = 1;
  int _builds = 0;
};

// Whether two sprites would draw the same art.
bool SameArt(const Sprite& a, const Sprite& b);

}  // namespace platform
