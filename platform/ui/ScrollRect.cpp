/*
 * Moves a content rectangle inside a viewport in response to drags, wheel steps, scrollbars and
 * normalised positions. Handlers and setters change the content's anchored position; LateUpdate
 * then applies spring or glide, measures drag speed, updates the scrollbars and raises
 * OnValueChanged. _viewBounds and _contentBounds cache both rectangles in the viewport's local
 * space. CalculateOffset reads only these caches, so UpdateBounds has to run first whenever
 * something may have moved.
 */
#include "platform/ui/ScrollRect.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/Scrollbar.h"
#include "platform/ui/UIMath.h"

namespace platform {
namespace {

// Critically damped spring towards target, as a value smoothed over smoothTime seconds.
float SmoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2 / smoothTime;
  float x = omega * dt;
  // A polynomial approximation of exp(-x). With smoothTime 0.1 and dt 0.02, x is 0.4 and decay
  // about 0.67; from rest, a target 10 away is approached by about 0.6 in this first step while
  // the velocity rises to about 54.
  float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * decay;
  float output = target + (change + temp) * decay;
  // True when the step has passed the target; the value then stops exactly there instead of
  // swinging back.
  if ((target - current > 0) == (output > target)) {
    output = target;
    velocity = dt > 0 ? (output - target) / dt : 0;
  }
  return output;
}

// How far a drag past the end moves the content: less and less the further it goes.
float RubberDelta(float overStretching, float viewSize) {
  if (viewSize <= 0) return 0;
  // The result approaches viewSize but never reaches it. With a view of 200, a pull of 100 past
  // the end shows as about 43.
  float magnitude = (1 - 1 / (std::fabs(overStretching) * 0.55f / viewSize + 1)) * viewSize;
  return overStretching < 0 ? -magnitude : magnitude;
}

}  // namespace

RectTransform* ScrollRect::Viewport() const {
  if (RectTransform* v = _viewport.Get()) return v;
  return &RectTransform::Of(GetNode());
}

// Also called by OnEnable with the bar already stored, to subscribe again. The old listener is
// removed first, so a bar is not subscribed twice. While the component is inactive only the bar is
// remembered.
void ScrollRect::SetHorizontalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = _horizontalBar.Get()) old->OnValueChanged.RemoveListener(_horizontalListener);
  _horizontalBar = bar;
  _horizontalListener = 0;
  if (bar != nullptr && IsActiveAndEnabled())
    _horizontalListener = bar->OnValueChanged.AddListener([this](float v) { SetHorizontalNormalizedPosition(v); });
}

void ScrollRect::SetVerticalScrollbar(Scrollbar* bar) {
  if (Scrollbar* old = _verticalBar.Get()) old->OnValueChanged.RemoveListener(_verticalListener);
  _verticalBar = bar;
  _verticalListener = 0;
  if (bar != nullptr && IsActiveAndEnabled())
    _verticalListener = bar->OnValueChanged.AddListener([this](float v) { SetVerticalNormalizedPosition(v); });
}

void ScrollRect::UpdateBounds() {
  RectTransform* viewport = Viewport();
  _viewBounds = viewport->GetRect();
  RectTransform* content = Content();
  if (content == nullptr) {
    _contentBounds = {};
    return;
  }
  std::array<Vec2, 4> corners;
  content->GetWorldCorners(corners);
  // Going through world space lets content and viewport have different parents and still be
  // compared in one space.
  Affine2 toView = viewport->LocalToWorld().Inverse();
  for (Vec2& c : corners) c = toView.Apply(c);
  Rect b = ui::BoundsOf(corners);
  // Content smaller than the view moves as if it were view-sized, anchored at its pivot.
  Vec2 size = b.size(), centre = b.center(), pivot = content->Pivot();
  for (int axis = 0; axis < 2; ++axis) {
    float excess = ui::Axis(_viewBounds.size(), axis) - ui::Axis(size, axis);
    if (excess > 0) {
      // Shifting the centre keeps the pivot point in place while the box grows. Content 100 wide
      // with pivot 0 in a view of 300 has an excess of 200, so the centre moves 100 right and the
      // left edge stays put.
      ui::SetAxis(centre, axis, ui::Axis(centre, axis) - excess * (ui::Axis(pivot, axis) - 0.5f));
      ui::SetAxis(size, axis, ui::Axis(_viewBounds.size(), axis));
    }
  }
  _contentBounds = {centre.x - size.x / 2, centre.y - size.y / 2, size.x, size.y};
}

