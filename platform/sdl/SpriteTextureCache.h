#pragma once
// One texture per sprite, built the first time the sprite is drawn and kept. Entries are found
// by the sprite's address and checked against a copy of its art: a bumped Revision, a changed
// field, or a new sprite that happens to live where a freed one did, all rebuild instead of
// showing stale art. Each build gets a new serial, so caches derived from a sprite's pixels
// (the fade compositions) can tell when their source changed.
//
// Beside it, procedural art can be had at the size it is shown (TextureAt), so it is copied
// pixel for pixel instead of shrunk from its supersampled texture at every draw. Art seen for
// the first time is built at its size at once; a further size is built once it has been asked
// for in two frames running, so art whose size is animated (a pop-in, a scale tween) uses the
// shared texture until it settles. A sprite keeps its last few sizes.
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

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

  static constexpr size_t MaxSizesPerSprite = 4;

  // Null when the texture could not be made (logged once per build).
  SDL_Texture* Texture(const Sprite& sprite);
  // The art rasterised at `size` pixels when it is new or has been asked for at that size in
  // the frame before too (frame: the caller's frame counter); else, and on failure,
  // Texture(sprite).
  SDL_Texture* TextureAt(const Sprite& sprite, Vec2Int size, int64_t frame);
  // The art in CPU memory, kept once asked for (the fade shader reads masks this way).
  const PixelImage& Pixels(const Sprite& sprite);
  uint64_t Serial(const Sprite& sprite);

  // Rasterisations so far: a test can see that drawing a sprite twice builds it once.
  int Builds() const { return _builds; }
  void Forget(const Sprite* sprite);
  void Clear();

 private:
  struct SizedTexture {
    Vec2Int Size;
    SDL_Texture* Texture = nullptr;  // null when it could not be made
    int64_t LastUsed = 0;
  };
  struct PendingSize {
    Vec2Int Size;
    int64_t LastAsked = 0;
  };
  struct Entry {
    Sprite Art;
    uint64_t Serial = 0;
    SDL_Texture* Texture = nullptr;
    bool TextureFailed = false;
    std::optional<PixelImage> Pixels;
    std::vector<SizedTexture> Sized;
    std::vector<PendingSize> Pending;  // sizes asked for, not built yet, oldest first
  };
  Entry& Find(const Sprite& sprite);
  static void DestroyTextures(Entry& entry);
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
