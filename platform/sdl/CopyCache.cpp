/*
 * Each request goes through At, which looks the piece up in _entries: a first request leaves a
 * placeholder, a request in the next frame has Build render the copy, and later ones return it.
 * Build borrows the renderer and the source texture and puts back the state it changes. Evict
 * keeps _pixels equal to the area of the built textures, which At holds to the budget; EndFrame,
 * given the same frame counter as At, ages out the rest.
 */
#include "platform/sdl/CopyCache.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <functional>
#include <iterator>
#include <string>

#include "platform/util/Log.h"

namespace platform {

size_t CopyCache::KeyHash::operator()(const Key& k) const {
  size_t h = std::hash<uintptr_t>{}(k.Source);
  // Multiplying before each mix makes position count, so swapping X and Y usually changes the
  // hash.
  for (int v : {k.X, k.Y, k.W, k.H, k.Width, k.Height}) h = h * 1000003u ^ std::hash<int>{}(v);
  h = h * 1000003u ^ std::hash<uint32_t>{}(k.Tint);
  return h;
}

uintptr_t CopyCache::SerialOf(SDL_Texture* source) {
  auto serial = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(source));
  // SDL returns null user data for a texture never marked, so 0 means no serial yet and
  // _nextSerial starts at 1.
  if (serial == 0) {
    serial = _nextSerial++;
    SDL_SetTextureUserData(source, reinterpret_cast<void*>(serial));
  }
  return serial;
}

SDL_Texture* CopyCache::At(SDL_Texture* source, const SDL_Rect& texels, int width, int height, SDL_Color tint,
                           int64_t frame) {
  if (source == nullptr || width <= 0 || height <= 0) return nullptr;
  const uint32_t packed = static_cast<uint32_t>(tint.r) << 24 | static_cast<uint32_t>(tint.g) << 16 |
                          static_cast<uint32_t>(tint.b) << 8 | tint.a;
  const Key key{SerialOf(source), texels.x, texels.y, texels.w, texels.h, width, height, packed};
  auto it = _entries.find(key);
  if (it == _entries.end()) {
    _entries.emplace(key, Entry{nullptr, frame});
    return nullptr;
  }
  Entry& entry = it->second;
  if (entry.Texture == nullptr) {
    // Asked for in the frame before too: the size has settled.
    const bool settled = entry.LastUsed == frame - 1;
    // settled has to be read before this overwrites LastUsed. A failed build is tried again next
    // frame.
    entry.LastUsed = frame;
    if (!settled) return nullptr;
    entry.Texture = Build(source, texels, width, height, tint);
    if (entry.Texture == nullptr) return nullptr;
    _pixels += static_cast<int64_t>(width) * height;
    // Two 1080 x 1920 copies take 4147200 of the 4194304 pixels, so a third evicts the oldest. The
    // new copy is passed over because it is about to be returned; one larger than the whole budget
    // therefore stays, alone.
    while (_pixels > MaxPixels) {
      auto oldest = _entries.end();
      for (auto e = _entries.begin(); e != _entries.end(); ++e) {
        if (e->second.Texture == nullptr || e->second.Texture == entry.Texture) continue;
        if (oldest == _entries.end() || e->second.LastUsed < oldest->second.LastUsed) oldest = e;
      }
      if (oldest == _entries.end()) break;
      Evict(oldest);
    }
    return entry.Texture;
  }
  entry.LastUsed = frame;
  return entry.Texture;
}

SDL_Texture* CopyCache::Build(SDL_Texture* source, const SDL_Rect& texels, int width, int height, SDL_Color tint) {
  SDL_Texture* made = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height);
  if (made == nullptr) {
    Log::Warning(std::string("Kept copy: cannot make a texture: ") + SDL_GetError());
    return nullptr;
  }
  ++_builds;
  SDL_Texture* target = SDL_GetRenderTarget(_renderer);
  uint8_t r = 0, g = 0, b = 0, a = 0;
  SDL_GetRenderDrawColor(_renderer, &r, &g, &b, &a);
  SDL_BlendMode mode = SDL_BLENDMODE_BLEND;
  SDL_GetTextureBlendMode(source, &mode);
  uint8_t mr = 255, mg = 255, mb = 255, ma = 255;
  SDL_GetTextureColorMod(source, &mr, &mg, &mb);
  SDL_GetTextureAlphaMod(source, &ma);

  // The texels modulated, alpha included, not blended: the copy is blended when it is drawn.
  SDL_SetRenderTarget(_renderer, made);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderClear(_renderer);
  SDL_SetTextureBlendMode(source, SDL_BLENDMODE_NONE);
  SDL_SetTextureColorMod(source, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(source, tint.a);
  SDL_RenderCopy(_renderer, source, &texels, nullptr);

  SDL_SetTextureBlendMode(source, mode);
  SDL_SetTextureColorMod(source, mr, mg, mb);
  SDL_SetTextureAlphaMod(source, ma);
  SDL_SetRenderTarget(_renderer, target);  // back to the window: its viewport and clip come back
  SDL_SetRenderDrawColor(_renderer, r, g, b, a);
  // Without blending, the copy's clear pixels would overwrite what lies beneath them.
  SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
  return made;
}

void CopyCache::Evict(std::unordered_map<Key, Entry, KeyHash>::iterator it) {
  if (it->second.Texture != nullptr) {
    SDL_DestroyTexture(it->second.Texture);
    _pixels -= static_cast<int64_t>(it->first.Width) * it->first.Height;
  }
  _entries.erase(it);
}

void CopyCache::EndFrame(int64_t frame) {
  for (auto it = _entries.begin(); it != _entries.end();) {
    // Taken first, as Evict's erase invalidates it. An entry last used in frame 100 survives frame
    // 220 and goes in 221.
    auto next = std::next(it);
    if (frame - it->second.LastUsed > KeptFrames) Evict(it);
    it = next;
  }
}

void CopyCache::Clear() {
  for (auto& [key, entry] : _entries)
    if (entry.Texture != nullptr) SDL_DestroyTexture(entry.Texture);
  // _nextSerial runs on, since live sources still carry their serials.
  _entries.clear();
  _pixels = 0;
}

}  // namespace platform