// Returns the correction that brings the content back to its end after a move by delta, or zero if
// no gap would open. Delta is relative to the position at which _contentBounds was last taken.
// Gaps up to 0.001 are ignored, so rounding does not keep the spring running.
Vec2 ScrollRect::CalculateOffset(Vec2 delta) const {
  Vec2 offset;
  if (Movement == MovementType::Unrestricted) return offset;
  Vec2 min = _contentBounds.min(), max = _contentBounds.max();
  if (Horizontal) {
    float minOffset = _viewBounds.xMin() - (min.x + delta.x);
    float maxOffset = _viewBounds.xMax() - (max.x + delta.x);
    if (minOffset < -0.001f) offset.x = minOffset;
    else if (maxOffset > 0.001f) offset.x = maxOffset;
  }
  if (Vertical) {
    float minOffset = _viewBounds.yMin() - (min.y + delta.y);
    float maxOffset = _viewBounds.yMax() - (max.y + delta.y);
    if (maxOffset > 0.001f) offset.y = maxOffset;
    else if (minOffset < -0.001f) offset.y = minOffset;
  }
  return offset;
}

void ScrollRect::SetContentAnchoredPosition(Vec2 position) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  Vec2 current = content->AnchoredPosition();
  // A locked axis keeps its present value, so callers may pass a full two-axis position.
  if (!Horizontal) position.x = current.x;
  if (!Vertical) position.y = current.y;
  if (position != current) {
    content->SetAnchoredPosition(position);
    UpdateBounds();
  }
}

float ScrollRect::NormalizedOnAxis(int axis) {
  UpdateBounds();
  float contentSize = ui::Axis(_contentBounds.size(), axis), viewSize = ui::Axis(_viewBounds.size(), axis);
  float contentMin = ui::Axis(_contentBounds.min(), axis), viewMin = ui::Axis(_viewBounds.min(), axis);
  // With nothing to scroll the division below would be by zero or nearly so; the answer is then
  // one of the two ends.
  if (contentSize <= viewSize || Mathf::Approximately(contentSize, viewSize)) return viewMin > contentMin ? 1.f : 0.f;
  // Not clamped: while elastic content is pulled past an end, the result lies below 0 or above 1.
  return (viewMin - contentMin) / (contentSize - viewSize);
}

void ScrollRect::SetNormalizedOnAxis(float value, int axis) {
  RectTransform* content = Content();
  if (content == nullptr) return;
  UpdateBounds();
  float hidden = ui::Axis(_contentBounds.size(), axis) - ui::Axis(_viewBounds.size(), axis);
  // Content 500 long in a view of 200 hides 300, so a value of 0.25 puts the content's minimum
  // edge 75 before the view's.
  float targetMin = ui::Axis(_viewBounds.min(), axis) - value * hidden;
  Vec2 position = content->AnchoredPosition();
  float next = ui::Axis(position, axis) + targetMin - ui::Axis(_contentBounds.min(), axis);
  if (std::fabs(next - ui::Axis(position, axis)) > 0.01f) {
    ui::SetAxis(position, axis, next);
    content->SetAnchoredPosition(position);
    // A position set from outside ends the glide on this axis; otherwise LateUpdate would carry
    // the content away from it.
    ui::SetAxis(_velocity, axis, 0);
    UpdateBounds();
  }
}

Vec2 ScrollRect::NormalizedPosition() { return {NormalizedOnAxis(0), NormalizedOnAxis(1)}; }

