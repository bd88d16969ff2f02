#pragma once
// Turns a sprite description into pixels, once; the texture cache uploads the result.
//
//   Solid  one pixel of the fill colour
//   Panel  a square, rounded rectangle or circle (an ellipse over a non-square size) in the
//          fill colour, an optional outline inside the edge, and an anti-aliased rim
//   Emoji  the panel shape as background, the glyph text centred over it at GlyphScale of the
//          height, shrunk further if it would be wider than the sprite
//   Png    the file under the assets root ($VORLEN_ASSETS_DIR, else ./assets); a file that
//          can't be read becomes a magenta placeholder and one warning naming the path
//
// Procedural art is drawn at a multiple of PixelSize so that its short side has at least
// 128 pixels: sprites are stretched over elements much bigger than their nominal size, and
// uv coordinates don't depend on the texture's resolution.
#include <set>
#include <string>
#include <unordered_map>

#include "platform/render/Sprite.h"
#include "platform/sdl/FontSet.h"
#include "platform/sdl/PixelImage.h"

namespace platform {

class SpriteRasterizer {
 public:
  // assetsRoot: where PNG paths are resolved; empty takes DefaultAssetsRoot().
  SpriteRasterizer(FontSet& fonts, std::string assetsRoot = {});

  static std::string DefaultAssetsRoot();
  const std::string& AssetsRoot() const { return _assetsRoot; }

  PixelImage Rasterize(const Sprite& sprite);
  // Procedural art (Panel, Emoji) drawn at exactly `size` pixels, its corner radius and outline
  // scaled with it, for art shown at that size; other kinds as Rasterize.
  PixelImage Rasterize(const Sprite& sprite, Vec2Int size);
  // How many times the source art's size the procedural image is drawn at.
  static int Supersampling(Vec2Int size);

 private:
  // Emoji pictures at the font's strike, each decoded once and kept for the next size or sprite
  // showing it (the font stores them as compressed images); all are let go past a bound.
  static constexpr size_t MaxStrikeGlyphs = 32;
  const PixelImage& StrikeGlyph(const std::string& glyph);
  PixelImage Png(const Sprite& sprite);
  PixelImage EmojiArt(const Sprite& sprite, Vec2Int full, float scale);

  FontSet& _fonts;
  std::string _assetsRoot;
  std::set<std::string> _warnedPaths;
  std::unordered_map<std::string, PixelImage> _strikes;
};

// The shape alone (no glyph), at the given size in pixels; exposed for tests.
PixelImage RasterizePanel(const Sprite& sprite, Vec2Int size, float scale);

}  // namespace platform
