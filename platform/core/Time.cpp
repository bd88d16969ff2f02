/*
 * Keeps the frame clock in one function-local state object: each Advance derives the scaled delta
 * from the real one and adds both to running totals, which the getters read back until the next
 * frame.
 */
#include "platform/core/Time.h"

namespace platform {
namespace {
struct TimeState {
  float Delta = 0;
  float UnscaledDelta = 0;
  double Elapsed = 0;
  double UnscaledElapsed = 0;
  float Scale = 1;
  int Holds = 0;
};
TimeState& State() {
  static TimeState state;
  return state;
}
}  // namespace

float Time::DeltaTime() { return State().Delta; }
float Time::UnscaledDeltaTime() { return State().UnscaledDelta; }
double Time::TimeSinceStart() { return State().Elapsed; }
double Time::UnscaledTime() { return State().UnscaledElapsed; }
float Time::TimeScale() { return State().Holds > 0 ? 0.f : State().Scale; }
void Time::SetTimeScale(float scale) { State().Scale = scale < 0 ? 0 : scale; }
float Time::BaseTimeScale() { return State().Scale; }
int Time::PauseHoldCount() { return State().Holds; }

void Time::Advance(float unscaledDelta) {
  auto& s = State();
  _frame++;
  s.UnscaledDelta = unscaledDelta;
  // TimeScale, not Scale, so that holds count: a 0.02 s frame at scale 0.5 adds 0.01 to Elapsed,
  // and under a hold it adds 0 while UnscaledElapsed still grows by 0.02.
  s.Delta = unscaledDelta * TimeScale();
  s.Elapsed += s.Delta;
  s.UnscaledElapsed += unscaledDelta;
}

void Time::Reset() {
  int holds = State().Holds;
  State() = TimeState{};
  _frame = 0;
  // Holds belong to live objects; a reset must not let their release go negative.
  State().Holds = holds;
}

void Time::AddHold(int delta) { State().Holds += delta; }

}  // namespace platform
