/*
 * Treats the presence of a key as the unlock; the stored number is not read here.
 */
#include "Lobby/LobbyPanelButtonUnlockEvent.h"

#include "platform/store/KeyValueStore.h"

namespace Vorlen::Lobby {

void LobbyPanelButtonUnlockEvent::Unlock() {
  if (IsUnlock()) return;
  platform::KeyValueStore::Current().SetInt(SaveKey(), 1);
  // Invoked after the write, so IsUnlock is already true for listeners.
  OnCallbackUnlockEvent.Invoke();
}

bool LobbyPanelButtonUnlockEvent::IsUnlock() const { return platform::KeyValueStore::Current().HasKey(SaveKey()); }

}  // namespace Vorlen::Lobby
