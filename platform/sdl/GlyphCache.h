#pragma once
// Text clusters rasterised once per (cluster, pixel size, bold) into their own texture and kept:
// text glyphs are white with coverage in alpha, so one texture serves every colour (the
// backend tints it with a colour mod); emoji keep their colours. The font each cluster uses is
// decided on its first sight and stored with it.
//
// Counters say how often a draw found its texture ready (a hit) and how often it had to
// rasterise (a miss), so a benchmark can show that a steady frame rasterises nothing.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/sdl/FontSet.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace platform {

struct GlyphCacheStats {
  int64_t Hits = 0;
  int64_t Misses = 0;
  size_t Entries = 0;
};

struct CachedGlyph {
  FontFace Face = FontFace::Text;
  GlyphPlacement Placement;
  SDL_Texture* Texture = nullptr;  // null until drawn, and for clusters with nothing to draw
  bool Rasterized = false;
};

class GlyphCache {
 public:
  // Past this many entries the whole cache is dropped and refilled, which bounds memory when
  // text is animated through many sizes.
  static constexpr size_t MaxEntries = 4096;

  GlyphCache(SDL_Renderer* renderer, FontSet& fonts) : _renderer(renderer), _fonts(fonts) {}
  ~GlyphCache();
  GlyphCache(const GlyphCache&) = delete;
  GlyphCache& operator=(const GlyphCache&) = delete;

  // Placement only, for measuring. The reference lives until the next call.
  const CachedGlyph& Measure(const TextCluster& cluster, int pixelSize, bool bold);
  // Placement and texture, rasterising on the first draw.
  const CachedGlyph& ForDrawing(const TextCluster& cluster, int pixelSize, bool bold);

  void Clear();
  GlyphCacheStats Stats() const { return {_hits, _misses, _entries.size()}; }
  void ResetStats() { _hits = _misses = 0; }

 private:
  struct Key {
    std::u32string Cluster;
    int Size;
    bool Bold;
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      size_t h = std::hash<std::u32string>()(k.Cluster);
      return h ^ (static_cast<size_t>(k.Size) * 2654435761u) ^ (k.Bold ? 0x9e3779b9u : 0u);
    }
  };
  CachedGlyph& Find(const TextCluster& cluster, int pixelSize, bool bold);

  SDL_Renderer* _renderer;
  FontSet& _fonts;
  std::unordered_map<Key, CachedGlyph, KeyHash> _entries;
  int64_t _hits = 0;
  int64_t _misses = 0;
};

}  // namespace platform
