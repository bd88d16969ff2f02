/*
 * Sends left clicks and direct Press calls through one active-and-interactable check to OnClick.
 */
#include "platform/ui/Button.h"

namespace platform {

void Button::Press() {
  if (!IsActiveAndEnabled() || !IsInteractable()) return;
  OnClick.Invoke();
}

void Button::OnPointerClick(PointerEventData& e) {
  if (e.Button != PointerButton::Left) return;
  Press();
}

}  // namespace platform
