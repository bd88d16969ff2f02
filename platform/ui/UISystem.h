#pragma once
// Ties the canvas UI into the frame loop. The first canvas, event system or input action that
// is enabled while a Runtime runs installs two hooks into it:
//
//   Input phase   the pointer events queued since the last frame are applied one by one, in
//                 order: first to the input actions (their callbacks run), then to the current
//                 event system (press, drag, release, click, scroll)
//   Layout phase  root overlay canvases refit the screen, then marked layouts rebuild
//
// Drawing is left to whoever owns the window: it calls UIRenderer::RenderFrame between its
// BeginFrame and EndFrame. The hooks belong to the Runtime; a new Runtime gets its own when the
// next canvas, event system or action is enabled under it.
namespace platform {

class UISystem {
 public:
  static void EnsureInstalled();
  static void RunInputPhase();
  static void RunLayoutPhase();
};

}  // namespace platform
