/*
 * Holds straight-alpha pixels in CPU memory and converts them from SDL surfaces and to textures or
 * PNG files. Resizing goes through premultiplied floats, one axis at a time, and returns to
 * straight bytes at the end. Compositing changes the destination in place, while resizing returns
 * a new image. Empty images are handled explicitly where a resize, texture or file is asked for.
 */
#include "platform/sdl/PixelImage.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <filesystem>
#include <system_error>

#include "platform/util/Log.h"

namespace platform {
namespace {

// Rounded to the nearest byte; the clamp keeps the argument non-negative, so adding a half and
// cutting rounds as std::lround does, without a call into the maths library per channel.
uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(v, 0.f, 1.f) * 255.f + 0.5f); }

using Premultiplied = std::array<float, 4>;

// One axis of a separable resample over premultiplied pixels. `count` lines of `srcN` samples
// each become lines of `dstN`; `stride` is the distance between neighbours along the axis and
// `lineStep` between the starts of successive lines, so the same code runs on rows and columns.
void ResampleAxis(const std::vector<Premultiplied>& src, std::vector<Premultiplied>& dst, int srcN,
                  int dstN, int count, int srcStride, int srcLineStep, int dstStride, int dstLineStep) {
  // Source samples per destination sample: above 1 when shrinking, at most 1 otherwise.
  const double scale = static_cast<double>(srcN) / dstN;
  for (int line = 0; line < count; ++line) {
    const Premultiplied* in = src.data() + static_cast<size_t>(line) * srcLineStep;
    Premultiplied* out = dst.data() + static_cast<size_t>(line) * dstLineStep;
    for (int i = 0; i < dstN; ++i) {
      Premultiplied acc{0, 0, 0, 0};
      if (dstN < srcN) {
        // Each destination sample averages the source interval it covers, partial ends weighted.
        double from = i * scale, to = (i + 1) * scale;
        // Shrinking 5 samples to 2 gives scale 2.5: the first output takes samples 0 and 1 whole
        // and half of sample 2, the second takes the other half and samples 3 and 4. The srcN test
        // guards against `to` rounding past the end.
        for (int s = static_cast<int>(from); s < srcN && s < to; ++s) {
          double w = std::min<double>(s + 1, to) - std::max<double>(s, from);
          for (int k = 0; k < 4; ++k) acc[k] += static_cast<float>(w) * in[static_cast<size_t>(s) * srcStride][k];
        }
        for (float& v : acc) v = static_cast<float>(v / scale);
      } else {
        // Aligns sample centres. Growing 2 to 4 gives positions -0.25, 0.25, 0.75 and 1.25; the
        // clamps make the outer two repeat the edge samples. With equal sizes pos is i and t is 0,
        // so an unchanged axis is copied.
        double pos = (i + 0.5) * scale - 0.5;
        int s0 = std::clamp(static_cast<int>(std::floor(pos)), 0, srcN - 1);
        int s1 = std::min(s0 + 1, srcN - 1);
        float t = static_cast<float>(std::clamp(pos - s0, 0.0, 1.0));
        for (int k = 0; k < 4; ++k) {
          acc[k] = in[static_cast<size_t>(s0) * srcStride][k] * (1 - t) + in[static_cast<size_t>(s1) * srcStride][k] * t;
        }
      }
      out[static_cast<size_t>(i) * dstStride] = acc;
    }
  }
}

}  // namespace

Rgba8 Rgba8::FromColor(Color c) { return {ToByte(c.r), ToByte(c.g), ToByte(c.b), ToByte(c.a)}; }

// Negative sizes become 0. The pixel count uses the clamped members, which relies on _width and
// _height being declared before _pixels.
PixelImage::PixelImage(int width, int height, Rgba8 fill)
    : _width(std::max(width, 0)), _height(std::max(height, 0)),
      _pixels(static_cast<size_t>(_width) * _height, fill) {}

PixelImage PixelImage::FromSurface(SDL_Surface* surface) {
  if (surface == nullptr) return {};
  // RGBA32 means bytes in r, g, b, a order on either endianness, matching Rgba8's layout, so rows
  // can be copied as raw bytes.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
  if (rgba == nullptr) return {};
  PixelImage image(rgba->w, rgba->h);
  SDL_LockSurface(rgba);
  for (int y = 0; y < rgba->h; ++y) {
    // Rows are copied singly because a surface's pitch may include padding beyond width * 4, while
    // this image's rows are packed.
    const auto* row = static_cast<const uint8_t*>(rgba->pixels) + static_cast<size_t>(y) * rgba->pitch;
    std::copy_n(row, static_cast<size_t>(rgba->w) * 4, reinterpret_cast<uint8_t*>(image.Data() + static_cast<size_t>(y) * image._width));
  }
  SDL_UnlockSurface(rgba);
  SDL_FreeSurface(rgba);
  return image;
}

