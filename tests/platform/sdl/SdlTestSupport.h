#pragma once
// Helpers for the SDL backend tests: where pictures go, counting pixels in screen rectangles
// (y up, as the backend draws), and small sprite assets written on the fly.
#include <SDL2/SDL.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>

#include "platform/render/RenderBackend.h"
#include "platform/sdl/PixelImage.h"

namespace platform::testing {

// build/<preset>/test-output, next to the test binary.
inline std::filesystem::path OutputDir() {
  char* base = SDL_GetBasePath();
  std::filesystem::path dir = base != nullptr ? std::filesystem::path(base) : std::filesystem::current_path();
  SDL_free(base);
  return dir / "test-output";
}

inline Quad QuadOf(Rect r) {
  return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}};
}

inline constexpr Rect FullUv{0, 0, 1, 1};

// Pixels of the rectangle (screen pixels, y up) for which the predicate holds.
inline int CountPixels(const PixelImage& image, Rect area, const std::function<bool(Rgba8)>& predicate) {
  int count = 0;
  for (int y = static_cast<int>(area.yMin()); y < static_cast<int>(area.yMax()); ++y) {
    for (int x = static_cast<int>(area.xMin()); x < static_cast<int>(area.xMax()); ++x) {
      if (predicate(image.AtYUp(x, y))) ++count;
    }
  }
  return count;
}

inline bool Near(Rgba8 a, Rgba8 b, int tolerance = 6) {
  return std::abs(a.r - b.r) <= tolerance && std::abs(a.g - b.g) <= tolerance && std::abs(a.b - b.b) <= tolerance;
}

// Far from grey: the colour emoji, not a tinted white glyph or a grey shape.
inline bool Colourful(Rgba8 c) {
  int hi = std::max({c.r, c.g, c.b}), lo = std::min({c.r, c.g, c.b});
  return hi - lo > 60;
}

// A folder of assets made for one test, removed afterwards.
class TempAssets {
 public:
  explicit TempAssets(const std::string& name)
      : _root(std::filesystem::temp_directory_path() / ("vorlen-sdl-" + name + "-" + std::to_string(::getpid()))) {
    std::filesystem::create_directories(_root);
  }
  ~TempAssets() {
    std::error_code ec;
    std::filesystem::remove_all(_root, ec);
  }
  std::string Root() const { return _root.string(); }
  // A horizontal gradient: red runs 0..255 from the left column to the right one.
  void WriteGradient(const std::string& file, int width, int height) const {
    PixelImage image(width, height);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) {
        auto v = static_cast<uint8_t>(x * 255 / (width - 1));
        image.Set(x, y, {v, v, v, 255});
      }
    }
    image.SavePng((_root / file).string());
  }
  void Write(const std::string& file, const PixelImage& image) const { image.SavePng((_root / file).string()); }

 private:
  std::filesystem::path _root;
};

}  // namespace platform::testing
