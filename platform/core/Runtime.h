#pragma once
// The frame loop. One frame, in order:
//
//   Time::Advance            delta and unscaled delta (fixed in tests)
//   scene loads/unloads      requested during the previous frame
//   Input hooks              the backend turns events into touches
//   Start, Update            components
//   Scheduler::Tick          waiting tasks that are due resume
//   LateUpdate               components
//   Tween hooks              tweens and other per-frame animation
//   destroys                 deferred Destroy calls, disable before destroy
//   Layout hooks, Render hooks
//
// A Runtime is the process's engine while it lives: creating one resets time, scenes and
// tasks; destroying one unloads everything (OnDisable, then OnDestroy) and ends every task.
#include <cstdint>
#include <functional>
#include <vector>

namespace platform {

enum class FramePhase { Input, Tweens, Layout, Render };

struct RuntimeOptions {
  // Seconds per frame; 0 measures real time (capped at 0.1 s so a stall can't skip a battle).
  float FixedDelta = 1.f / 60.f;
  uint32_t Seed = 12345;
};

class Runtime {
 public:
  explicit Runtime(RuntimeOptions options = {});
  ~Runtime();
  Runtime(const Runtime&) = delete;
  Runtime& operator=(const Runtime&) = delete;

  static Runtime* Current();

  void Step();
  void Step(int frames);
  // Steps until the condition holds (checked before each frame); false after maxFrames.
  bool StepUntil(const std::function<bool()>& condition, int maxFrames = 100000);
  // Steps frames until this much unscaled time has passed.
  void StepSeconds(float seconds);

  // Hooks run in registration order within their phase. Returns an id for RemoveHook.
  int AddHook(FramePhase phase, std::function<void()> fn);
  void RemoveHook(int id);

  void NotifyFocus(bool focused);
  void NotifyPause(bool paused);

  void Quit() { _quit = true; }
  bool QuitRequested() const { return _quit; }
  // Runs frames in real time until Quit, honouring the target frame rate.
  void RunUntilQuit();

  const RuntimeOptions& Options() const { return _options; }

 private:
  struct Hook {
    int Id;
    FramePhase Phase;
    std::function<void()> Fn;
  };
  void RunHooks(FramePhase phase);
  float NextDelta();

  RuntimeOptions _options;
  std::vector<Hook> _hooks;
  int _nextHookId = 1;
  int _runningHooks = 0;
  bool _quit = false;
  double _lastClock = -1;
};

}  // namespace platform
