/*
 * Keeps the textures made from each sprite and decides when a size deserves one of its own.
 * Lookups go through Find, which resets an entry whose art has changed, so the code after it can
 * rely on whatever the entry holds. TextureAt falls back on Texture, the shared copy, while a size
 * is unsettled or its own texture failed. Entries own their textures as raw pointers, so these
 * must be destroyed before an entry is overwritten or erased.
 */
#include "platform/sdl/SpriteTextureCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <string>

#include "platform/util/Log.h"

namespace platform {

// Name is left out, as it only appears in log messages here. A new Sprite field that affects the
// picture must be added, or Find would keep serving the old art.
bool SameArt(const Sprite& a, const Sprite& b) {
  return a.Revision == b.Revision && a.Kind == b.Kind && a.PixelSize == b.PixelSize && a.Shape == b.Shape &&
         a.Fill == b.Fill && a.Outline == b.Outline && a.OutlineWidth == b.OutlineWidth &&
         a.CornerRadius == b.CornerRadius && a.GlyphScale == b.GlyphScale && a.Glyph == b.Glyph && a.Path == b.Path;
}

// Must run while the renderer still exists: SDL_DestroyRenderer frees its textures too and would
// leave these pointers dangling.
SpriteTextureCache::~SpriteTextureCache() { Clear(); }

void SpriteTextureCache::DestroyTextures(Entry& entry) {
  if (entry.Texture != nullptr) SDL_DestroyTexture(entry.Texture);
  entry.Texture = nullptr;
  for (SizedTexture& sized : entry.Sized) {
    if (sized.Texture != nullptr) SDL_DestroyTexture(sized.Texture);
  }
  entry.Sized.clear();
}

void SpriteTextureCache::Clear() {
  for (auto& [sprite, entry] : _entries) DestroyTextures(entry);
  _entries.clear();
}

// Uses the address only as a key and never reads through it; an unknown sprite is ignored.
void SpriteTextureCache::Forget(const Sprite* sprite) {
  auto it = _entries.find(sprite);
  if (it == _entries.end()) return;
  DestroyTextures(it->second);
  _entries.erase(it);
}

SpriteTextureCache::Entry& SpriteTextureCache::Find(const Sprite& sprite) {
  auto [it, inserted] = _entries.try_emplace(&sprite);
  Entry& entry = it->second;
  if (inserted || !SameArt(entry.Art, sprite)) {
    DestroyTextures(entry);
    // A fresh Entry also drops the failure flag, CPU pixels and pending sizes of the old art.
    // Serials start at 1 and carry on after Clear, so a number is not handed out twice.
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
  // A failure is remembered until the art changes, so it is not rebuilt and logged at every draw.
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

SDL_Texture* SpriteTextureCache::TextureAt(const Sprite& sprite, Vec2Int size, int64_t frame) {
  Entry& entry = Find(sprite);
  for (SizedTexture& sized : entry.Sized) {
    if (sized.Size != size) continue;
    sized.LastUsed = frame;
    return sized.Texture != nullptr ? sized.Texture : Texture(sprite);
  }
  auto pending = std::find_if(entry.Pending.begin(), entry.Pending.end(),
                              [size](const PendingSize& p) { return p.Size == size; });
  const bool firstSight = entry.Texture == nullptr && !entry.TextureFailed && entry.Sized.empty();
  if (firstSight) {
    // Art drawn for the first time is built at the size it is shown at once: most art only
    // ever shows at one size and never needs the shared texture.
  } else if (pending == entry.Pending.end()) {
    if (entry.Pending.size() >= MaxSizesPerSprite) entry.Pending.erase(entry.Pending.begin());
    entry.Pending.push_back({size, frame});
    return Texture(sprite);
  } else if (pending->LastAsked != frame - 1) {
    pending->LastAsked = frame;
    return Texture(sprite);
  } else {
    // The same size in the frame before: worth a texture of its own.
    entry.Pending.erase(pending);
  }
  // The least recently used size makes room.
  if (entry.Sized.size() >= MaxSizesPerSprite) {
    auto oldest = std::min_element(entry.Sized.begin(), entry.Sized.end(),
                                   [](const SizedTexture& a, const SizedTexture& b) { return a.LastUsed < b.LastUsed; });
    // Pointers returned earlier can die here, so callers must not hold on to them across calls.
    if (oldest->Texture != nullptr) SDL_DestroyTexture(oldest->Texture);
    entry.Sized.erase(oldest);
  }
  ++_builds;
  PixelImage image = _rasterizer.Rasterize(sprite, size);
  SizedTexture sized{size, image.CreateTexture(_renderer), frame};
  if (sized.Texture == nullptr) {
    Log::Warning("Sprite '" + sprite.Name + "': cannot make a " + std::to_string(size.x) + "x" +
                 std::to_string(size.y) + " texture: " + SDL_GetError());
  }
  // A failed texture is stored as null as well, so the next request for this size goes straight to
  // the shared one without another build or warning.
  entry.Sized.push_back(sized);
  return sized.Texture != nullptr ? sized.Texture : Texture(sprite);
}

const PixelImage& SpriteTextureCache::Pixels(const Sprite& sprite) {
  Entry& entry = Find(sprite);
  // Asked for before Texture, the pixels serve the upload too; asked for after it, the art is
  // rasterised a second time.
  if (!entry.Pixels) entry.Pixels = Build(sprite);
  return *entry.Pixels;
}

uint64_t SpriteTextureCache::Serial(const Sprite& sprite) { return Find(sprite).Serial; }

}  // namespace platform
