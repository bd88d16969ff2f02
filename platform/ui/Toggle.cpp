/*
 * Holds an on/off value that an optional group may constrain. Clicks and both setters go through
 * Set, which checks the group before switching off, tells it after switching on, then updates the
 * graphic and raises the event if asked.
 */
#include "platform/ui/Toggle.h"

#include "platform/ui/ToggleGroup.h"

namespace platform {

void Toggle::SetGraphic(Graphic* graphic) {
  _graphic = graphic;
  ShowGraphic();
}

void Toggle::ShowGraphic() {
  if (Graphic* g = _graphic.Get()) g->SetEnabled(_isOn);
}

void Toggle::SetGroup(ToggleGroup* group) {
  if (ToggleGroup* old = _group.Get()) old->UnregisterToggle(this);
  _group = group;
  // An inactive toggle only remembers the group here and registers in OnEnable.
  if (group != nullptr && IsActiveAndEnabled()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this);
  }
}

void Toggle::Set(bool on, bool notify) {
  if (_isOn == on) return;
  ToggleGroup* group = _group.Get();
  bool grouped = group != nullptr && group->IsActiveAndEnabled() && IsActiveAndEnabled();
  if (!on && grouped && !group->AllowSwitchOff) {
    // The last toggle that is on in a group that needs one stays on.
    std::vector<Toggle*> on;
    group->GetActiveToggles(on);
    if (on.size() <= 1) return;
  }
  // Stored before the group is told, so that the check above, run for the toggle that was on
  // before, counts two and lets it switch off.
  _isOn = on;
  if (_isOn && grouped) group->NotifyToggleOn(this, notify);
  ShowGraphic();
  if (notify) OnValueChanged.Invoke(_isOn);
}

void Toggle::OnPointerClick(PointerEventData& e) {
  if (e.Button != PointerButton::Left || !IsActiveAndEnabled() || !IsInteractable()) return;
  SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
  Selectable::OnEnable();
  if (ToggleGroup* group = _group.Get()) {
    group->RegisterToggle(this);
    if (_isOn) group->NotifyToggleOn(this, false);
    group->EnsureValidState();
  }
  ShowGraphic();
}

void Toggle::OnDisable() {
  if (ToggleGroup* group = _group.Get()) group->UnregisterToggle(this);
  Selectable::OnDisable();
}

}  // namespace platform
