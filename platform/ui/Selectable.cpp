/*
 * Reduces pointer events and interactability to one of four states and shows it as a tint on the
 * target graphic. The pointer handlers only set two flags and call RefreshLook, which works the
 * state out afresh each time, so there is no stored state to keep in step.
 */
#include "platform/ui/Selectable.h"

#include "platform/core/Node.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMath.h"

namespace platform {

Graphic* Selectable::TargetGraphic() const {
  if (Graphic* g = _target.Get()) return g;
  return GetNode().GetComponent<Graphic>();
}

bool Selectable::IsInteractable() const { return Interactable && CanvasGroup::Resolve(GetNode()).Interactable; }

Selectable::SelectionState Selectable::CurrentState() const {
  // The order of the tests is the priority: disabled hides both pointer flags. A press held while
  // the pointer is outside looks normal, and looks pressed again once the pointer returns.
  if (!IsInteractable()) return SelectionState::Disabled;
  if (_pointerDown && _pointerInside) return SelectionState::Pressed;
  if (_pointerInside) return SelectionState::Highlighted;
  return SelectionState::Normal;
}

void Selectable::RefreshLook() {
  if (Transition != TransitionMode::ColorTint) return;
  Graphic* target = TargetGraphic();
  if (target == nullptr) return;
  Color c = Colors.NormalColor;
  switch (IsActiveAndEnabled() ? CurrentState() : SelectionState::Normal) {
    case SelectionState::Normal: c = Colors.NormalColor; break;
    case SelectionState::Highlighted: c = Colors.HighlightedColor; break;
    case SelectionState::Pressed: c = Colors.PressedColor; break;
    case SelectionState::Disabled: c = Colors.DisabledColor; break;
  }
  float m = Colors.ColorMultiplier;
  // The multiplier scales alpha as well: an alpha of 0.5 with a multiplier of 0.5 gives 0.25.
  target->SetTransitionTint({c.r * m, c.g * m, c.b * m, c.a * m});
}

void Selectable::OnPointerDown(PointerEventData& e) {
  if (e.Button != PointerButton::Left) return;
  _pointerDown = true;
  RefreshLook();
}

void Selectable::OnPointerUp(PointerEventData& e) {
  // Releasing another button during a left press must not end that press.
  if (e.Button != PointerButton::Left) return;
  _pointerDown = false;
  RefreshLook();
}

void Selectable::OnPointerEnter(PointerEventData&) {
  _pointerInside = true;
  RefreshLook();
}

void Selectable::OnPointerExit(PointerEventData&) {
  _pointerInside = false;
  RefreshLook();
}

void Selectable::Awake() { RectTransform::Of(GetNode()); }

void Selectable::OnEnable() { RefreshLook(); }

void Selectable::OnDisable() {
  // Without this reset, a control disabled in mid-press would still look pressed when enabled
  // again.
  _pointerDown = false;
  _pointerInside = false;
  if (Transition == TransitionMode::ColorTint)
    if (Graphic* target = TargetGraphic()) target->SetTransitionTint(Color::White());
}

// The interactable flag and the groups above are plain settings; pick up their changes.
void Selectable::LateUpdate() { RefreshLook(); }

}  // namespace platform