void ScrollRect::SetNormalizedPosition(Vec2 position) {
  SetNormalizedOnAxis(position.x, 0);
  SetNormalizedOnAxis(position.y, 1);
}

bool ScrollRect::LocalCursor(const PointerEventData& e, Vec2& local) const {
  Canvas* canvas = Canvas::Find(GetNode());
  return RectTransformUtility::ScreenPointToLocalPointInRectangle(*Viewport(), e.Position,
                                                                  canvas != nullptr ? canvas->EventCamera() : nullptr, local);
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData& e) {
  // Stops a gliding view on the press itself, even if no drag follows.
  if (e.Button == PointerButton::Left) _velocity = {};
}

void ScrollRect::OnBeginDrag(PointerEventData& e) {
  if (e.Button != PointerButton::Left || Content() == nullptr) return;
  UpdateBounds();
  // If the cursor cannot be converted, _dragging stays false and the OnDrag calls that follow are
  // ignored.
  if (!LocalCursor(e, _pointerStart)) return;
  _contentStart = Content()->AnchoredPosition();
  _dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& e) {
  if (!_dragging || e.Button != PointerButton::Left || Content() == nullptr) return;
  Vec2 local;
  if (!LocalCursor(e, local)) return;
  UpdateBounds();
  // Measured from the start of the drag instead of being added up per event, so the resistance
  // below does not accumulate and the content returns with the pointer.
  Vec2 position = _contentStart + (local - _pointerStart);
  Vec2 offset = CalculateOffset(position - Content()->AnchoredPosition());
  position += offset;
  if (Movement == MovementType::Elastic) {
    // The offset has already put the content at its end; subtracting the damped distance lets it
    // go past by only that much.
    if (offset.x != 0) position.x -= RubberDelta(offset.x, _viewBounds.width);
    if (offset.y != 0) position.y -= RubberDelta(offset.y, _viewBounds.height);
  }
  SetContentAnchoredPosition(position);
}

void ScrollRect::OnEndDrag(PointerEventData& e) {
  if (e.Button == PointerButton::Left) _dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& e) {
  if (Content() == nullptr) return;
  UpdateBounds();
  Vec2 delta = e.ScrollDelta;
  delta.y = -delta.y;  // the wheel turned up shows what lies above: the content moves down
  if (Vertical && !Horizontal) {
    // A view that scrolls on one axis takes the stronger of the two wheel directions, so a plain
    // vertical wheel also drives a horizontal view.
    if (std::fabs(delta.x) > std::fabs(delta.y)) delta.y = delta.x;
    delta.x = 0;
  }
  if (Horizontal && !Vertical) {
    if (std::fabs(delta.y) > std::fabs(delta.x)) delta.x = delta.y;
    delta.y = 0;
  }
  _scrolling = true;
  Vec2 position = Content()->AnchoredPosition() + delta * ScrollSensitivity;
  // Only Clamped stops at the end here; Elastic may overshoot and is pulled back in LateUpdate.
  if (Movement == MovementType::Clamped) position += CalculateOffset(position - Content()->AnchoredPosition());
  SetContentAnchoredPosition(position);
}

