#pragma once
// The rule that unlocks one bottom-bar button, kept in the persistent key-value store: the key
// present means unlocked. The unlock happens once per install.
//
// A button holds its rule through a shared pointer, and the new-contents animation keeps a copy
// while it plays, so the rule's Unlock can still run (and the key still be written) when the
// button is gone before the animation ends.
#include <string>

#include "StateChannels/InspectorEvent.h"

namespace Vorlen::Lobby {

class LobbyPanelButtonUnlockEvent {
 public:
  virtual ~LobbyPanelButtonUnlockEvent() = default;

  // The key of the unlock in the persistent store.
  virtual std::string SaveKey() const = 0;

  // Once: stores 1 under the key, then tells the scene. A key already present changes nothing.
  virtual void Unlock();

  bool IsUnlock() const;
  // Every rule may unlock; kept for rules with a condition of their own.
  bool IsUnlockCondition() const { return true; }

  // The scene's response to the unlock (the button's unlocked look, say).
  Tesk::Tools::InspectorEvent<> OnCallbackUnlockEvent;
};

}  // namespace Vorlen::Lobby
