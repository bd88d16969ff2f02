#include "platform/tween/TweenCore.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <string>

#include "platform/util/Log.h"

namespace platform::detail {
namespace {

// Frame deltas summed in float fall a hair short of round numbers (sixty frames of 1/60 s are
// not exactly 1 s). Positions this close to a loop boundary count as on it, so a one-second
// tween ends on frame 60, not 61. Ten microseconds is far below one frame.
constexpr float kBoundaryTolerance = 1e-5f;

float SnapToBoundary(float position, float loopDuration) {
  if (loopDuration <= 0) return position;
  float loops = std::round(position / loopDuration);
  float boundary = loops * loopDuration;
  return std::fabs(position - boundary) < kBoundaryTolerance ? boundary : position;
}

}  // namespace

template <class F>
void TweenCore::Guarded(F&& fn) {
  ++_callDepth;
  try {
    fn();
  } catch (const std::exception& e) {
    Log::Error(std::string("A tween callback threw: ") + e.what());
  } catch (...) {
    Log::Error("A tween callback threw a non-standard exception");
  }
  if (--_callDepth == 0 && _releasePending) {
    _releasePending = false;
    ReleaseAll();
  }
}

void TweenCore::Call(std::function<void()>& slot) {
  if (!slot) return;
  std::function<void()> fn = std::move(slot);
  slot = nullptr;
  Guarded([&fn] { fn(); });
  // Put it back unless the call replaced it or the tween let go of its callables.
  if (!slot && !_released) slot = std::move(fn);
}

float TweenCore::FullDuration() const {
  if (Duration <= 0) return 0;
  if (Loops < 0) return std::numeric_limits<float>::infinity();
  return Duration * static_cast<float>(std::max(Loops, 1));
}

float TweenCore::Progress(float loopTime) const {
  if (Curve) {
    float span = Curve->EndTime() - Curve->StartTime();
    return Curve->Evaluate(Curve->StartTime() + loopTime * span);
  }
  return EvaluateEase(EaseKind, loopTime);
}

void TweenCore::Advance(float delta) {
  if (!Active || !Playing || Complete || delta <= 0) return;
  if (DelayElapsed < Delay) {
    DelayElapsed += delta;
    if (DelayElapsed < Delay - kBoundaryTolerance) return;
    DelayElapsed = std::max(DelayElapsed, Delay);
    // The part of this frame past the delay already counts towards the first loop.
    delta = DelayElapsed - Delay;
    DelayElapsed = Delay;
  }
  GotoPositionImpl(Position + delta, false);
}

void TweenCore::GotoPosition(float position) { GotoPositionImpl(position, false); }

void TweenCore::Finish() {
  if (!Active || Complete) return;
  GotoPositionImpl(Position, true);
}

void TweenCore::GotoPositionImpl(float position, bool finishing) {
  if (!Active) return;
  if (!TargetAlive()) {
    KillSilently();
    return;
  }
  if (!Started) {
    Started = true;
    Guarded([this] { Startup(); });
    if (!Active) return;
    Call(OnStart);
    if (!Active) return;
  }

  const bool forever = Loops < 0;
  const int loops = forever ? 1 : std::max(Loops, 1);
  const float dur = Duration;
  float full = FullDuration();
  if (finishing && forever) full = dur > 0 ? (std::floor(Position / dur) + 1) * dur : 0;
  position = SnapToBoundary(std::max(position, 0.f), dur);
  const bool reachedEnd = finishing || position >= full;
  if (reachedEnd) position = full;
  const bool forward = position >= Position;

  // Which loop a position lies in. A position on a boundary belongs to the loop that ends
  // there, so the frame that reaches it shows that loop's end state.
  auto loopOf = [&](float p, bool atEnd) -> int {
    if (dur <= 0) return forever ? 0 : loops - 1;
    if (atEnd) return std::max(static_cast<int>(std::lround(full / dur)) - 1, 0);
    if (p <= 0) return 0;
    return static_cast<int>(std::ceil(p / dur)) - 1;
  };
  auto mirrored = [&](int loop, float t) { return Loop == LoopType::Yoyo && loop % 2 == 1 ? 1 - t : t; };

  const int previousLoop = loopOf(Position, Complete);
  const int loop = loopOf(position, reachedEnd);
  if (forward && loop > previousLoop) {
    // Show the end of the loop that just ended, so whatever a sequence holds at that end is
    // reached, then start the next loop from its beginning.
    Guarded([&] { Render(Progress(mirrored(previousLoop, 1))); });
    if (!Active) return;
    if (Loop == LoopType::Restart) {
      Guarded([this] { Rewind(); });
      if (!Active) return;
    }
  }
  if (!forward && Complete) {
    Complete = false;
    CompletedLoops = dur > 0 ? static_cast<int>(std::floor(position / dur)) : 0;
  }

  Position = position;
  float t = reachedEnd || dur <= 0 ? 1 : (position - static_cast<float>(loop) * dur) / dur;
  t = mirrored(loop, std::clamp(t, 0.f, 1.f));
  const float progress = Progress(t);
  Guarded([&] { Render(progress); });
  if (!Active || !forward) return;

  Call(OnUpdate);
  if (!Active) return;
  const int completed = reachedEnd ? loop + 1 : (dur > 0 ? static_cast<int>(std::floor(position / dur)) : 0);
  while (CompletedLoops < completed) {
    ++CompletedLoops;
    Call(OnStepComplete);
    if (!Active) return;
  }
  if (!reachedEnd) return;
  Complete = true;
  *Done = true;
  Call(OnComplete);
  // OnComplete may have killed or restarted the tween.
  if (!Active || !Complete) return;
  if (AutoKill && !Nested) End(true);
}

void TweenCore::Kill(bool complete) {
  if (!Active) return;
  if (complete && !Complete) Finish();
  End(true);
}

void TweenCore::Restart() {
  if (!Active) return;
  Position = 0;
  DelayElapsed = 0;
  CompletedLoops = 0;
  Complete = false;
  Playing = true;
  // Whoever awaited the last run has been told it finished; the new run gets a new flag.
  if (*Done) Done = std::make_shared<bool>(false);
  if (Started && TargetAlive()) Guarded([this] { Rewind(); });
}

void TweenCore::End(bool fireOnKill) {
  if (!Active) return;
  Active = false;
  Playing = false;
  *Done = true;
  if (fireOnKill) Call(OnKill);
  OnEnded();
  RequestRelease();
}

void TweenCore::RequestRelease() {
  if (_callDepth > 0) {
    _releasePending = true;
    return;
  }
  ReleaseAll();
}

void TweenCore::ReleaseAll() {
  _released = true;
  // Callables may capture handles to this very tween; dropping them breaks such cycles.
  OnStart = nullptr;
  OnUpdate = nullptr;
  OnStepComplete = nullptr;
  OnComplete = nullptr;
  OnKill = nullptr;
  ReleaseCaptures();
}

}  // namespace platform::detail
