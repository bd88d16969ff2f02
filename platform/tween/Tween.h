#pragma once
// A handle to a running tween. Builders (Tweens::To, DOLocalMove, DOScale, ...) start a tween
// and return its handle; the tween runs on its own, driven by the tween manager once per frame
// after LateUpdate, whether or not the handle is kept.
//
//   DOScale(node, 1.5f, 0.3f).SetEase(Ease::OutBack).SetUpdate(TimeKind::Realtime)
//       .OnComplete([this] { _busy = false; });
//   co_await DOLocalMove(node, {0, 2}, 0.5f);       // resumes when it completes or is killed
//
// A handle to a finished or killed tween stays safe: it tests false, reads as inactive, and
// every call on it does nothing. Handles are cheap to copy; copies name the same tween.
#include <functional>
#include <memory>

#include "platform/core/Task.h"
#include "platform/core/Waits.h"
#include "platform/tween/TweenCore.h"

namespace platform {

class Tween {
 public:
  Tween() = default;
  explicit Tween(std::shared_ptr<detail::TweenCore> core) : _core(std::move(core)) {}

  // Configuration; each returns the handle so calls chain.
  Tween& SetDelay(float seconds);
  Tween& SetEase(Ease ease);
  // The curve is read over its own key span, mapped onto each loop.
  Tween& SetEase(const AnimationCurve& curve);
  // loops = -1 repeats forever.
  Tween& SetLoops(int loops, LoopType type = LoopType::Restart);
  // Scaled time (the default) stands still under a pause hold; real time keeps running.
  Tween& SetUpdate(TimeKind clock);
  Tween& SetUpdate(bool ignoreTimeScale) {
    return SetUpdate(ignoreTimeScale ? TimeKind::Realtime : TimeKind::Scaled);
  }
  // With auto-kill (the default) a tween is killed as soon as it completes; without it, it
  // stays, complete, until Restart or Kill.
  Tween& SetAutoKill(bool autoKill);
  // Ties the tween to an object: once the object is destroyed the tween ends quietly, before
  // it would next touch it. Shortcuts set their target themselves.
  Tween& SetTarget(Object* target);
  // Treats a value tween's end value as an offset from its start value.
  Tween& SetRelative(bool relative = true);

  Tween& OnStart(std::function<void()> fn);
  Tween& OnUpdate(std::function<void()> fn);
  Tween& OnStepComplete(std::function<void()> fn);
  Tween& OnComplete(std::function<void()> fn);
  Tween& OnKill(std::function<void()> fn);

  // Control.
  // Ends the tween; with complete = true it first jumps to its end value and fires OnComplete.
  void Kill(bool complete = false);
  // Jumps to the end and fires OnComplete (then kills it, with auto-kill).
  void Complete();
  void Pause();
  void Play();
  // Back to the start values, delay included, and playing.
  void Restart();

  // Alive: not yet killed (a completed tween without auto-kill is still active).
  bool IsActive() const { return _core && _core->Active; }
  // Active, not paused and not complete; true during the delay.
  bool IsPlaying() const { return IsActive() && _core->Playing && !_core->Complete; }
  bool IsComplete() const { return _core && _core->Complete; }
  explicit operator bool() const { return IsActive(); }

  float Duration() const { return _core ? _core->Duration : 0; }
  // Seconds played along the loops, delay excluded.
  float Elapsed() const { return _core ? _core->Position : 0; }
  int CompletedLoops() const { return _core ? _core->CompletedLoops : 0; }

  // Waits until the tween completes or is killed; ends quietly if the token is cancelled.
  Task<> AsTask(CancellationToken token = {}) const;
  // The same wait as a plain awaitable: co_await tween;
  WaitAwaiter operator co_await() const;

  bool operator==(const Tween& other) const { return _core == other._core; }

  detail::TweenCore* Core() const { return _core.get(); }
  const std::shared_ptr<detail::TweenCore>& SharedCore() const { return _core; }

 protected:
  // The core to configure: null once killed, and for a tween a sequence drives.
  detail::TweenCore* Editable() const;

  std::shared_ptr<detail::TweenCore> _core;
};

}  // namespace platform
