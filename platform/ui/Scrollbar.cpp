/*
 * Converts between a value in [0, 1] and the anchors of a handle rectangle, in both directions.
 * Presses and drags go through MoveTo, which turns a screen position into a value; Set then clamps
 * and stores it, re-anchors the handle and raises the event. A new size, handle or enabling
 * re-anchors the handle without changing the value. BarDirection is a plain field, so a new
 * direction shows only at the next UpdateHandle.
 */
#include "platform/ui/Scrollbar.h"

#include <algorithm>

#include "platform/core/Node.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/RectTransformUtility.h"
#include "platform/ui/UIMath.h"

namespace platform {

int Scrollbar::AxisIndex() const {
  return BarDirection == Direction::LeftToRight || BarDirection == Direction::RightToLeft ? 0 : 1;
}

bool Scrollbar::Reversed() const {
  return BarDirection == Direction::RightToLeft || BarDirection == Direction::TopToBottom;
}

void Scrollbar::SetHandleRect(RectTransform* handle) {
  _handle = handle;
  UpdateHandle();
}

RectTransform* Scrollbar::HandleRect() const { return _handle.Get(); }

void Scrollbar::SetSize(float size) {
  _size = std::clamp(size, 0.f, 1.f);
  UpdateHandle();
}

void Scrollbar::Set(float value, bool notify) {
  value = std::clamp(value, 0.f, 1.f);
  // Compared after clamping, so dragging on past an end raises no more events.
  if (value == _value) return;
  _value = value;
  UpdateHandle();
  if (notify) OnValueChanged.Invoke(_value);
}

void Scrollbar::UpdateHandle() {
  RectTransform* handle = _handle.Get();
  if (handle == nullptr) return;
  int axis = AxisIndex();
  // The handle travels only over the part it does not cover: size 0.2 and value 0.25 give 0.2 to
  // 0.4, or 0.6 to 0.8 when reversed.
  float start = _value * (1 - _size);
  if (Reversed()) start = 1 - start - _size;
  Vec2 min{0, 0}, max{1, 1};
  ui::SetAxis(min, axis, start);
  ui::SetAxis(max, axis, start + _size);
  handle->SetAnchors(min, max);
  handle->SetSizeDelta({0, 0});
  handle->SetAnchoredPosition({0, 0});
}

void Scrollbar::MoveTo(const PointerEventData& e) {
  if (e.Button != PointerButton::Left || !IsInteractable()) return;
  RectTransform& bar = RectTransform::Of(GetNode());
  Canvas* canvas = Canvas::Find(GetNode());
  Vec2 local;
  if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(bar, e.Position, canvas ? canvas->EventCamera() : nullptr, local))
    return;
  int axis = AxisIndex();
  Rect r = bar.GetRect();
  float length = ui::Axis(r.size(), axis) * (1 - _size);
  // At size 1 there is no travel, and the division below would be by zero.
  if (length <= 0) return;
  // On a bar 200 long with size 0.2, a pointer 100 from the low edge gives 100 - 20 = 80, and 80 /
  // 160 is value 0.5.
  float handleStart = ui::Axis(local, axis) - ui::Axis(r.min(), axis) - ui::Axis(r.size(), axis) * _size / 2;
  float value = handleStart / length;
  SetValue(Reversed() ? 1 - value : value);
}

void Scrollbar::OnPointerDown(PointerEventData& e) {
  Selectable::OnPointerDown(e);
  MoveTo(e);
}

void Scrollbar::OnBeginDrag(PointerEventData& e) { MoveTo(e); }
void Scrollbar::OnDrag(PointerEventData& e) { MoveTo(e); }

void Scrollbar::OnEnable() {
  Selectable::OnEnable();
  UpdateHandle();
}

}  // namespace platform
