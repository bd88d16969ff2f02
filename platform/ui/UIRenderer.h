#pragma once
// Draws every active canvas through a render backend.
//
//   for each canvas layer, back to front (Canvas::GetLayersInDrawOrder)
//     walk its nodes in drawing order (CanvasWalk)
//       for each enabled graphic on the node, in component order
//         skip it when its group opacity is 0 or its clip is empty
//         set the backend's clip when it changed, then Graphic::Draw
//   reset the clip
//
// BeginFrame and EndFrame belong to whoever owns the window; the app calls RenderFrame between
// them in the Render phase, tests call it directly with a backend that records what it gets.
namespace platform {

class RenderBackend;
class Runtime;

class UIRenderer {
 public:
  // Returns the number of graphics drawn.
  static int RenderFrame(RenderBackend& backend);
  // Draws into the current backend in every Render phase of the runtime; returns the hook id.
  // Hooks run in the order they were added: add the window's BeginFrame hook before this one
  // and its EndFrame hook after.
  static int AddRenderHook(Runtime& runtime);
};

}  // namespace platform
