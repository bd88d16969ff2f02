#pragma once
// An RGBA image in CPU memory, 8 bits per channel, straight (not premultiplied) alpha, rows
// stored top to bottom as SDL keeps them. The SDL backend builds every sprite, glyph and fade
// texture as one of these first, and hands a captured frame back as one, so tests can sample
// what a player would see and tools can save it.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/util/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace platform {

struct Rgba8 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Rgba8&) const = default;
  static Rgba8 FromColor(Color c);
};

class PixelImage {
 public:
  PixelImage() = default;
  PixelImage(int width, int height, Rgba8 fill = {});

  int Width() const { return _width; }
  int Height() const { return _height; }
  bool Empty() const { return _width == 0 || _height == 0; }

  // Rows counted from the top, as stored.
  Rgba8 At(int x, int y) const { return _pixels[static_cast<size_t>(y) * _width + x]; }
  void Set(int x, int y, Rgba8 c) { _pixels[static_cast<size_t>(y) * _width + x] = c; }
  // Rows counted from the bottom, as the render backend's screen coordinates are.
  Rgba8 AtYUp(int x, int y) const { return At(x, _height - 1 - y); }
  const Rgba8* Data() const { return _pixels.data(); }
  Rgba8* Data() { return _pixels.data(); }

  // A copy in RGBA32; an empty image when the surface is null or cannot be converted.
  static PixelImage FromSurface(SDL_Surface* surface);
  // Area-averaged when shrinking (so a 136-pixel emoji stays smooth at 24 pixels), bilinear
  // when growing. Colours are weighted by alpha so transparent pixels leave no dark fringe.
  PixelImage Resized(int width, int height) const;
  // Source-over compositing of src with its top-left corner at (x, y); parts outside are cut.
  void BlendOver(const PixelImage& src, int x, int y);
  // The smallest rectangle (top-down rows) holding every pixel with alpha > 0; empty if none.
  struct Bounds {
    int X = 0, Y = 0, Width = 0, Height = 0;
  };
  Bounds OpaqueBounds() const;

  // A static texture with alpha blending and linear filtering; null on failure (SDL_GetError).
  SDL_Texture* CreateTexture(SDL_Renderer* renderer) const;
  // Writes a PNG, creating missing parent folders; false (with a log line) on failure.
  bool SavePng(const std::string& path) const;

 private:
  int _width = 0;
  int _height = 0;
  std::vector<Rgba8> _pixels;
};

}  // namespace platform
