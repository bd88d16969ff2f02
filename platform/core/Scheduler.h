#pragma once
// The scheduler resumes waiting tasks once per frame, after Update.
//
// A pass first collects what is due (frame counts, elapsed time, conditions, time-outs), then
// resumes it, so a task that starts, finishes or cancels others mid-pass never disturbs the walk.
// A wait registered during frame F is first looked at in frame F + 1. Waiter slots are reused:
// a steady state of waiting tasks allocates nothing per frame.
#include <coroutine>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"

namespace platform {

enum class TimeKind : uint8_t { Scaled, Realtime };

struct WaitSpec {
  enum class Kind : uint8_t { Frames, Seconds, Condition } WaitKind = Kind::Frames;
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
  // Inline: every wait asks for it.
  static Scheduler& Instance() {
    static Scheduler scheduler;
    return scheduler;
  }

  struct WaiterId {
    uint32_t Index = UINT32_MAX;
    uint32_t Generation = 0;
    bool Valid() const { return Index != UINT32_MAX; }
  };

  // The wait of the task whose promise is given; *result is set false when it times out.
  // Inline, below: every wait of every task passes here.
  WaiterId Register(WaitSpec&& spec, detail::TaskPromiseBase* promise, bool* result);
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
  // What a pass reads of every waiting task, in 32 bytes, so that thousands of waits stay in
  // cache. What only some waits have (a condition, a time-out, a token) lives beside it in
  // SlotExtras, touched only when HasExtras() says so.
  struct Slot {
    // The waiting task; its Self is the coroutine to resume.
    detail::TaskPromiseBase* Promise = nullptr;
    int Frames = 0;  // frame waits: frames still to wait
    float Seconds = 0;
    float Elapsed = 0;
    // The low 32 bits of the frame count when the wait was made. A wait is never made in a
    // later frame than the pass looking at it, so equal bits mean "made this frame".
    uint32_t RegisteredFrame = 0;
    uint32_t Generation = 0;
    WaitSpec::Kind WaitKind = WaitSpec::Kind::Frames;
    TimeKind Clock = TimeKind::Scaled;
    // The flags below, in one byte written at once (bit-fields would be read and rewritten one
    // by one). Typed as an enum: a store to a plain byte may alias anything, so the compiler
    // would reload the scheduler's vectors after each one.
    enum class FlagBits : uint8_t {};
    FlagBits Flags{};

    static constexpr uint8_t kActive = 1;
    static constexpr uint8_t kInList = 2;  // present in _active (possibly stale until the next compaction)
    static constexpr uint8_t kHasExtras = 4;
    uint8_t Bits() const { return static_cast<uint8_t>(Flags); }
    void SetBits(uint8_t bits) { Flags = static_cast<FlagBits>(bits); }
    bool Active() const { return (Bits() & kActive) != 0; }
    bool InList() const { return (Bits() & kInList) != 0; }
    bool HasExtras() const { return (Bits() & kHasExtras) != 0; }
  };
  static_assert(sizeof(Slot) <= 32);
  struct SlotExtras {
    std::function<bool()> Predicate;
    bool Until = true;
    float Timeout = -1;
    float TimeoutElapsed = 0;
    TimeKind TimeoutClock = TimeKind::Scaled;
    bool* Result = nullptr;
    CancellationRegistration Registration;
  };
  struct Due {
    uint32_t Index;
    uint32_t Generation;
    bool Result;
  };

  // The rare steps of Register, kept out of line.
  uint32_t NewSlot();
  void AppendToList(uint32_t index);
  void Deactivate(uint32_t index);
  // The parts of a wait that most waits lack, kept apart from the hot path.
  void AttachExtras(uint32_t index, WaitSpec& spec, bool* result);
  void ReleaseExtras(uint32_t index);
  // A condition wait's predicate; one that throws counts as met, with a log line.
  bool ConditionHolds(uint32_t index);
  void OnCancelled(uint32_t index, uint32_t generation);
  void DestroyRoot(detail::TaskPromiseBase* root);

  std::vector<Slot> _slots;
  // One per slot. A deque, so a condition that starts a task (registering a wait) does not move
  // the condition being called.
  std::deque<SlotExtras> _extras;
  // Free slots, the one freed last taken first: that one in _freeTop (a task resumed from a
  // slot mostly waits again at once and takes it straight back), the others below it in _free.
  static constexpr uint32_t NoSlot = UINT32_MAX;
  uint32_t _freeTop = NoSlot;
  std::vector<uint32_t> _free;
  void Free(uint32_t index) {
    if (_freeTop != NoSlot) _free.push_back(_freeTop);
    _freeTop = index;
  }
  std::vector<uint32_t> _active;
  // What the collecting loop of a pass found due, for its resuming loop.
  std::unique_ptr<Due[]> _due;
  size_t _dueCapacity = 0;
  std::vector<detail::TaskPromiseBase*> _graveyard;
  size_t _activeCount = 0;
  // Entries of _active whose slot has been freed and not taken again; the list is compacted
  // only when there are any.
  size_t _staleInList = 0;
  int _resumeDepth = 0;
  int64_t _frame = 0;
  detail::TaskPromiseBase* _liveHead = nullptr;
};

inline Scheduler::WaiterId Scheduler::Register(WaitSpec&& spec, detail::TaskPromiseBase* promise, bool* result) {
  uint32_t index;
  if (_freeTop != NoSlot) [[likely]] {
    index = _freeTop;
    _freeTop = NoSlot;
  } else if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = NewSlot();
  }
  Slot& s = _slots[index];
  s.Promise = promise;
  s.RegisteredFrame = static_cast<uint32_t>(Time::FrameCount());
  s.Frames = spec.Frames;
  s.Seconds = spec.Seconds;
  s.Elapsed = 0;
  s.WaitKind = spec.WaitKind;
  s.Clock = spec.Clock;
  const bool hasExtras =
      spec.WaitKind == WaitSpec::Kind::Condition || spec.Token.CanBeCanceled() || spec.Timeout >= 0;
  if (s.InList()) [[likely]] {
    --_staleInList;
  } else {
    AppendToList(index);
  }
  s.SetBits(static_cast<uint8_t>(Slot::kActive | Slot::kInList | (hasExtras ? Slot::kHasExtras : 0)));
  ++_activeCount;
  const WaiterId id{index, s.Generation};
  if (hasExtras) AttachExtras(index, spec, result);
  return id;
}

}  // namespace platform
