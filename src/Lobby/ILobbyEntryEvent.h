#pragma once
// One step of the lobby's entry sequence: the battle panel's count-up (priority 0), the bottom
// bar's unlock animations (1), a lobby tutorial (2). A step queues itself by raising the shared
// GameEventILobbyEvent with itself; LobbyEntryEventAgent runs the queued steps one at a time,
// smallest priority first.
//
// A step keeps IsEventProgress itself, true while its OnLobbyEntryEvent runs, and uses it to
// ignore a run that arrives while it is still busy; the queue never reads it.
//
// A step may be queued and then destroyed before its turn (its panel left the scene). Every step
// carries a small liveness record, which its destructor turns false, so the queue can tell a
// step that is gone from one that is waiting without touching freed memory.
#include <memory>

#include "platform/core/Task.h"

namespace Vorlen::Lobby {

class ILobbyEntryEvent {
 public:
  virtual ~ILobbyEntryEvent() { *_entryLife = false; }

  virtual bool IsEventProgress() const = 0;
  // Runs the step to its end.
  virtual platform::Task<> OnLobbyEntryEvent() = 0;
  // The step's place in the queue: smaller runs first.
  virtual int Priority() const = 0;

  // True while the step exists; the queue keeps a copy of the record next to each entry.
  const std::shared_ptr<bool>& EntryLifeRecord() const { return _entryLife; }

 protected:
  ILobbyEntryEvent() = default;
  // A copied step is a step of its own, with a record of its own.
  ILobbyEntryEvent(const ILobbyEntryEvent&) {}
  ILobbyEntryEvent& operator=(const ILobbyEntryEvent&) { return *this; }

 private:
  std::shared_ptr<bool> _entryLife = std::make_shared<bool>(true);
};

}  // namespace Vorlen::Lobby
