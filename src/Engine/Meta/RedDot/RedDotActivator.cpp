#include "Engine/Meta/RedDot/RedDotActivator.h"

namespace Tesk::Engine::Meta {

void RedDotActivator::OnActivate(bool value) {
  _isActivated = value;
  RaiseRedDotEvent();
  _activateEvent.Invoke(value);
}

void RedDotActivator::OnEnable() { RaiseRedDotEvent(); }

void RedDotActivator::RaiseRedDotEvent() {
  // Without the shared event in the scene there is nobody to tell.
  if (_enableRedDotEvent != nullptr) _enableRedDotEvent->RaiseEvent();
}

}  // namespace Tesk::Engine::Meta
