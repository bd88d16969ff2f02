#pragma once
// Fires a response bound in the scene once the content area has stayed fully inside the
// visible area for OnScreenTime seconds of game time: a reward card scrolled into view, a
// stage panel the carousel settled on.
//
// The visible area (the viewport) is the topmost layout rectangle of the content's hierarchy,
// found the first time the component is enabled with content set and kept afterwards. Each
// frame the content's four world corners are mapped into the viewport's local space and their
// box is compared with the viewport's rectangle; touching an edge counts as inside, depth is
// not compared. The response fires at most once per uninterrupted stay inside: the trigger
// re-arms on the first frame the content is not fully inside, and that frame's game time
// starts the next dwell. Neither the dwell start nor the armed state is reset by a re-enable,
// so content inside from the first frame fires as soon as the game clock passes OnScreenTime.
//
// Content that no longer exists (never set, or destroyed) is not on screen: it re-arms the
// trigger like content outside does, and never fires. Without a viewport (no content when
// first enabled, or a content root that is no layout rectangle) the trigger stays idle.
//
// Game time is the scaled clock (platform::Time::TimeSinceStart): a pause hold stops the dwell.
#include <array>

#include "StateChannels/InspectorEvent.h"
#include "platform/core/Component.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/Math.h"

namespace Tesk::Tools {

class OnScreenEventTrigger : public platform::Component {
 public:
  // A box by its centre and half-extents.
  struct Box {
    platform::Vec3 Center;
    platform::Vec3 Extents;
    platform::Vec3 Min() const { return Center - Extents; }
    platform::Vec3 Max() const { return Center + Extents; }
  };

  // The area whose visibility is watched.
  platform::Handle<platform::RectTransform> Content;
  // Seconds of game time the content must stay fully inside before the response fires.
  float OnScreenTime = 0.8f;
  InspectorEvent<> OnScreenEvent;

  platform::RectTransform* Viewport() const { return _viewport.Get(); }
  // The content's box in the viewport's local space, as of the last frame.
  const Box& ContentBounds() const { return _contentBounds; }
  // The viewport's rectangle in its own local space, as of the last enable.
  const Box& ViewportBounds() const { return _viewportBounds; }
  bool IsOnScreenTriggered() const { return _isOnScreenTriggered; }

 protected:
  // The trigger sits on a canvas element: its node gets a layout rectangle if it has none.
  void Awake() override;
  void OnEnable() override;
  void Update() override;

 private:
  // Computes _contentBounds; false when there is no content to compute it for.
  bool ComputeContentBounds(const platform::RectTransform& viewport);
  bool IsContentInside() const;

  platform::Handle<platform::RectTransform> _viewport;
  Box _contentBounds;
  Box _viewportBounds;
  // Game time, seconds, of the last frame in which the content was not fully inside.
  double _lastOnScreenTime = 0;
  bool _isOnScreenTriggered = false;
  std::array<platform::Vec2, 4> _corners{};
};

}  // namespace Tesk::Tools
