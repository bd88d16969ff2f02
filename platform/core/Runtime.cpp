/*
 * Runs the engine one frame at a time and ties the shared World, Scheduler, Time and SceneManager
 * to the life of a Runtime. Step does one frame; the other stepping calls and RunUntilQuit only
 * decide how often it runs. Hooks let outside code join a frame at fixed phases, and their list
 * may change while it is walked.
 */
#include "platform/core/Runtime.h"

#include <chrono>
#include <exception>
#include <string>
#include <thread>

#include "platform/core/SceneManager.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

namespace platform {
namespace {
Runtime* g_current = nullptr;

double Clock() {
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}
}  // namespace

Runtime::Runtime(RuntimeOptions options) : _options(options) {
  g_current = this;
  Time::Reset();
  Random::InitState(options.Seed);
  SceneManager::ResetPending();
}

// The World shuts down while Current() still returns this runtime, and before the remaining tasks
// are destroyed. The last check leaves the pointer alone if a newer Runtime has taken it over.
Runtime::~Runtime() {
  World::Get().Shutdown();
  Scheduler::Instance().DestroyAll();
  SceneManager::ResetPending();
  Time::Reset();
  if (g_current == this) g_current = nullptr;
}

Runtime* Runtime::Current() { return g_current; }

float Runtime::NextDelta() {
  if (_options.FixedDelta > 0) return _options.FixedDelta;
  double now = Clock();
  // _lastClock starts at -1, so the first measured frame counts as 1/60 s. A 0.35 s stall yields
  // 0.1 s, and the other 0.25 s is dropped, not carried over.
  float delta = _lastClock < 0 ? 1.f / 60.f : static_cast<float>(now - _lastClock);
  _lastClock = now;
  return delta > 0.1f ? 0.1f : delta;
}

void Runtime::RunHooks(FramePhase phase) {
  ++_runningHooks;
  // Indexing and re-reading the size keep the walk valid when a hook adds another and the vector
  // reallocates; one added for this same phase runs in this pass.
  for (size_t i = 0; i < _hooks.size(); ++i) {
    if (_hooks[i].Phase != phase || !_hooks[i].Fn) continue;
    auto fn = _hooks[i].Fn;  // a hook may remove itself or others
    try {
      fn();
    } catch (const std::exception& e) {
      Log::Error(std::string("A frame hook threw: ") + e.what());
    }
  }
  if (--_runningHooks == 0) std::erase_if(_hooks, [](const Hook& h) { return !h.Fn; });
}

void Runtime::Step() {
  World& world = World::Get();
  Scheduler& scheduler = Scheduler::Instance();
  Time::Advance(NextDelta());
  SceneManager::ProcessPending();
  RunHooks(FramePhase::Input);
  world.RunUpdate();
  scheduler.Tick(Time::DeltaTime(), Time::UnscaledDeltaTime(), Time::FrameCount());
  world.RunLateUpdate();
  RunHooks(FramePhase::Tweens);
  world.ProcessDestroys();
  scheduler.DrainCancelled();
  RunHooks(FramePhase::Layout);
  RunHooks(FramePhase::Render);
}

void Runtime::Step(int frames) {
  for (int i = 0; i < frames; ++i) Step();
}

bool Runtime::StepUntil(const std::function<bool()>& condition, int maxFrames) {
  for (int i = 0; i < maxFrames; ++i) {
    if (condition()) return true;
    Step();
  }
  return condition();
}

void Runtime::StepSeconds(float seconds) {
  // The small margin keeps rounding in the summed deltas from costing an extra frame.
  double end = Time::UnscaledTime() + seconds - 1e-6;
  while (Time::UnscaledTime() < end) Step();
}

int Runtime::AddHook(FramePhase phase, std::function<void()> fn) {
  int id = _nextHookId++;
  _hooks.push_back({id, phase, std::move(fn)});
  return id;
}

void Runtime::RemoveHook(int id) {
  // Removal during a walk only empties the entry, so the walk skips no other hook.
  for (auto& h : _hooks)
    if (h.Id == id) h.Fn = nullptr;
  if (_runningHooks == 0) std::erase_if(_hooks, [](const Hook& h) { return !h.Fn; });
}

void Runtime::NotifyFocus(bool focused) {
  AppServices::NotifyFocus(focused);
  World::Get().BroadcastFocus(focused);
}

void Runtime::NotifyPause(bool paused) {
  AppServices::NotifyPause(paused);
  World::Get().BroadcastPause(paused);
}

void Runtime::RunUntilQuit() {
  while (!_quit) {
    double start = Clock();
    Step();
    int fps = AppServices::TargetFrameRate();
    // At a target of 30 the budget is about 33.3 ms, so a 10 ms frame sleeps roughly 23.3 ms; zero
    // or less falls back to 60.
    double budget = 1.0 / (fps > 0 ? fps : 60);
    double spent = Clock() - start;
    if (spent < budget) std::this_thread::sleep_for(std::chrono::duration<double>(budget - spent));
  }
}

}  // namespace platform
