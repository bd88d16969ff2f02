/*
 * Keeps one entry per cluster, size and weight, filled in two stages. Find stores the face and
 * measured placement, which is all Measure needs; ForDrawing adds the texture on the first draw
 * and counts hits and misses. The cache owns the textures, so the renderer must outlive it.
 */
#include "platform/sdl/GlyphCache.h"

#include <SDL2/SDL.h>

namespace platform {

GlyphCache::~GlyphCache() { Clear(); }

void GlyphCache::Clear() {
  for (auto& [key, glyph] : _entries) {
    if (glyph.Texture != nullptr) SDL_DestroyTexture(glyph.Texture);
  }
  _entries.clear();
}

CachedGlyph& GlyphCache::Find(const TextCluster& cluster, int pixelSize, bool bold) {
  Key key{cluster.Codepoints, pixelSize, bold};
  if (auto it = _entries.find(key); it != _entries.end()) return it->second;
  // This destroys all textures, so a texture pointer or reference kept from an earlier call may be
  // dead after looking up a new cluster.
  if (_entries.size() >= MaxEntries) Clear();
  CachedGlyph glyph;
  glyph.Face = _fonts.FaceFor(cluster);
  glyph.Placement = _fonts.Measure(cluster, glyph.Face, pixelSize, bold);
  return _entries.emplace(std::move(key), glyph).first->second;
}

const CachedGlyph& GlyphCache::Measure(const TextCluster& cluster, int pixelSize, bool bold) {
  return Find(cluster, pixelSize, bold);
}

const CachedGlyph& GlyphCache::ForDrawing(const TextCluster& cluster, int pixelSize, bool bold) {
  CachedGlyph& glyph = Find(cluster, pixelSize, bold);
  if (glyph.Rasterized) {
    ++_hits;
    return glyph;
  }
  ++_misses;
  RasterGlyph raster = _fonts.Rasterize(cluster, glyph.Face, pixelSize, bold);
  glyph.Placement = raster.Placement;
  glyph.Texture = raster.Image.CreateTexture(_renderer);
  // Text glyphs drawn at their own size need no filtering, and nearest keeps them crisp.
  if (glyph.Texture != nullptr && glyph.Face == FontFace::Text) SDL_SetTextureScaleMode(glyph.Texture, SDL_ScaleModeNearest);
  // Set even when there is no texture, so a space isn't rasterised again on each draw.
  glyph.Rasterized = true;
  return glyph;
}

}  // namespace platform
