/*
 * Keeps handles to the toggles of one group and switches toggles so that the group's rule holds.
 * EnsureValidState collects the active ones through GetActiveToggles, then either lets
 * NotifyToggleOn silence all but the first or switches on the first live toggle. Handles can be
 * null, so each loop tests them before use.
 */
#include "platform/ui/ToggleGroup.h"

#include <algorithm>

#include "platform/ui/Toggle.h"

namespace platform {

void ToggleGroup::RegisterToggle(Toggle* toggle) {
  for (auto& h : _toggles)
    if (h == toggle) return;
  _toggles.emplace_back(toggle);
}

void ToggleGroup::UnregisterToggle(Toggle* toggle) {
  std::erase_if(_toggles, [toggle](const Handle<Toggle>& h) { return h == toggle || !h; });
}

void ToggleGroup::NotifyToggleOn(Toggle* toggle, bool notify) {
  // Walks a copy because a value-change listener may register or unregister toggles, which would
  // invalidate iterators into _toggles.
  std::vector<Handle<Toggle>> toggles = _toggles;
  for (auto& h : toggles) {
    Toggle* t = h.Get();
    if (t == nullptr || t == toggle || !t->IsOn()) continue;
    // The field is written directly, so the graphic and the event have to be handled here as well.
    t->_isOn = false;
    t->ShowGraphic();
    if (notify) t->OnValueChanged.Invoke(false);
  }
}

bool ToggleGroup::AnyTogglesOn() const {
  return std::any_of(_toggles.begin(), _toggles.end(), [](const Handle<Toggle>& h) { return h && h->IsOn(); });
}

void ToggleGroup::GetActiveToggles(std::vector<Toggle*>& out) const {
  for (auto& h : _toggles)
    if (h && h->IsOn()) out.push_back(h.Get());
}

void ToggleGroup::SetAllTogglesOff(bool notify) {
  bool allow = AllowSwitchOff;
  // Lifts the one-stays-on rule while the loop runs; the previous setting is put back afterwards.
  AllowSwitchOff = true;
  std::vector<Handle<Toggle>> toggles = _toggles;
  for (auto& h : toggles)
    if (Toggle* t = h.Get()) t->Set(false, notify);
  AllowSwitchOff = allow;
}

void ToggleGroup::EnsureValidState() {
  std::vector<Toggle*> on;
  GetActiveToggles(on);
  if (on.size() > 1) {
    NotifyToggleOn(on.front(), false);
  } else if (on.empty() && !AllowSwitchOff) {
    for (auto& h : _toggles) {
      if (Toggle* t = h.Get()) {
        t->_isOn = true;
        t->ShowGraphic();
        break;
      }
    }
  }
}

}  // namespace platform
