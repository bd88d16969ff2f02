/*
 * Drives a unit's animator from a single status. Running is a flag that stays set, while the other
 * poses are triggers, so UpdateView settles the flag before it fires anything.
 */
#include "Core/Battle/Unit/UnitView.h"

namespace Vorlen::Core {

void UnitView::Awake() {
  _attack.OnValidate();
  _criticalAttack.OnValidate();
  _win.OnValidate();
  _dead.OnValidate();
  _run.OnValidate();
}

void UnitView::OnEnable() {
  _attack.OnEnable();
  _criticalAttack.OnEnable();
  _win.OnEnable();
  _dead.OnEnable();
  _run.OnEnable();
}

void UnitView::UpdateView(UnitViewStatus status) {
  if (status == UnitViewStatus::Run) {
    _run.SetValue(true);
    return;
  }
  // Dropped before the trigger fires, so the animator isn't told to run and attack at once.
  if (_run.Value()) _run.SetValue(false);
  switch (status) {
    case UnitViewStatus::Attack:
      _attack.OnValueChanged();
      break;
    case UnitViewStatus::Critical:
      _criticalAttack.OnValueChanged();
      break;
    case UnitViewStatus::Win:
      _win.OnValueChanged();
      break;
    case UnitViewStatus::Dead:
      _dead.OnValueChanged();
      break;
    default:
      break;
  }
}

}  // namespace Vorlen::Core
