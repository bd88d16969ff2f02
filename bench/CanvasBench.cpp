// A screen like the game's backpack, laid out by the UI and drawn by the SDL software renderer
// offscreen: 48 grid cells, 20 item images and 50 texts. Reports milliseconds per frame and how
// often the glyph cache misses once the first frame has filled it.
//
//   BM_BackpackScreenLayoutAndRender   a game frame: layout, draw, present
//   BM_BackpackScreenTrianglesOnly     the same with every quad drawn as triangles (the general
//                                      path the fast one is held against)
//   BM_FrameReadback                   reading a finished 540 x 960 frame back into memory, which
//                                      only tests and screenshots do
#include <benchmark/benchmark.h>
#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;

namespace {

// Chooses what the timed loop repeats; the scene and the warm-up frames are the same either way.
enum class Measure { Frame, Readback };

// Builds the screen once, draws two untimed frames, then times either whole frames or readbacks of
// the frame already drawn. The quad path is fixed when the capture is created, so each call
// measures a single path.
void BackpackScreen(benchmark::State& state, QuadPath quads, Measure measure) {
  // The final 0 keeps a driver already set in the environment. This has to come before the capture
  // opens its window, or the choice would come too late.
  setenv("SDL_VIDEODRIVER", "offscreen", 0);
  Runtime runtime;
  OffscreenCaptureOptions options;
  options.Renderer = RendererChoice::Software;
  options.Render.Quads = quads;
  OffscreenCapture capture(options);
  if (!capture.IsOpen()) {
    state.SkipWithError("no offscreen window");
    return;
  }
  RenderBackend::SetCurrent(&capture.Backend());

  // The images below are given pointers to these local sprites, so the sprites must stay in scope
  // until the last frame is drawn.
  Sprite cell;
  cell.Kind = SpriteKind::Panel;
  cell.Shape = SpriteShape::Rounded;
  cell.CornerRadius = 12;
  cell.Fill = Color::FromRgba8(70, 60, 50);
  const char* glyphs[] = {"\xF0\x9F\x97\xA1", "\xF0\x9F\x9B\xA1", "\xF0\x9F\x8D\x8E", "\xF0\x9F\x92\x8E",
                          "\xF0\x9F\xA7\xAA"};
  Sprite items[5];
  for (int i = 0; i < 5; ++i) {
    items[i].Kind = SpriteKind::Emoji;
    items[i].Shape = SpriteShape::Rounded;
    items[i].CornerRadius = 10;
    items[i].Fill = Color::FromRgba8(60 + 30 * i, 90, 140);
    items[i].Glyph = glyphs[i];
  }
  // Filled in by the build callback; the frame lambda needs it to mark the grid for layout.
  RectTransform* grid = nullptr;
  Instantiate(nullptr, "Canvas", [&](Node& root) {
    root.AddComponent<Canvas>();
    root.AddComponent<CanvasScaler>();
    RectTransform::Of(root);
    Node* gridNode = root.CreateChild("Grid");
    grid = &RectTransform::Of(*gridNode);
    grid->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    // Room for 8 columns and 6 rows: 8 * 116 + 7 * 4 = 956 wide and 6 * 116 + 5 * 4 = 716 high.
    grid->SetSizeDelta({960, 720});
    auto& layout = gridNode->AddComponent<GridLayoutGroup>();
    layout.CellSize = {116, 116};
    layout.Spacing = {4, 4};
    layout.ConstraintMode = GridLayoutGroup::Constraint::FixedColumnCount;
    layout.ConstraintCount = 8;
    for (int i = 0; i < 48; ++i) gridNode->CreateChild("Cell")->AddComponent<Image>().SetSprite(&cell);
    for (int i = 0; i < 20; ++i) {
      Node* item = root.CreateChild("Item");
      auto& rect = RectTransform::Of(*item);
      rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      // The 120 step equals a grid cell plus its spacing. Twenty items make rows of 8, 8 and 4;
      // item 19 lands at (-60, -60).
      rect.SetAnchoredPosition({-420.f + 120.f * (i % 8), -300.f + 120.f * (i / 8)});
      rect.SetSizeDelta({110, 110});
      item->AddComponent<Image>().SetSprite(&items[i % 5]);
    }
    for (int i = 0; i < 50; ++i) {
      Node* label = root.CreateChild("Text");
      auto& rect = RectTransform::Of(*label);
      rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
      // Five labels to a row, in two blocks of 25. Rows 0 to 4 have y from 500 to 740; from label
      // 25 on, 900 is taken off, so label 25 gets 500 + 300 - 900 = -100 and label 49 gets 140.
      rect.SetAnchoredPosition({-400.f + 200.f * (i % 5), 500.f + 60.f * (i / 5) - 900.f * (i >= 25)});
      rect.SetSizeDelta({190, 56});
      auto& text = label->AddComponent<Text>();
      text.SetText(i % 2 ? "+" + std::to_string(i * 7) : "공격 " + std::to_string(i));
      text.FontSize = 36;
    }
  });
  SdlRenderBackend& backend = capture.Backend();
  auto frame = [&] {
    // Nothing in the scene changes between frames, so the grid is marked by hand before the step
    // to keep layout work in the measurement.
    LayoutRebuilder::MarkLayoutForRebuild(grid);
    runtime.Step();
    backend.BeginFrame(Color::Black());
    UIRenderer::RenderFrame(backend);
    backend.EndFrame();
  };
  frame();  // fill the caches
  frame();
  // Drops the warm-up counts, so the counters below cover the timed loop alone.
  backend.ResetGlyphStats();
  if (measure == Measure::Frame) {
    for (auto _ : state) frame();
  } else {
    // No frame is drawn in this loop; each pass reads back the second warm-up frame.
    for (auto _ : state) benchmark::DoNotOptimize(backend.ReadFrame());
  }
  auto stats = backend.GlyphStats();
  // A total over the whole run, unlike the hits, which are divided by the iteration count.
  state.counters["glyph_misses_after_first_frame"] = static_cast<double>(stats.Misses);
  state.counters["glyph_hits_per_frame"] = benchmark::Counter(static_cast<double>(stats.Hits),
                                                              benchmark::Counter::kAvgIterations);
  // Clears the global pointer before the capture that owns the backend goes out of scope.
  RenderBackend::SetCurrent(nullptr);
}

void BM_BackpackScreenLayoutAndRender(benchmark::State& state) { BackpackScreen(state, QuadPath::Fast, Measure::Frame); }
BENCHMARK(BM_BackpackScreenLayoutAndRender)->Unit(benchmark::kMillisecond);

void BM_BackpackScreenTrianglesOnly(benchmark::State& state) {
  BackpackScreen(state, QuadPath::TrianglesOnly, Measure::Frame);
}
BENCHMARK(BM_BackpackScreenTrianglesOnly)->Unit(benchmark::kMillisecond);

void BM_FrameReadback(benchmark::State& state) { BackpackScreen(state, QuadPath::Fast, Measure::Readback); }
BENCHMARK(BM_FrameReadback)->Unit(benchmark::kMillisecond);

}  // namespace
