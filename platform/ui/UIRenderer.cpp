/*
 * Turns the canvases' node trees into backend draw calls, remembering the clip last sent so that
 * neighbouring graphics under the same clip share one SetClip. The render hook asks for the
 * current backend anew on each run instead of keeping a reference.
 */
#include "platform/ui/UIRenderer.h"

#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/RenderBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasWalk.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/LayoutUtility.h"

namespace platform {

int UIRenderer::RenderFrame(RenderBackend& backend) {
  static std::vector<Canvas*> layers;  // kept between frames: no allocation per frame
  layers.clear();
  Canvas::GetLayersInDrawOrder(layers);
  std::optional<Rect> currentClip;
  bool clipSet = false;
  int drawn = 0;
  for (Canvas* layer : layers) {
    CanvasWalk::Walk(*layer, [&](Node& node, const UIWalkState& state) {
      if (state.HideOwnGraphics || state.Alpha <= 0) return;
      if (state.Clip && (state.Clip->width <= 0 || state.Clip->height <= 0)) return;
      for (size_t i = 0; i < node.ComponentCount(); ++i) {
        auto* graphic = ComponentCast<Graphic>(node.GetComponentAt(i));
        if (graphic == nullptr || !LayoutUtility::IsUsable(graphic)) continue;
        // currentClip starts out empty, just like an unclipped graphic's clip, so clipSet is
        // needed to make the first graphic send its clip even when that is none.
        if (!clipSet || currentClip != state.Clip) {
          backend.SetClip(state.Clip);
          currentClip = state.Clip;
          clipSet = true;
        }
        UIDrawContext context{&backend, state.Camera, state.Alpha, state.Clip};
        graphic->Draw(context);
        ++drawn;
      }
    });
  }
  // Nothing needs undoing when no clip was sent or the last one sent was none.
  if (clipSet && currentClip) backend.SetClip(std::nullopt);
  layers.clear();
  return drawn;
}

int UIRenderer::AddRenderHook(Runtime& runtime) {
  return runtime.AddHook(FramePhase::Render, [] { RenderFrame(RenderBackend::Current()); });
}

}  // namespace platform
