/*
 * Keeps a texture, and on request the CPU pixels, for each sprite address. Texture, Pixels and
 * Serial go through Find, which resets an entry whose stored art no longer matches the sprite, so
 * the three agree on which art they describe. Rasterising waits until Texture or Pixels needs an
 * image.
 */
#include "platform/sdl/SpriteTextureCache.h"

#include <SDL2/SDL.h>

#include <string>

#include "platform/util/Log.h"

namespace platform {

// Name is not compared, so renaming a sprite rebuilds nothing. A new field that affects the
// drawing must be added here, or changing it leaves stale art.
bool SameArt(const Sprite& a, const Sprite& b) {
  return a.Revision == b.Revision && a.Kind == b.Kind && a.PixelSize == b.PixelSize && a.Shape == b.Shape &&
         a.Fill == b.Fill && a.Outline == b.Outline && a.OutlineWidth == b.OutlineWidth &&
         a.CornerRadius == b.CornerRadius && a.GlyphScale == b.GlyphScale && a.Glyph == b.Glyph && a.Path == b.Path;
}

SpriteTextureCache::~SpriteTextureCache() { Clear(); }

// Must run before the renderer is destroyed, since SDL frees a renderer's textures with it.
// Serials carry on from where they were, so rebuilt entries never reuse an old one.
void SpriteTextureCache::Clear() {
  for (auto& [sprite, entry] : _entries) {
    if (entry.Texture != nullptr) SDL_DestroyTexture(entry.Texture);
  }
  _entries.clear();
}

void SpriteTextureCache::Forget(const Sprite* sprite) {
  auto it = _entries.find(sprite);
  if (it == _entries.end()) return;
  if (it->second.Texture != nullptr) SDL_DestroyTexture(it->second.Texture);
  _entries.erase(it);
}

SpriteTextureCache::Entry& SpriteTextureCache::Find(const Sprite& sprite) {
  auto [it, inserted] = _entries.try_emplace(&sprite);
  Entry& entry = it->second;
  if (inserted || !SameArt(entry.Art, sprite)) {
    if (entry.Texture != nullptr) SDL_DestroyTexture(entry.Texture);
    // Also drops the CPU pixels and the failure flag, so changed art gets a fresh upload attempt.
    entry = Entry{};
    entry.Art = sprite;
    entry.Serial = _nextSerial++;
  }
  return entry;
}

PixelImage SpriteTextureCache::Build(const Sprite& sprite) {
  ++_builds;
  return _rasterizer.Rasterize(sprite);
}

SDL_Texture* SpriteTextureCache::Texture(const Sprite& sprite) {
  Entry& entry = Find(sprite);
  // A failed upload is remembered, so drawing the sprite each frame doesn't rasterise and log
  // again.
  if (entry.Texture != nullptr || entry.TextureFailed) return entry.Texture;
  // The CPU copy is dropped after upload unless something asked for it already.
  PixelImage built = entry.Pixels ? PixelImage() : Build(sprite);
  const PixelImage& image = entry.Pixels ? *entry.Pixels : built;
  entry.Texture = image.CreateTexture(_renderer);
  if (entry.Texture == nullptr) {
    entry.TextureFailed = true;
    Log::Warning("Sprite '" + sprite.Name + "': cannot make a " + std::to_string(image.Width()) + "x" +
                 std::to_string(image.Height()) + " texture: " + SDL_GetError());
  }
  return entry.Texture;
}

// The reference lasts until the sprite's art changes or its entry is removed. Asking for pixels
// after Texture has built the sprite rasterises it a second time; asking first lets Texture reuse
// them.
const PixelImage& SpriteTextureCache::Pixels(const Sprite& sprite) {
  Entry& entry = Find(sprite);
  if (!entry.Pixels) entry.Pixels = Build(sprite);
  return *entry.Pixels;
}

uint64_t SpriteTextureCache::Serial(const Sprite& sprite) { return Find(sprite).Serial; }

}  // namespace platform
