#pragma once
// Runs the lobby's entry steps strictly one after another, smallest priority first and steps of
// equal priority in the order they were queued, once the scene has finished loading.
//
// Steps queue themselves by raising the shared GameEventILobbyEvent; the agent listens to it
// while enabled, so the scene must enable the agent before the steps (build it first). A step
// queued twice runs twice.
//
// The run loop, started when the agent starts:
//   wait until the scene-loading-completed flag is true (tested once per frame)
//   forever: wait one frame; when a step is queued, take the first and await it to its end
// So a step never starts in the frame in which the one before it ended, and a step queued while
// another runs waits for it and is then taken by priority.
//
// Destroying the agent ends the loop quietly at its next one-frame wait; a step running at that
// moment runs to its end on its own. A step destroyed while still queued is skipped. A step that
// throws ends the loop, with the error in the log: no later step runs during this visit to the
// lobby (each step lifts what it holds, the touch block included, however it ends, so the lobby
// stays usable). A step whose task was cancelled (a part of it destroyed on the way) is no
// failure: the wait for it ends and the queue goes on with the next step.
#include <memory>

#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "Lobby/ILobbyEntryEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "platform/util/StablePriorityQueue.h"

namespace Vorlen::Lobby {

class LobbyEntryEventAgent : public platform::Component {
 public:
  // Scene data.
  // Set by the scene change once the lobby has finished loading; when missing, nothing waits.
  Tesk::Tools::RuntimeVariableBool* _sceneLoadingCompleted = nullptr;
  GameEventILobbyEvent* _registerEntryEvent = nullptr;

  // Queues the step with its priority; it never runs the step itself.
  void RegisterEntryEvent(ILobbyEntryEvent* const& entryEvent);

  // Steps queued and not yet taken.
  int QueuedCount() const { return _entryEventQueue.Count(); }

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

 private:
  struct QueuedStep {
    ILobbyEntryEvent* Step = nullptr;
    std::shared_ptr<bool> Life;
  };
  // Marks the step being awaited. If the poll loop's frame goes away at that await while the
  // agent lives, the step's task was cancelled (which ends every task awaiting it): a new poll
  // loop then takes over the queue.
  class StepWatch;

  platform::Task<> RunLoop();
  platform::Task<> PollLoop(platform::CancellationToken token);
  void ResumeAfterCancelledStep(platform::CancellationToken token);

  platform::StablePriorityQueue<QueuedStep> _entryEventQueue;
  GameEventILobbyEvent* _listeningTo = nullptr;
};

}  // namespace Vorlen::Lobby
