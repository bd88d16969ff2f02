/*
 * Turns the arguments of each wait function into a WaitSpec wrapped in a WaitAwaiter. When such an
 * awaiter is awaited, await_ready decides whether to suspend at all; if it does, await_suspend
 * hands the spec to the scheduler or, on cancellation, ends the chain. The overloads all funnel
 * into three spec shapes: frames, seconds and condition.
 */
#include "platform/core/Waits.h"

namespace platform {

bool WaitAwaiter::await_ready() {
  if (_spec.Token.IsCancellationRequested()) return false;  // suspend, then end quietly
  switch (_spec.WaitKind) {
    case WaitSpec::Kind::Frames: return _spec.Frames <= 0;
    case WaitSpec::Kind::Seconds: return _spec.Seconds <= 0;
    // The predicate runs once here, before any suspension, so a condition that already holds costs
    // no frame and the wait returns true even with a timeout of 0.
    case WaitSpec::Kind::Condition: return _spec.Predicate() == _spec.Until;
  }
  return false;
}

namespace {
WaitSpec Frames(int frames, CancellationToken token) {
  WaitSpec s;
  s.WaitKind = WaitSpec::Kind::Frames;
  s.Frames = frames;
  s.Token = std::move(token);
  return s;
}
// Until is the predicate value that ends the wait: true for WaitUntil, false for WaitWhile. Both
// share everything else.
WaitSpec Condition(std::function<bool()> pred, bool until, WaitOptions o) {
  WaitSpec s;
  s.WaitKind = WaitSpec::Kind::Condition;
  s.Predicate = std::move(pred);
  s.Until = until;
  s.Timeout = o.Timeout;
  s.TimeoutClock = o.TimeoutClock;
  s.Token = std::move(o.Token);
  return s;
}
}  // namespace

WaitAwaiter NextFrame(CancellationToken token) { return WaitAwaiter(Frames(1, std::move(token))); }
WaitAwaiter Yield(CancellationToken token) { return WaitAwaiter(Frames(1, std::move(token))); }
WaitAwaiter DelayFrame(int frames, CancellationToken token) { return WaitAwaiter(Frames(frames, std::move(token))); }

WaitAwaiter Delay(float seconds, CancellationToken token) {
  // Naming the clock selects the three-argument overload below.
  return Delay(seconds, TimeKind::Scaled, std::move(token));
}

WaitAwaiter Delay(float seconds, TimeKind clock, CancellationToken token) {
  WaitSpec s;
  s.WaitKind = WaitSpec::Kind::Seconds;
  s.Seconds = seconds;
  s.Clock = clock;
  s.Token = std::move(token);
  return WaitAwaiter(std::move(s));
}

WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  // Only the token is given, so Timeout keeps its default of -1 and the wait has no time limit.
  return WaitAwaiter(Condition(std::move(predicate), true, WaitOptions{std::move(token)}));
}
WaitAwaiter WaitUntil(std::function<bool()> predicate, WaitOptions options) {
  return WaitAwaiter(Condition(std::move(predicate), true, std::move(options)));
}
WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token) {
  return WaitAwaiter(Condition(std::move(predicate), false, WaitOptions{std::move(token)}));
}
WaitAwaiter WaitWhile(std::function<bool()> predicate, WaitOptions options) {
  return WaitAwaiter(Condition(std::move(predicate), false, std::move(options)));
}
namespace {
// Packs the positional timeout arguments into options, so these forms behave exactly like the
// WaitOptions overloads they forward to.
WaitOptions Limit(float timeoutSeconds, TimeKind timeoutClock, CancellationToken token) {
  WaitOptions options;
  options.Token = std::move(token);
  options.Timeout = timeoutSeconds;
  options.TimeoutClock = timeoutClock;
  return options;
}
}  // namespace

WaitAwaiter WaitUntil(std::function<bool()> predicate, float timeoutSeconds, TimeKind timeoutClock,
                      CancellationToken token) {
  return WaitUntil(std::move(predicate), Limit(timeoutSeconds, timeoutClock, std::move(token)));
}
WaitAwaiter WaitWhile(std::function<bool()> predicate, float timeoutSeconds, TimeKind timeoutClock,
                      CancellationToken token) {
  return WaitWhile(std::move(predicate), Limit(timeoutSeconds, timeoutClock, std::move(token)));
}

}  // namespace platform
