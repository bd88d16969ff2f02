// One busy UI frame through the SDL backend with the software renderer, drawn into memory:
// 48 quads (flat colours and panels), 20 emoji sprites and 50 short texts in Korean and
// English. Reports the time per frame and how many glyphs the steady frames rasterised
// (none expected: every glyph is cached after the first frame).
#include <SDL2/SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <chrono>
#include <string>
#include <vector>

#include "platform/sdl/OffscreenCapture.h"

using namespace platform;

namespace {

// Lists the corners around the edge, starting at the minimum corner and going along y first. Keep
// this order, since swapping two neighbours would make the outline cross itself.
Quad QuadOf(Rect r) {
  return {Vec2{r.xMin(), r.yMin()}, Vec2{r.xMin(), r.yMax()}, Vec2{r.xMax(), r.yMax()}, Vec2{r.xMax(), r.yMin()}};
}

// Holds the sprites and strings for the whole benchmark. Draw is const and submits the same
// objects in each frame, so caches filled by the first frame stay useful.
struct BusyScreen {
  std::array<Sprite, 4> Panels;
  std::array<Sprite, 10> Emoji;
  std::vector<std::string> Texts;

  BusyScreen() {
    for (size_t i = 0; i < Panels.size(); ++i) {
      Panels[i].Kind = SpriteKind::Panel;
      Panels[i].Shape = i % 2 == 0 ? SpriteShape::Rounded : SpriteShape::Circle;
      Panels[i].CornerRadius = 12;
      Panels[i].Fill = Color::FromRgba8(static_cast<uint8_t>(40 * i + 60), 120, 200);
      Panels[i].Outline = Color::White();
      Panels[i].OutlineWidth = 2;
    }
    const char* glyphs[10] = {"\xF0\x9F\x8D\x8E", "\xE2\x9A\x94\xEF\xB8\x8F", "\xF0\x9F\x9B\xA1\xEF\xB8\x8F",
                              "\xF0\x9F\x92\x8E", "\xF0\x9F\x94\xA5", "\xF0\x9F\x90\x89",
                              "\xF0\x9F\x92\x80", "\xE2\xAD\x90", "\xF0\x9F\xA7\xAA", "\xF0\x9F\x8E\x81"};
    for (size_t i = 0; i < Emoji.size(); ++i) {
      Emoji[i].Kind = SpriteKind::Emoji;
      Emoji[i].Shape = SpriteShape::Rounded;
      Emoji[i].CornerRadius = 10;
      Emoji[i].Fill = Color::FromRgba8(70, 70, static_cast<uint8_t>(80 + 10 * i));
      Emoji[i].Glyph = glyphs[i];
    }
    const char* words[5] = {"Lv.", "\xEA\xB3\xB5\xEA\xB2\xA9\xEB\xA0\xA5", "HP", "\xEA\xB3\xA8\xEB\x93\x9C", "x"};
    // The product is taken before the remainder, so numbers stay below 100: entry 15 gives 105 %
    // 100 = 5 and the text "Lv. 5".
    for (int i = 0; i < 50; ++i) Texts.push_back(std::string(words[i % 5]) + " " + std::to_string(i * 7 % 100));
  }

  void Draw(RenderBackend& r) const {
    for (int i = 0; i < 48; ++i) {
      // Eight columns, 65 apart, and six rows, 70 apart. The last quad starts at (465, 370) and
      // ends at (525, 430), clear of the emoji rows that begin at 460.
      Rect rect(10.f + (i % 8) * 65, 20.f + (i / 8) * 70, 60, 60);
      // Even cells pass no sprite and odd ones cycle through the four panels: cells 1, 3, 5 and 7
      // take panels 0 to 3, and cell 9 starts again at 0.
      const Sprite* sprite = i % 2 == 0 ? nullptr : &Panels[(i / 2) % Panels.size()];
      r.DrawSprite(sprite, QuadOf(rect), Rect(0, 0, 1, 1), Color::FromRgba8(200, 180, 160), nullptr);
    }
    for (int i = 0; i < 20; ++i) {
      Rect rect(10.f + (i % 5) * 105, 460.f + (i / 5) * 105, 96, 96);
      // Twenty draws over ten sprites, so each emoji appears twice per frame.
      r.DrawSprite(&Emoji[i % Emoji.size()], QuadOf(rect), Rect(0, 0, 1, 1), Color::White(), nullptr);
    }
    for (int i = 0; i < 50; ++i) {
      // Ten rows only 8 units apart, from y = 890 down to 818, so texts of size 24 overlap. That
      // adds blending work without needing a larger screen.
      r.DrawText(Texts[i], {10.f + (i % 5) * 105, 890.f - (i / 5) * 8}, TextStyle{24, i % 3 == 0, Color::White()});
    }
  }
};

// Draws the same screen once per iteration and reports its own millisecond figure beside the
// library's timing. It skips when no offscreen window can be opened.
void BM_SoftwareUiFrame(benchmark::State& state) {
  // A renderer hint only counts when the renderer is created, so it is set before the capture is
  // built.
  SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
  OffscreenCaptureOptions options;
  options.Renderer = RendererChoice::Software;
  OffscreenCapture capture(options);
  if (!capture.IsOpen()) {
    state.SkipWithError("no offscreen window");
    return;
  }
  BusyScreen screen;
  SdlRenderBackend& backend = capture.Backend();
  capture.Render([&](RenderBackend& r) { screen.Draw(r); });  // builds every texture once
  // Clears what the warm-up draw counted, so any later miss means a glyph was rasterised again in
  // a steady frame.
  backend.ResetGlyphStats();
  std::chrono::duration<double, std::milli> drawing{0};
  for (auto _ : state) {
    auto start = std::chrono::steady_clock::now();
    backend.BeginFrame(Color::FromRgba8(20, 20, 30));
    screen.Draw(backend);
    backend.EndFrame();
    // Sums the time from BeginFrame to the end of EndFrame; dividing by the iterations afterwards
    // gives the mean per frame.
    drawing += std::chrono::steady_clock::now() - start;
  }
  state.counters["ms_per_frame"] = drawing.count() / static_cast<double>(state.iterations());
  state.counters["glyph_misses_after_first_frame"] = static_cast<double>(backend.GlyphStats().Misses);
  state.counters["glyph_hits_per_frame"] =
      benchmark::Counter(static_cast<double>(backend.GlyphStats().Hits), benchmark::Counter::kAvgIterations);
}
BENCHMARK(BM_SoftwareUiFrame)->Unit(benchmark::kMillisecond);

}  // namespace
