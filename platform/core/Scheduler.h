#pragma once
// The scheduler resumes waiting tasks once per frame, after Update.
//
// A pass first collects what is due (frame counts, elapsed time, conditions, time-outs), then
// resumes it, so a task that starts, finishes or cancels others mid-pass never disturbs the walk.
// A wait registered during frame F is first looked at in frame F + 1. Waiter slots are reused:
// a steady state of waiting tasks allocates nothing per frame.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"

namespace platform {

enum class TimeKind { Scaled, Realtime };

struct WaitSpec {
  enum class Kind { Frames, Seconds, Condition } WaitKind = Kind::Frames;
  int Frames = 1;
  float Seconds = 0;
  TimeKind Clock = TimeKind::Scaled;
  std::function<bool()> Predicate;
  bool Until = true;  // resume when Predicate() == Until
  float Timeout = -1;
  TimeKind TimeoutClock = TimeKind::Scaled;
  CancellationToken Token;
};

class Scheduler {
 public:
  static Scheduler& Instance();

  struct WaiterId {
    uint32_t Index = UINT32_MAX;
    uint32_t Generation = 0;
    bool Valid() const { return Index != UINT32_MAX; }
  };

  WaiterId Register(WaitSpec&& spec, detail::TaskPromiseBase* promise, std::coroutine_handle<> handle,
                    bool* result);
  void Unregister(WaiterId id);

  // One pass: resumes what is due this frame.
  void Tick(float deltaTime, float unscaledDeltaTime, int64_t frame);

  // Destroys chains whose cancellation was requested while they could not be destroyed at once.
  void DrainCancelled();
  void RequestDestroy(detail::TaskPromiseBase* root);
  void Forget(detail::TaskPromiseBase* promise);

  // Destroys every frame still alive (shutdown and test tear-down).
  void DestroyAll();

  size_t WaitingCount() const { return _activeCount; }
  size_t LiveFrameCount() const;
  bool IsResuming() const { return _resumeDepth > 0; }

  // Live-frame bookkeeping used by the promises.
  void Link(detail::TaskPromiseBase* p);
  void Unlink(detail::TaskPromiseBase* p);

 private:
  struct Slot {
    WaitSpec Spec;
    detail::TaskPromiseBase* Promise = nullptr;
    std::coroutine_handle<> Handle;
    bool* Result = nullptr;
    float Elapsed = 0;
    float TimeoutElapsed = 0;
    int64_t RegisteredFrame = 0;
    uint32_t Generation = 0;
    bool Active = false;
    bool InList = false;  // present in _active (possibly stale until the next compaction)
    CancellationRegistration Registration;
  };
  struct Due {
    uint32_t Index;
    uint32_t Generation;
    bool Result;
  };

  void Deactivate(uint32_t index);
  void OnCancelled(uint32_t index, uint32_t generation);
  void DestroyRoot(detail::TaskPromiseBase* root);

  std::vector<Slot> _slots;
  std::vector<uint32_t> _free;
  std::vector<uint32_t> _active;
  std::vector<Due> _due;
  std::vector<detail::TaskPromiseBase*> _graveyard;
  size_t _activeCount = 0;
  int _resumeDepth = 0;
  int64_t _frame = 0;
  detail::TaskPromiseBase* _liveHead = nullptr;
};

}  // namespace platform
