/*
 * Draws a sprite's picture on the CPU: a shape worked out per pixel from a signed distance, an
 * emoji glyph laid over that shape, a decoded image file, or one pixel of colour. Rasterize picks
 * the path by Kind and passes down a canvas size with the matching scale, so corners and outlines
 * grow with the canvas. Finished pictures are not kept here; calls only add to the glyph cache and
 * the set of paths already warned about.
 */
#include "platform/sdl/SpriteRasterizer.h"

#include <SDL2/SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>

#include "platform/util/Log.h"

namespace platform {
namespace {

constexpr int MaxArtSide = 2048;      // pixels, before supersampling
constexpr int MinSupersampledSide = 128;
constexpr int MaxSupersampledSide = 1024;

Vec2Int ArtSize(const Sprite& sprite) {
  return {std::clamp(static_cast<int>(std::lround(sprite.PixelSize.x)), 1, MaxArtSide),
          std::clamp(static_cast<int>(std::lround(sprite.PixelSize.y)), 1, MaxArtSide)};
}

// Signed distance in pixels from the pixel centre to the shape's edge (negative inside).
float ShapeDistance(const Sprite& sprite, float px, float py, float w, float h, float scale) {
  float hx = w / 2, hy = h / 2;
  float x = px - hx, y = py - hy;
  if (sprite.Shape == SpriteShape::Circle) {
    // k is 1 on the edge, so the result is exact for a circle and an approximation where the sides
    // differ.
    float k = std::sqrt((x / hx) * (x / hx) + (y / hy) * (y / hy));
    return (k - 1) * std::min(hx, hy);
  }
  float r = sprite.Shape == SpriteShape::Rounded ? std::clamp(sprite.CornerRadius * scale, 0.f, std::min(hx, hy)) : 0.f;
  // For 100 x 40 with r = 10 and a point 48 right of the centre, qx = 8 and qy = -10, so the
  // distance is 8 + 0 - 10 = -2: two pixels inside.
  float qx = std::fabs(x) - (hx - r), qy = std::fabs(y) - (hy - r);
  float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
  return std::sqrt(ox * ox + oy * oy) + std::min(std::max(qx, qy), 0.f) - r;
}

}  // namespace

PixelImage RasterizePanel(const Sprite& sprite, Vec2Int size, float scale) {
  PixelImage image(size.x, size.y);
  const float w = static_cast<float>(size.x), h = static_cast<float>(size.y);
  const float outline = sprite.Outline.a > 0 ? std::max(sprite.OutlineWidth, 0.f) * scale : 0.f;
  const Color fill = sprite.Fill, line = sprite.Outline;
  for (int y = 0; y < size.y; ++y) {
    for (int x = 0; x < size.x; ++x) {
      float d = ShapeDistance(sprite, x + 0.5f, y + 0.5f, w, h, scale);
      // A pixel is covered in proportion to how far its centre lies inside the edge, which
      // gives a one-pixel anti-aliased rim; the outline is the ring between the edge and the
      // edge moved inwards by its width.
      float shape = std::clamp(0.5f - d, 0.f, 1.f);
      if (shape <= 0) continue;
      // With an outline 4 wide, d = -2 gives shape 1 and inner 0, all outline; d = -4 gives inner
      // 0.5, an even mix of fill and outline.
      float inner = outline > 0 ? std::clamp(0.5f - (d + outline), 0.f, 1.f) : shape;
      float ring = shape - inner;
      float fa = fill.a * inner, la = line.a * ring;
      float a = fa + la;
      if (a <= 0) continue;
      // Dividing by a keeps the colour independent of coverage (straight alpha); without it the
      // rim would darken.
      Color c{(fill.r * fa + line.r * la) / a, (fill.g * fa + line.g * la) / a, (fill.b * fa + line.b * la) / a, a};
      image.Set(x, y, Rgba8::FromColor(c));
    }
  }
  return image;
}

SpriteRasterizer::SpriteRasterizer(FontSet& fonts, std::string assetsRoot)
    : _fonts(fonts), _assetsRoot(assetsRoot.empty() ? DefaultAssetsRoot() : std::move(assetsRoot)) {}

std::string SpriteRasterizer::DefaultAssetsRoot() {
  if (const char* env = std::getenv("VORLEN_ASSETS_DIR"); env != nullptr && *env != '\0') return env;
  return "assets";
}

int SpriteRasterizer::Supersampling(Vec2Int size) {
  int factor = 1;
  // 40 x 40 gets factor 4, so 160 x 160. The cap on the long side wins: 30 x 500 stops at 2, since
  // 3 would make it 1500 long.
  while (std::min(size.x, size.y) * factor < MinSupersampledSide &&
         std::max(size.x, size.y) * (factor + 1) <= MaxSupersampledSide) {
    ++factor;
  }
  return factor;
}

PixelImage SpriteRasterizer::Rasterize(const Sprite& sprite) {
  switch (sprite.Kind) {
    case SpriteKind::Solid:
      return PixelImage(1, 1, Rgba8::FromColor(sprite.Fill));
    case SpriteKind::Panel: {
      Vec2Int size = ArtSize(sprite);
      int factor = Supersampling(size);
      return RasterizePanel(sprite, {size.x * factor, size.y * factor}, static_cast<float>(factor));
    }
    case SpriteKind::Emoji: {
      Vec2Int size = ArtSize(sprite);
      int factor = Supersampling(size);
      return EmojiArt(sprite, {size.x * factor, size.y * factor}, static_cast<float>(factor));
    }
    case SpriteKind::Png:
      return Png(sprite);
  }
  return {};
}

PixelImage SpriteRasterizer::Rasterize(const Sprite& sprite, Vec2Int size) {
  if (sprite.Kind != SpriteKind::Panel && sprite.Kind != SpriteKind::Emoji) return Rasterize(sprite);
  size = {std::clamp(size.x, 1, MaxSupersampledSide), std::clamp(size.y, 1, MaxSupersampledSide)};
  // Height alone sets the scale: art 40 high drawn 80 high doubles its corner radius and outline,
  // whatever the width.
  const float scale = static_cast<float>(size.y) / static_cast<float>(ArtSize(sprite).y);
  if (sprite.Kind == SpriteKind::Panel) return RasterizePanel(sprite, size, scale);
  return EmojiArt(sprite, size, scale);
}

PixelImage SpriteRasterizer::EmojiArt(const Sprite& sprite, Vec2Int full, float factor) {
  PixelImage art = RasterizePanel(sprite, full, factor);
  if (sprite.Glyph.empty() || sprite.GlyphScale <= 0) return art;
  const PixelImage& glyph = StrikeGlyph(sprite.Glyph);
  if (glyph.Empty()) return art;
  float scale = sprite.GlyphScale * full.y / glyph.Height();
  // A 240 x 120 glyph at GlyphScale 0.9 on a 160 x 160 canvas would scale by 1.2; the width limits
  // it to 160 / 240, giving 160 x 80 placed at (0, 40).
  scale = std::min(scale, static_cast<float>(full.x) / glyph.Width());
  int w = std::max(1, static_cast<int>(std::lround(glyph.Width() * scale)));
  int h = std::max(1, static_cast<int>(std::lround(glyph.Height() * scale)));
  art.BlendOver(glyph.Resized(w, h), (full.x - w) / 2, (full.y - h) / 2);
  return art;
}

const PixelImage& SpriteRasterizer::StrikeGlyph(const std::string& glyph) {
  if (auto it = _strikes.find(glyph); it != _strikes.end()) return it->second;
  // Emptying comes before the insertion, so the returned reference outlives this call; a later
  // call that empties the map ends it. Empty pictures are kept too, which spares asking the font
  // again.
  if (_strikes.size() >= MaxStrikeGlyphs) _strikes.clear();
  // Rasterised at the emoji font's own strike, so the picture is only ever shrunk.
  return _strikes.emplace(glyph, _fonts.RasterizeRun(glyph, FontSet::EmojiStrikeSize)).first->second;
}

PixelImage SpriteRasterizer::Png(const Sprite& sprite) {
  std::string path = (std::filesystem::path(_assetsRoot) / sprite.Path).string();
  SDL_Surface* surface = sprite.Path.empty() ? nullptr : IMG_Load(path.c_str());
  PixelImage image = PixelImage::FromSurface(surface);
  if (surface != nullptr) SDL_FreeSurface(surface);
  if (!image.Empty()) return image;
  // insert reports true only the first time, so sprites sharing a path share one warning. The load
  // itself is tried again on each call.
  if (_warnedPaths.insert(path).second) {
    std::string reason = sprite.Path.empty() ? "no path given" : IMG_GetError();
    Log::Warning("Sprite '" + sprite.Name + "': cannot load " + path + " (" + reason + "); drawing a placeholder");
  }
  Vec2Int size = ArtSize(sprite);
  return PixelImage(std::min(size.x, 256), std::min(size.y, 256), Rgba8{255, 0, 255, 255});
}

}  // namespace platform
