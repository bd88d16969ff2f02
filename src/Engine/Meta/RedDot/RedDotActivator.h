#pragma once
// The reporting side of a red dot: it sits on a thing that can need the player's attention (a
// mastery node that can be bought, say), shows or hides that thing's own marker, and tells every
// red-dot handler to look again by raising the shared red-dot event. Activators and handlers
// meet only on that event asset, so neither knows the other.
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedInspectorEvents.h"
#include "platform/core/Component.h"

namespace Tesk::Engine::Meta {

class RedDotActivator : public platform::Component {
 public:
  // Scene data.
  Tools::GameEvent* _enableRedDotEvent = nullptr;
  // Shows (true) or hides (false) this thing's own marker.
  Tools::InspectorEventBool _activateEvent;

  // Reports this thing's state: stores it, lets every handler re-evaluate, then shows or hides
  // the own marker.
  void OnActivate(bool value);
  bool IsActivated() const { return _isActivated; }

 protected:
  // Enabling counts as a report too: a handler may now find one more thing wanting attention.
  void OnEnable() override;

 private:
  void RaiseRedDotEvent();

  bool _isActivated = false;
};

}  // namespace Tesk::Engine::Meta