PixelImage PixelImage::Resized(int width, int height) const {
  width = std::max(width, 1);
  height = std::max(height, 1);
  // An empty source yields a fully transparent image of the requested size, at least 1 by 1, so
  // the result is never empty.
  if (Empty()) return PixelImage(width, height);
  if (width == _width && height == _height) return *this;

  std::vector<Premultiplied> src(_pixels.size());
  for (size_t i = 0; i < _pixels.size(); ++i) {
    float a = _pixels[i].a / 255.f;
    src[i] = {_pixels[i].r / 255.f * a, _pixels[i].g / 255.f * a, _pixels[i].b / 255.f * a, a};
  }
  // Rows first (w -> width), then columns (h -> height).
  std::vector<Premultiplied> mid(static_cast<size_t>(width) * _height);
  // Along rows, neighbours are 1 apart and lines a row width apart. The second pass swaps the two,
  // using the new width because mid is already resized horizontally.
  ResampleAxis(src, mid, _width, width, _height, 1, _width, 1, width);
  std::vector<Premultiplied> dst(static_cast<size_t>(width) * height);
  ResampleAxis(mid, dst, _height, height, width, width, 1, width, 1);

  PixelImage out(width, height);
  for (size_t i = 0; i < dst.size(); ++i) {
    float a = dst[i][3];
    // Avoids dividing by zero when undoing the premultiplication; the pixel keeps its transparent
    // zero fill.
    if (a <= 0) continue;
    out._pixels[i] = {ToByte(dst[i][0] / a), ToByte(dst[i][1] / a), ToByte(dst[i][2] / a), ToByte(a)};
  }
  return out;
}

void PixelImage::BlendOver(const PixelImage& src, int x, int y) {
  // Clips to the overlap, so src is read only inside its bounds: with x = -3, drawing starts at px
  // 0 from source column 3.
  int x0 = std::max(x, 0), y0 = std::max(y, 0);
  int x1 = std::min(x + src._width, _width), y1 = std::min(y + src._height, _height);
  for (int py = y0; py < y1; ++py) {
    for (int px = x0; px < x1; ++px) {
      Rgba8 s = src.At(px - x, py - y);
      if (s.a == 0) continue;
      Rgba8& d = _pixels[static_cast<size_t>(py) * _width + px];
      float sa = s.a / 255.f, da = d.a / 255.f;
      // Above zero because transparent source pixels were skipped, so mix can divide by it. White
      // at alpha 128 over black at alpha 128 gives oa of about 0.752: grey 170 at alpha 192.
      float oa = sa + da * (1 - sa);
      auto mix = [&](uint8_t sc, uint8_t dc) {
        return ToByte((sc / 255.f * sa + dc / 255.f * da * (1 - sa)) / oa);
      };
      d = {mix(s.r, d.r), mix(s.g, d.g), mix(s.b, d.b), ToByte(oa)};
    }
  }
}

PixelImage::Bounds PixelImage::OpaqueBounds() const {
  // Inverted starting bounds let the first visible pixel set all four; maxX still at -1 means none
  // was found. Both ends are inclusive, hence the + 1 below: columns 2 to 5 give width 4.
  int minX = _width, minY = _height, maxX = -1, maxY = -1;
  for (int y = 0; y < _height; ++y) {
    for (int x = 0; x < _width; ++x) {
      if (At(x, y).a == 0) continue;
      minX = std::min(minX, x);
      maxX = std::max(maxX, x);
      minY = std::min(minY, y);
      maxY = std::max(maxY, y);
    }
  }
  if (maxX < 0) return {};
  return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

// The caller owns the returned texture, which must be destroyed before or along with its renderer.
SDL_Texture* PixelImage::CreateTexture(SDL_Renderer* renderer) const {
  if (Empty()) return nullptr;
  SDL_Texture* texture = SDL_CreateTexture(renderer, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, _width, _height);
  if (texture == nullptr) return nullptr;
  SDL_UpdateTexture(texture, nullptr, _pixels.data(), _width * 4);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeLinear);
  return texture;
}

bool PixelImage::SavePng(const std::string& path) const {
  if (Empty()) {
    Log::Error("Cannot save an empty image to " + path);
    return false;
  }
  std::error_code ec;
  auto parent = std::filesystem::path(path).parent_path();
  // Failure here does not throw or return; a folder that is still missing makes the PNG write
  // below fail, which is logged.
  if (!parent.empty()) std::filesystem::create_directories(parent, ec);
  // SDL only reads the pixels through the surface; the cast does not let it write them.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<Rgba8*>(_pixels.data()), _width, _height, 32,
                                                            _width * 4, SDL_PIXELFORMAT_RGBA32);
  if (surface == nullptr) {
    Log::Error("Cannot save " + path + ": " + SDL_GetError());
    return false;
  }
  bool ok = IMG_SavePNG(surface, path.c_str()) == 0;
  if (!ok) Log::Error("Cannot save " + path + ": " + SDL_GetError());
  // Frees only the surface header; the pixels stay owned by _pixels, which must outlive the
  // surface.
  SDL_FreeSurface(surface);
  return ok;
}

}  // namespace platform
