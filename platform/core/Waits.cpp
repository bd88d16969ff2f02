/*
 * Turns the condition waits into one WaitSpec form, so that until and while differ by a single
 * flag and the time-out overloads only pack their arguments before calling the options overloads.
 */
#include "platform/core/Waits.h"

namespace platform {

// Until is true for WaitUntil and false for WaitWhile. With a predicate that returns false,
// WaitUntil goes on waiting and WaitWhile is already finished.
bool WaitAwaiter::ConditionHolds() { return _spec.Predicate() == _spec.Until; }

namespace {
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

WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token) {
  // Only the token is set here, so Timeout keeps its default of -1 and the wait has no time limit.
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
// Fills named fields instead of a positional list, so the order of WaitOptions' members does not
// matter here.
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
