#pragma once
// A scroll view: a content rectangle dragged inside a viewport.
//
// Dragging moves the content with the pointer. Movement past the content's ends is stopped
// (Clamped), resisted and sprung back (Elastic, over Elasticity seconds), or allowed
// (Unrestricted). Released with speed, the content glides on (Inertia), slowing by
// DecelerationRate per second. The mouse wheel scrolls by ScrollSensitivity per step. Time is
// unscaled: a scroll view keeps working while the game is paused.
//
// The normalised position runs 0..1 on each axis over the range the content can move: 0 shows
// its left (bottom) end, 1 its right (top) end. Content no larger than the viewport counts as
// at 0 (or 1 when it sits past the viewport's start). OnValueChanged hears the normalised
// position whenever the content or either rectangle moved, once per frame at most.
#include "platform/core/Object.h"
#include "platform/ui/EventHandlers.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Scrollbar;

class ScrollRect : public Component,
                   public IInitializePotentialDragHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
 public:
  enum class MovementType { Unrestricted, Elastic, Clamped };

  bool Horizontal = true;
  bool Vertical = true;
  MovementType Movement = MovementType::Elastic;
  float Elasticity = 0.1f;  // seconds to spring back
  bool Inertia = true;
  float DecelerationRate = 0.135f;  // share of the speed left after one second
  float ScrollSensitivity = 40;  // pixels per wheel step
  UIEvent<Vec2> OnValueChanged;

  void SetContent(RectTransform* content) { _content = content; }
  RectTransform* Content() const { return _content.Get(); }
  // Defaults to the scroll view's own rectangle.
  void SetViewport(RectTransform* viewport) { _viewport = viewport; }
  RectTransform* Viewport() const;
  void SetHorizontalScrollbar(Scrollbar* bar);
  void SetVerticalScrollbar(Scrollbar* bar);

  Vec2 Velocity() const { return _velocity; }
  void SetVelocity(Vec2 velocity) { _velocity = velocity; }
  void StopMovement() { _velocity = {}; }
  bool IsDragging() const { return _dragging; }

  Vec2 NormalizedPosition();
  void SetNormalizedPosition(Vec2 position);
  float HorizontalNormalizedPosition() { return NormalizedOnAxis(0); }
  float VerticalNormalizedPosition() { return NormalizedOnAxis(1); }
  void SetHorizontalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 0); }
  void SetVerticalNormalizedPosition(float value) { SetNormalizedOnAxis(value, 1); }

  void OnInitializePotentialDrag(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;
  void OnEndDrag(PointerEventData& eventData) override;
  void OnScroll(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void LateUpdate() override;

 private:
  void UpdateBounds();
  Vec2 CalculateOffset(Vec2 delta) const;
  void SetContentAnchoredPosition(Vec2 position);
  float NormalizedOnAxis(int axis);
  void SetNormalizedOnAxis(float value, int axis);
  bool LocalCursor(const PointerEventData& eventData, Vec2& local) const;
  void UpdateScrollbars();
  void UpdatePrevious();

  Handle<RectTransform> _content;
  Handle<RectTransform> _viewport;
  Handle<Scrollbar> _horizontalBar;
  Handle<Scrollbar> _verticalBar;
  int _horizontalListener = 0;
  int _verticalListener = 0;
  Rect _viewBounds;
  Rect _contentBounds;
  Vec2 _velocity;
  bool _dragging = false;
  bool _scrolling = false;
  Vec2 _pointerStart;
  Vec2 _contentStart;
  bool _hasPrevious = false;
  Rect _previousView;
  Rect _previousContent;
  Vec2 _previousPosition;
};

}  // namespace platform