void ScrollRect::LateUpdate() {
  RectTransform* content = Content();
  if (content == nullptr) return;
  float dt = Time::UnscaledDeltaTime();
  UpdateBounds();
  Vec2 offset = CalculateOffset({});
  // Spring and glide wait while the pointer holds the content. The dt check also prevents a step
  // when no time has passed.
  if (!_dragging && dt > 0 && (offset != Vec2{} || _velocity != Vec2{})) {
    Vec2 position = content->AnchoredPosition();
    for (int axis = 0; axis < 2; ++axis) {
      float v = ui::Axis(_velocity, axis);
      if (Movement == MovementType::Elastic && ui::Axis(offset, axis) != 0) {
        float current = ui::Axis(position, axis);
        // Overshoot from the wheel springs back three times more slowly in the frame of the wheel
        // step; _scrolling is cleared at the end of this method.
        float smooth = _scrolling ? Elasticity * 3 : Elasticity;
        ui::SetAxis(position, axis, SmoothDamp(current, current + ui::Axis(offset, axis), v, smooth, dt));
        if (std::fabs(v) < 1) v = 0;
      } else if (Inertia) {
        // Raising the rate to dt makes the slowdown independent of the frame rate: at 0.135, half
        // a second leaves about 37% of the speed.
        v *= std::pow(DecelerationRate, dt);
        // Decay alone would approach zero without ending, so speeds below one unit per second are
        // cut off.
        if (std::fabs(v) < 1) v = 0;
        ui::SetAxis(position, axis, ui::Axis(position, axis) + v * dt);
      } else {
        v = 0;
      }
      ui::SetAxis(_velocity, axis, v);
    }
    if (Movement == MovementType::Clamped) position += CalculateOffset(position - content->AnchoredPosition());
    SetContentAnchoredPosition(position);
  }
  if (_dragging && Inertia && dt > 0 && _hasPrevious) {
    Vec2 measured = (content->AnchoredPosition() - _previousPosition) / dt;
    // Blends the measured speed in gradually, 20% at a dt of 0.02, so one uneven frame does not
    // decide the glide after release.
    _velocity = Vec2::Lerp(_velocity, measured, std::min(1.f, dt * 10));
  }
  UpdateBounds();
  if (!_hasPrevious || !(_viewBounds == _previousView) || !(_contentBounds == _previousContent) ||
      content->AnchoredPosition() != _previousPosition) {
    UpdateScrollbars();
    OnValueChanged.Invoke(NormalizedPosition());
    UpdatePrevious();
  }
  _scrolling = false;
}

void ScrollRect::UpdateScrollbars() {
  Vec2 offset = CalculateOffset({});
  if (Scrollbar* bar = _horizontalBar.Get()) {
    // The handle shows the visible share and shrinks during overshoot: a view of 200 over content
    // of 800 gives 0.25, or 0.1875 when pulled 50 past the end.
    float size = _contentBounds.width > 0 ? (_viewBounds.width - std::fabs(offset.x)) / _contentBounds.width : 1;
    bar->SetSize(std::clamp(size, 0.f, 1.f));
    // Set without notifying, since a notification would return through the listener to
    // SetNormalizedOnAxis, which can clear the velocity.
    bar->SetValueWithoutNotify(HorizontalNormalizedPosition());
  }
  if (Scrollbar* bar = _verticalBar.Get()) {
    float size = _contentBounds.height > 0 ? (_viewBounds.height - std::fabs(offset.y)) / _contentBounds.height : 1;
    bar->SetSize(std::clamp(size, 0.f, 1.f));
    bar->SetValueWithoutNotify(VerticalNormalizedPosition());
  }
}

void ScrollRect::UpdatePrevious() {
  _hasPrevious = true;
  _previousView = _viewBounds;
  _previousContent = _contentBounds;
  if (RectTransform* content = Content()) _previousPosition = content->AnchoredPosition();
}

void ScrollRect::OnEnable() {
  SetHorizontalScrollbar(_horizontalBar.Get());
  SetVerticalScrollbar(_verticalBar.Get());
  // Forces the next LateUpdate that has content to refresh the scrollbars and raise
  // OnValueChanged, and keeps an old position from being measured as drag speed.
  _hasPrevious = false;
}

// The listeners capture this, so they are removed here; the bars stay stored for OnEnable.
// Clearing the drag and velocity keeps old motion from resuming later.
void ScrollRect::OnDisable() {
  if (Scrollbar* bar = _horizontalBar.Get()) bar->OnValueChanged.RemoveListener(_horizontalListener);
  if (Scrollbar* bar = _verticalBar.Get()) bar->OnValueChanged.RemoveListener(_verticalListener);
  _horizontalListener = _verticalListener = 0;
  _dragging = false;
  _velocity = {};
}

}  // namespace platform
