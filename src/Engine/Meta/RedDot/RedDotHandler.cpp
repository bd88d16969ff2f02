/*
 * Turns each raise of the shared event into a fresh IsActivate answer for the dot, holding one
 * subscription from enable to disable.
 */
#include "Engine/Meta/RedDot/RedDotHandler.h"

#include "StateChannels/Listener.h"

namespace Tesk::Engine::Meta {

namespace {
// EnableRedDot is virtual, so the listener reaches the most derived override.
Tools::Listener<> EnableListener(RedDotHandler* handler) {
  return Tools::Listener<>::Of<&RedDotHandler::EnableRedDot>(handler);
}
}  // namespace

void RedDotHandler::EnableRedDot() { _activateRedDot.Invoke(IsActivate()); }

void RedDotHandler::OnEnable() {
  _listeningTo = _enableRedDotEvent;
  if (_listeningTo != nullptr) _listeningTo->AddListener(EnableListener(this));
}

void RedDotHandler::OnDisable() {
  // The listener is built anew here, so adding and removing must both go through EnableListener to
  // match.
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(EnableListener(this));
  _listeningTo = nullptr;
}

void RedDotHandler::Start() { EnableRedDot(); }

}  // namespace Tesk::Engine::Meta
