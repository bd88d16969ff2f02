#pragma once
// The showing side of a red dot: it sits on the button that carries the dot and decides, each
// time an activator reports on the shared red-dot event, whether the dot is shown. The decision
// is the subclass's (IsActivate); this base only listens and shows the answer.
//
// The dot is re-evaluated when the handler starts and on every raise of the event while the
// handler is enabled, and at no other time: a handler that was disabled misses the raises of
// that period, and enabling it again does not re-evaluate by itself.
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedInspectorEvents.h"
#include "platform/core/Component.h"

namespace Tesk::Engine::Meta {

class RedDotHandler : public platform::Component {
 public:
  // Scene data.
  Tools::GameEvent* _enableRedDotEvent = nullptr;
  // Shows (true) or hides (false) the dot.
  Tools::InspectorEventBool _activateRedDot;

  // Asks the subclass and shows or hides the dot accordingly.
  virtual void EnableRedDot();
  // Whether something behind the button wants attention now.
  virtual bool IsActivate() = 0;

 protected:
  // Subscribe and unsubscribe; an override must call these.
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  // The event subscribed to, so a field changed while enabled cannot leave a registration behind.
  Tools::GameEvent* _listeningTo = nullptr;
};

}  // namespace Tesk::Engine::Meta
