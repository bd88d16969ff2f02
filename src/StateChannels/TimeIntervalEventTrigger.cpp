/*
 * Runs the timer as one coroutine, which Start launches and keeps in _routine, under a token tied
 * to the node's deactivation.
 */
#include "StateChannels/TimeIntervalEventTrigger.h"

#include "platform/core/Node.h"
#include "platform/core/Waits.h"

namespace Tesk::Tools {
namespace {

// `seconds` of game time, and never less than one frame.
platform::WaitAwaiter WaitAtLeastOneFrame(float seconds, platform::CancellationToken token) {
  if (seconds > 0) return platform::Delay(seconds, token);
  return platform::NextFrame(token);
}

}  // namespace

void TimeIntervalEventTrigger::Start() { _routine = Run(GetNode().DeactivateToken()); }

platform::Task<> TimeIntervalEventTrigger::Run(platform::CancellationToken token) {
  co_await WaitAtLeastOneFrame(InitialTime, token);
  OnInitialEvent.Invoke();
  // Tested after the initial event, so a listener of that event can still set PollTime and start
  // the polling.
  if (PollTime <= 0) co_return;
  while (true) {
    co_await WaitAtLeastOneFrame(PollTime, token);
    OnPollEvent.Invoke();
  }
}

}  // namespace Tesk::Tools
