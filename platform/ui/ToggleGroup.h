#pragma once
// Makes its toggles exclusive: at most one is on. Unless AllowSwitchOff is set, one is always on
// once the group has any: the first registered one is switched on when none is.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Object.h"

namespace platform {

class Toggle;

class ToggleGroup : public Component {
 public:
  bool AllowSwitchOff = false;

  void RegisterToggle(Toggle* toggle);
  void UnregisterToggle(Toggle* toggle);
  // Switches every other toggle of the group off.
  void NotifyToggleOn(Toggle* toggle, bool notify = true);
  bool AnyTogglesOn() const;
  void GetActiveToggles(std::vector<Toggle*>& out) const;
  void SetAllTogglesOff(bool notify = true);
  // Enforces the group's rule on toggles set before they joined it.
  void EnsureValidState();

 protected:
  void OnEnable() override { EnsureValidState(); }

 private:
  std::vector<Handle<Toggle>> _toggles;
};

}  // namespace platform
