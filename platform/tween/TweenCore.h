#pragma once
// The state machine behind every tween handle: delay, loops, easing, callbacks and the lifetime
// rules. Game code never sees this type; it holds a Tween (or Sequence) handle. Subclasses say
// what one tween animates: Startup reads the start value, Render writes the value at a progress.
//
// A tween moves along its own timeline: after its delay, its position runs from 0 to
// Duration × Loops seconds. Each step (GotoPosition) does, in order:
//   startup (first time only)   Startup(), then OnStart
//   render                      Render(ease(t)) with t the time within the current loop
//   OnUpdate
//   OnStepComplete              once for each loop that ended
//   OnComplete                  when the last loop ended; then, with auto-kill, the kill
//   OnKill                      on any kill except the silent ones (target destroyed, shutdown)
// A callback may kill this tween or any other, or start new ones: every step re-checks that
// the tween is still alive before going on, and the callables are released only once no call
// into them is running.
#include <functional>
#include <memory>

#include "platform/core/Object.h"
#include "platform/core/Scheduler.h"
#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

namespace platform {

enum class LoopType { Restart, Yoyo };

namespace detail {

class TweenCore {
 public:
  TweenCore() = default;
  virtual ~TweenCore() = default;
  TweenCore(const TweenCore&) = delete;
  TweenCore& operator=(const TweenCore&) = delete;

  // Configuration.
  float Duration = 0;  // seconds of one loop
  float Delay = 0;     // seconds before the first loop starts
  Ease EaseKind = Ease::OutQuad;
  std::shared_ptr<const AnimationCurve> Curve;  // used instead of EaseKind when set
  int Loops = 1;                                // -1 loops forever
  LoopType Loop = LoopType::Restart;
  TimeKind Clock = TimeKind::Scaled;
  bool AutoKill = true;
  Handle<Object> Target;
  bool HasTarget = false;
  std::function<void()> OnStart, OnUpdate, OnStepComplete, OnComplete, OnKill;

  // State.
  bool Active = true;     // false once killed
  bool Playing = true;
  bool Started = false;
  bool Complete = false;
  bool Nested = false;    // driven by a sequence, not by the manager
  float Position = 0;     // seconds along the loops, delay excluded
  float DelayElapsed = 0;
  int CompletedLoops = 0;
  // Turns true when the tween completes or is killed; awaiting code polls it.
  std::shared_ptr<bool> Done = std::make_shared<bool>(false);

  bool TargetAlive() const { return !HasTarget || static_cast<bool>(Target); }
  // Seconds from the first loop's start to the last loop's end; infinite when looping forever.
  float FullDuration() const;
  // Delay plus the full duration: the span a sequence reserves for this tween.
  float SpanInSequence() const { return Delay + FullDuration(); }

  // One frame of the tween's clock, delay first.
  void Advance(float delta);
  // Moves to a position along the loops and fires what that crossing calls for. Moving
  // backwards (a sequence playing in reverse) renders without callbacks.
  void GotoPosition(float position);
  // Jumps to the end (the end of the current loop when looping forever) and completes.
  void Finish();
  // Kill with or without completing first; OnKill fires either way.
  void Kill(bool complete);
  // Ends the tween without calling back into game code: its target died, or the runtime ended.
  void KillSilently() { End(false); }
  // Back to the start values and playing again, delay included. Start values stay as captured.
  void Restart();

  // Runs one of the callbacks above. The callable is moved out of its slot while it runs, so
  // it may set a new callback (or kill the tween) without destroying itself mid-call; what it
  // throws is logged instead of unwinding the frame.
  void Call(std::function<void()>& slot);

 protected:
  virtual void Startup() {}
  virtual void Render(float progress) = 0;
  // The timeline runs again from its start (a restart loop, or Restart()): put the animated
  // values back at their start.
  virtual void Rewind() { Render(Progress(0)); }
  // Drops what the subclass captured (getters, setters, children).
  virtual void ReleaseCaptures() {}
  virtual void OnEnded() {}

  // The eased progress at a normalised time within one loop.
  float Progress(float loopTime) const;


 private:
  // Counts a call into game code so nothing it may use is released under it.
  template <class F>
  void Guarded(F&& fn);

  void GotoPositionImpl(float position, bool finishing);
  void End(bool fireOnKill);
  void RequestRelease();
  void ReleaseAll();

  int _callDepth = 0;
  bool _releasePending = false;
  bool _released = false;
};

}  // namespace detail
}  // namespace platform
