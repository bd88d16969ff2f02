#pragma once
// A bar whose handle shows and sets a position in [0, 1]. The handle is a child rectangle whose
// anchors the bar sets: it covers Size of the bar's length, at Value along it. Pressing or
// dragging on the bar moves the handle's centre to the pointer.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class RectTransform;

class Scrollbar : public Selectable, public IBeginDragHandler, public IDragHandler {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };
  Direction BarDirection = Direction::BottomToTop;
  UIEvent<float> OnValueChanged;

  float Value() const { return _value; }
  void SetValue(float value) { Set(value, true); }
  void SetValueWithoutNotify(float value) { Set(value, false); }
  float Size() const { return _size; }
  void SetSize(float size);
  void SetHandleRect(RectTransform* handle);
  RectTransform* HandleRect() const;

  void OnPointerDown(PointerEventData& eventData) override;
  void OnBeginDrag(PointerEventData& eventData) override;
  void OnDrag(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;

 private:
  void Set(float value, bool notify);
  void UpdateHandle();
  void MoveTo(const PointerEventData& eventData);
  int AxisIndex() const;
  bool Reversed() const;

  float _value = 0;
  float _size = 0.2f;
  Handle<RectTransform> _handle;
};

}  // namespace platform
