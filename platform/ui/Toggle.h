#pragma once
// An on/off switch. A click flips it; its graphic (the tick) is shown exactly while it is on;
// OnValueChanged hears each real change of the value.
//
// In a group that does not allow switching off, the toggle that is on stays on when clicked,
// and switching another one on switches it off.
#include "platform/core/Object.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/UIEvent.h"

namespace platform {

class ToggleGroup;

class Toggle : public Selectable, public IPointerClickHandler {
 public:
  UIEvent<bool> OnValueChanged;

  bool IsOn() const { return _isOn; }
  void SetIsOn(bool on) { Set(on, true); }
  void SetIsOnWithoutNotify(bool on) { Set(on, false); }

  // The graphic shown while on (not owned).
  void SetGraphic(Graphic* graphic);
  Graphic* GetGraphic() const { return _graphic.Get(); }
  void SetGroup(ToggleGroup* group);
  ToggleGroup* Group() const { return _group.Get(); }

  void OnPointerClick(PointerEventData& eventData) override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class ToggleGroup;
  void Set(bool on, bool notify);
  void ShowGraphic();

  bool _isOn = false;
  Handle<Graphic> _graphic;
  Handle<ToggleGroup> _group;
};

}  // namespace platform
