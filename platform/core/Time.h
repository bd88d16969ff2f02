#pragma once
// Frame time. The frame loop advances it once per frame; everything in the game reads it here.
//
// Pausing is a counted hold: the time scale reads 0 while any PauseHold is alive, so two parts of
// the game that pause cannot release each other's pause. SetTimeScale sets the scale used when
// no hold is taken.
#include <cstdint>

namespace platform {

class Time {
 public:
  static float DeltaTime();          // scaled seconds since the last frame
  static float UnscaledDeltaTime();  // real seconds since the last frame
  static double TimeSinceStart();    // scaled seconds since start-up
  static double UnscaledTime();      // real seconds since start-up
  // Inline: every wait a task makes is stamped with it.
  static int64_t FrameCount() { return _frame; }

  // The effective scale: 0 under a pause hold, else the set scale.
  static float TimeScale();
  static void SetTimeScale(float scale);
  static float BaseTimeScale();
  static int PauseHoldCount();

  // Called by the frame loop.
  static void Advance(float unscaledDelta);
  static void Reset();

 private:
  friend class PauseHold;
  static void AddHold(int delta);

  static inline int64_t _frame = 0;
};

class PauseHold {
 public:
  PauseHold() { Time::AddHold(1); }
  ~PauseHold() { if (_held) Time::AddHold(-1); }
  PauseHold(PauseHold&& o) noexcept : _held(o._held) { o._held = false; }
  PauseHold& operator=(PauseHold&& o) noexcept {
    if (this != &o) {
      Release();
      _held = o._held;
      o._held = false;
    }
    return *this;
  }
  PauseHold(const PauseHold&) = delete;
  PauseHold& operator=(const PauseHold&) = delete;
  void Release() {
    if (_held) Time::AddHold(-1);
    _held = false;
  }
  bool IsHeld() const { return _held; }

 private:
  bool _held = true;
};

}  // namespace platform
