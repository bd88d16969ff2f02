#pragma once
// A pressable button: a click (a left press released over it, without a drag) on an
// interactable button invokes OnClick's listeners in order.
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class Button : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<> OnClick;

  // What a click does, for code that presses the button itself.
  void Press();
  void OnPointerClick(PointerEventData& eventData) override;
};

}  // namespace platform
