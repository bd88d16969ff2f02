#include "Lobby/LobbyEntryEventAgent.h"

#include <exception>
#include <string>

#include "StateChannels/Listener.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

namespace Vorlen::Lobby {

class LobbyEntryEventAgent::StepWatch {
 public:
  StepWatch(LobbyEntryEventAgent* agent, platform::CancellationToken token) : _agent(agent), _token(token) {}
  StepWatch(const StepWatch&) = delete;
  StepWatch& operator=(const StepWatch&) = delete;
  ~StepWatch() {
    // The destroy token is cancelled before the agent's memory goes, so an uncancelled token
    // means the agent is still there.
    if (_armed && !_token.IsCancellationRequested()) _agent->ResumeAfterCancelledStep(_token);
  }
  void StepEnded() { _armed = false; }

 private:
  LobbyEntryEventAgent* _agent;
  platform::CancellationToken _token;
  bool _armed = true;
};

void LobbyEntryEventAgent::RegisterEntryEvent(ILobbyEntryEvent* const& entryEvent) {
  if (entryEvent == nullptr) return;
  _entryEventQueue.Enqueue(QueuedStep{entryEvent, entryEvent->EntryLifeRecord()},
                           static_cast<float>(entryEvent->Priority()));
}

void LobbyEntryEventAgent::OnEnable() {
  _listeningTo = _registerEntryEvent;
  if (_listeningTo != nullptr)
    _listeningTo->AddListener(
        Tesk::Tools::Listener<ILobbyEntryEvent*>::Of<&LobbyEntryEventAgent::RegisterEntryEvent>(this));
}

void LobbyEntryEventAgent::OnDisable() {
  if (_listeningTo != nullptr)
    _listeningTo->RemoveListener(
        Tesk::Tools::Listener<ILobbyEntryEvent*>::Of<&LobbyEntryEventAgent::RegisterEntryEvent>(this));
  _listeningTo = nullptr;
}

void LobbyEntryEventAgent::Start() { platform::Forget(RunLoop()); }

platform::Task<> LobbyEntryEventAgent::RunLoop() {
  platform::CancellationToken token = GetCancellationTokenOnDestroy();
  // The flag asset outlives the agent; the condition holds only its address, so it stays valid
  // whatever happens to the agent. The wait ends with the agent too, which changes nothing the
  // queue does: it would end at its first one-frame wait anyway.
  if (Tesk::Tools::RuntimeVariableBool* loaded = _sceneLoadingCompleted) {
    auto isLoaded = [loaded] { return loaded->Value(); };
    co_await platform::WaitUntil(isLoaded, token);
  }
  platform::Forget(PollLoop(token));
}

platform::Task<> LobbyEntryEventAgent::PollLoop(platform::CancellationToken token) {
  for (;;) {
    // After a step the agent may be gone: nothing of it is touched before this wait, which then
    // ends the loop.
    co_await platform::NextFrame(token);
    if (_entryEventQueue.Count() == 0) continue;
    QueuedStep next = _entryEventQueue.Dequeue();
    if (!*next.Life) continue;

    StepWatch watch(this, token);
    std::string failure;
    try {
      platform::Task<> step = next.Step->OnLobbyEntryEvent();
      co_await step;
    } catch (const std::exception& e) {
      failure = e.what();
    } catch (...) {
      failure = "unknown error";
    }
    watch.StepEnded();
    if (!failure.empty()) {
      platform::Log::Error("A lobby entry step failed: " + failure + "; the lobby's later entry steps do not run");
      co_return;
    }
  }
}

void LobbyEntryEventAgent::ResumeAfterCancelledStep(platform::CancellationToken token) {
  platform::Forget(PollLoop(token));
}

}  // namespace Vorlen::Lobby
