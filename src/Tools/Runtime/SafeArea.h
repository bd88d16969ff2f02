#pragma once
// Fits a canvas panel into the part of the screen that notches and rounded corners leave
// free: its anchors are set to the screen's safe area as fractions of the screen, so the
// panel's content stays clear of them on every device.
//
// The safe area is read when the component wakes and again every frame, and applied only when
// it, the screen size or the orientation changed since the last application; the first
// refresh always applies. Turning ConformX or ConformY off lets the panel span the whole
// screen along that axis. Nothing is set while the screen reports no size, or when a computed
// anchor would be negative; the next change is applied again.
//
// The panel is the layout rectangle of the component's own node unless the builder names
// another one.
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/AppServices.h"
#include "platform/util/Math.h"

namespace Tesk::Tools {

class SafeArea : public platform::Component {
 public:
  // Orientation as last applied; AutoRotation, which no screen reports, until the first time.
  enum class Orientation : int {
    Unknown = 0,
    Portrait = 1,
    PortraitUpsideDown = 2,
    LandscapeLeft = 3,
    LandscapeRight = 4,
    AutoRotation = 5,
  };

  platform::Handle<platform::RectTransform> Panel;
  bool ConformX = true;
  bool ConformY = true;
  // Writes an information line on every application.
  bool Logging = false;

  // Reads the screen and applies its safe area if anything changed.
  void Refresh();

  // The safe area last applied (pixels), before the conform adjustments.
  platform::Rect LastSafeArea() const { return _lastSafeArea; }

 protected:
  void Awake() override;
  void Update() override { Refresh(); }

 private:
  void ApplySafeArea(platform::Rect area, int screenWidth, int screenHeight);
  static Orientation FromScreen(platform::ScreenOrientation orientation);

  platform::Rect _lastSafeArea{0, 0, 0, 0};
  platform::Vec2Int _lastScreenSize{0, 0};
  Orientation _lastOrientation = Orientation::AutoRotation;
};

}  // namespace Tesk::Tools
