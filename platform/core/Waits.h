#pragma once
// The waits a task can make. Each ends quietly when its token is cancelled: the awaiting chain's
// frames are destroyed and no code after the wait runs.
//
//   co_await NextFrame();                  // resumes next frame
//   co_await DelayFrame(3);                // after three frames
//   co_await Delay(1.5f);                  // 1.5 s of scaled game time (stops under a pause hold)
//   co_await Delay(2.f, TimeKind::Realtime, token);
//   co_await WaitUntil([&] { return ready; }, token);
//   bool arrived = co_await WaitUntil(pred, 3.f, TimeKind::Realtime, token);  // false on time-out
//
// g++ 12 destroys some temporaries of a co_await expression twice: a lambda or a braced object
// that owns something (captures a shared_ptr or a std::string by value, say) written inline in
// the co_await, and so is a braced WaitOptions{...} holding a token. Lambdas capturing by
// reference or only `this` are fine, and so are tokens and numbers passed as plain arguments
// (hence the positional time-out forms below); otherwise name the predicate or options first:
//   auto ready = [state] { return state->Done; };
//   co_await WaitUntil(ready);
#include <functional>
#include <utility>

#include "platform/core/Scheduler.h"

namespace platform {

struct WaitOptions {
  CancellationToken Token{};
  // Seconds after which a condition wait gives up and returns false; negative waits forever.
  float Timeout = -1;
  TimeKind TimeoutClock = TimeKind::Scaled;
};

class [[nodiscard]] WaitAwaiter {
 public:
  explicit WaitAwaiter(WaitSpec&& spec) : _spec(std::move(spec)) {}
  // A frame or time wait, built in place.
  WaitAwaiter(WaitSpec::Kind kind, int frames, float seconds, TimeKind clock, CancellationToken&& token) {
    _spec.WaitKind = kind;
    _spec.Frames = frames;
    _spec.Seconds = seconds;
    _spec.Clock = clock;
    _spec.Token = std::move(token);
  }
  WaitAwaiter(WaitAwaiter&& o) noexcept : _spec(std::move(o._spec)) {}
  WaitAwaiter(const WaitAwaiter&) = delete;
  WaitAwaiter& operator=(const WaitAwaiter&) = delete;
  ~WaitAwaiter() {
    if (_id.Valid()) Scheduler::Instance().Unregister(_id);
  }

  bool await_ready() {
    if (_spec.Token.IsCancellationRequested()) return false;  // suspend, then end quietly
    switch (_spec.WaitKind) {
      case WaitSpec::Kind::Frames: return _spec.Frames <= 0;
      case WaitSpec::Kind::Seconds: return _spec.Seconds <= 0;
      case WaitSpec::Kind::Condition: return ConditionHolds();
    }
    return false;
  }
  template <class P>
  void await_suspend(std::coroutine_handle<P> h) {
    detail::TaskPromiseBase& promise = h.promise();
    if (_spec.Token.IsCancellationRequested() || promise.IsChainCancelled()) {
      detail::CancelChain(&promise);
      return;
    }
    _id = Scheduler::Instance().Register(std::move(_spec), &promise, &_result);
  }
  // True unless a condition wait timed out.
  bool await_resume() {
    _id = {};
    return _result;
  }

 private:
  bool ConditionHolds();

  WaitSpec _spec;
  Scheduler::WaiterId _id;
  bool _result = true;
};

// The frame and time waits are written here, so a task that waits every frame builds its wait
// in place.
// frames <= 0 does not wait.
inline WaitAwaiter DelayFrame(int frames, CancellationToken token = {}) {
  return WaitAwaiter(WaitSpec::Kind::Frames, frames, 0, TimeKind::Scaled, std::move(token));
}
inline WaitAwaiter NextFrame(CancellationToken token) { return DelayFrame(1, std::move(token)); }
inline WaitAwaiter Yield(CancellationToken token) { return DelayFrame(1, std::move(token)); }
// Without a token no token object lives in the waiting task's frame.
inline WaitAwaiter NextFrame() { return WaitAwaiter(WaitSpec::Kind::Frames, 1, 0, TimeKind::Scaled, CancellationToken{}); }
inline WaitAwaiter Yield() { return NextFrame(); }
// seconds <= 0 does not wait.
inline WaitAwaiter Delay(float seconds, TimeKind clock, CancellationToken token = {}) {
  return WaitAwaiter(WaitSpec::Kind::Seconds, 0, seconds, clock, std::move(token));
}
inline WaitAwaiter Delay(float seconds, CancellationToken token = {}) {
  return Delay(seconds, TimeKind::Scaled, std::move(token));
}
WaitAwaiter WaitUntil(std::function<bool()> predicate, CancellationToken token = {});
WaitAwaiter WaitUntil(std::function<bool()> predicate, WaitOptions options);
WaitAwaiter WaitWhile(std::function<bool()> predicate, CancellationToken token = {});
WaitAwaiter WaitWhile(std::function<bool()> predicate, WaitOptions options);
// Time-out forms with plain arguments: true when the condition was met, false on time-out.
WaitAwaiter WaitUntil(std::function<bool()> predicate, float timeoutSeconds, TimeKind timeoutClock,
                      CancellationToken token = {});
WaitAwaiter WaitWhile(std::function<bool()> predicate, float timeoutSeconds, TimeKind timeoutClock,
                      CancellationToken token = {});

// Fire-and-forget: starts a task and lets it run to its end.
template <class T>
void Forget(Task<T>&& task) {
  task.Forget();
}

}  // namespace platform
