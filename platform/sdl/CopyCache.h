#pragma once
// Copies kept ready to draw, for SDL's software renderer.
//
// There a plain copy texel for pixel goes through SDL's fast blitters, while a copy that scales,
// or that a colour or alpha modulates, is blended pixel by pixel through a generic blitter at
// several times the cost. Most such copies repeat frame after frame: the pieces of sliced panels
// at their size, tinted cells and buttons. A piece asked for with the same size and tint in two
// frames running is scaled and tinted once into a texture of its own, drawn from then on as a
// plain copy; a piece whose size or tint is animated goes on being drawn as it is asked for.
//
// Sources are told apart by a serial kept in the texture's user data, so a texture freed and
// another made at its address never share entries. An entry unused for a while goes, and the
// least recently used go first when the kept copies pass a pixel budget.
#include <SDL2/SDL_pixels.h>
#include <SDL2/SDL_rect.h>

#include <cstdint>
#include <unordered_map>

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

class CopyCache {
 public:
  static constexpr int64_t KeptFrames = 120;
  static constexpr int64_t MaxPixels = 4 << 20;  // 16 MiB of ARGB

  explicit CopyCache(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~CopyCache() { Clear(); }
  CopyCache(const CopyCache&) = delete;
  CopyCache& operator=(const CopyCache&) = delete;

  // The texels of `source` scaled to width x height pixels and modulated by `tint`, to be drawn
  // unmodulated; null while that piece has not been asked for in the frame before as well (the
  // caller then draws it from the source itself). Switches the render target and back: the
  // window's viewport and clip are kept.
  SDL_Texture* At(SDL_Texture* source, const SDL_Rect& texels, int width, int height, SDL_Color tint, int64_t frame);
  // Drops entries unused for KeptFrames.
  void EndFrame(int64_t frame);
  void Clear();

  int Builds() const { return _builds; }

 private:
  struct Key {
    uintptr_t Source;
    int X, Y, W, H, Width, Height;
    uint32_t Tint;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const;
  };
  struct Entry {
    SDL_Texture* Texture = nullptr;  // null until built
    int64_t LastUsed = 0;
  };
  using Entries = std::unordered_map<Key, Entry, KeyHash>;
  uintptr_t SerialOf(SDL_Texture* source);
  SDL_Texture* Build(SDL_Texture* source, const SDL_Rect& texels, int width, int height, SDL_Color tint);
  void Evict(Entries::iterator it);

  SDL_Renderer* _renderer;
  Entries _entries;
  uintptr_t _nextSerial = 1;
  int64_t _pixels = 0;
  int _builds = 0;
};

}  // namespace platform
