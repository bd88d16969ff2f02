#pragma once
// Keeps a portrait screen's whole reference area on screen whatever shape the window takes: the
// canvas scaler follows the window's width while the window is as narrow as the reference or
// narrower, and its height once it is wider. The canvas is then never narrower or shorter than
// the reference resolution, so a layout made for 1080 x 1920 units is never squeezed: a wider
// window adds room at the sides, a taller one room above and below.
//
// Sits beside the canvas scaler on a root canvas; looks at the screen every frame, before the
// frame's layout.
#include "platform/core/Component.h"
#include "platform/util/Math.h"

namespace Tesk::Engine {

class PortraitCanvasFit : public platform::Component {
 public:
  // The scaler's match for a screen: 0 (width) or 1 (height).
  static float MatchFor(platform::Vec2Int screen, platform::Vec2 reference);

 protected:
  void OnEnable() override { Fit(); }
  void Update() override { Fit(); }

 private:
  void Fit();
};

}  // namespace Tesk::Engine
