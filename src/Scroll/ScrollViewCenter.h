#pragma once
// Scrolls a scroll view so that a given item sits in the middle of its visible window (the
// mask), at once, without animation.
//
// The visible window is the rectangle of the first mask below the scroll view (a Mask first,
// else a RectMask2D, inactive ones included) unless the scene names one. An axis is centred
// only when the view scrolls along it and its content is larger than the viewport there; on
// any other axis the position is left alone (content that fits has nothing to scroll, and the
// centring step would divide by zero or run backwards). Unless the view's movement is
// unrestricted, the result is clamped, so an item near an end of the content leaves the view at
// that end rather than centred. Without a mask, a scroll view or content, nothing moves.
#include <optional>

#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/util/Math.h"

class ScrollViewCenter : public platform::Component {
 public:
  // Scene data; found by Reset when not set.
  platform::Handle<platform::RectTransform> maskTransform;
  // Taken from this node when the component wakes.
  platform::Handle<platform::ScrollRect> mScrollArea;
  platform::Handle<platform::RectTransform> mScrollTransform;
  platform::Handle<platform::RectTransform> mContent;

  void CenterOnItem(platform::RectTransform* target);
  // The world position of the centre of the target's rectangle.
  static platform::Vec2 GetWidgetWorldPoint(platform::RectTransform& target);
  // A world point in the target's local space.
  static platform::Vec2 GetWorldPointInWidget(platform::RectTransform& target, platform::Vec2 worldPoint);
  // Finds the mask when none is set.
  void Reset();

  // The normalised position along one axis that moves an item `offset` units (mask centre minus
  // item centre, in the scroll view's space) onto the mask's centre, from `normalized`; clamped
  // to [0, 1] when asked. Nothing when the content is no larger than the view along the axis.
  static std::optional<float> CenteredAxisPosition(float normalized, float offset, float contentLength,
                                                   float viewLength, bool clamp);

 protected:
  void Awake() override;
};
