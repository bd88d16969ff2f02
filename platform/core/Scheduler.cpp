/*
 * Parks suspended coroutines in reusable slots and resumes them when their waits come due or time
 * out. A wait enters through Register, is judged and resumed by Tick, and leaves through
 * Deactivate, which raises the slot's generation so that older ids, due entries and cancel
 * callbacks no longer match. Cancelled chains are destroyed at once when nothing is being resumed;
 * otherwise they go to the graveyard, which DrainCancelled empties. A linked list of live promises
 * lets DestroyAll find the frames that remain.
 */
#include "platform/core/Scheduler.h"

#include <exception>
#include <string>

#include "platform/core/Time.h"
#include "platform/util/Log.h"

namespace platform {

Scheduler& Scheduler::Instance() {
  static Scheduler scheduler;
  return scheduler;
}

Scheduler::WaiterId Scheduler::Register(WaitSpec&& spec, detail::TaskPromiseBase* promise,
                                        std::coroutine_handle<> handle, bool* result) {
  uint32_t index;
  if (!_free.empty()) {
    index = _free.back();
    _free.pop_back();
  } else {
    index = static_cast<uint32_t>(_slots.size());
    _slots.emplace_back();
  }
  Slot& s = _slots[index];
  s.Spec = std::move(spec);
  s.Promise = promise;
  s.Handle = handle;
  s.Result = result;
  s.Elapsed = 0;
  s.TimeoutElapsed = 0;
  s.RegisteredFrame = Time::FrameCount();
  s.Active = true;
  uint32_t generation = s.Generation;
  if (s.Spec.Token.CanBeCanceled()) {
    s.Registration = s.Spec.Token.Register([this, index, generation] { OnCancelled(index, generation); });
  }
  // A reused slot may still be listed from its last wait; adding it again would make Tick handle
  // it twice in a pass.
  if (!s.InList) {
    _active.push_back(index);
    s.InList = true;
  }
  ++_activeCount;
  return {index, generation};
}

void Scheduler::Unregister(WaiterId id) {
  if (id.Index >= _slots.size()) return;
  Slot& s = _slots[id.Index];
  if (s.Active && s.Generation == id.Generation) Deactivate(id.Index);
}

void Scheduler::Deactivate(uint32_t index) {
  Slot& s = _slots[index];
  s.Active = false;
  s.Generation++;
  s.Spec.Predicate = nullptr;
  s.Spec.Token = {};
  s.Registration.Dispose();
  s.Promise = nullptr;
  s.Handle = {};
  s.Result = nullptr;
  _free.push_back(index);
  --_activeCount;
}

void Scheduler::OnCancelled(uint32_t index, uint32_t generation) {
  Slot& s = _slots[index];
  if (!s.Active || s.Generation != generation) return;
  detail::TaskPromiseBase* root = s.Promise->Root();
  root->Cancelled = true;
  // Freed before the chain is destroyed, so a later Unregister with the old id finds a newer
  // generation and does nothing.
  Deactivate(index);
  // A chain with a registered wait is suspended as a whole, so it can go now, unless we are in
  // the middle of resuming something (which might be owned by this very chain).
  if (_resumeDepth == 0) {
    DestroyRoot(root);
  } else {
    RequestDestroy(root);
  }
}

void Scheduler::RequestDestroy(detail::TaskPromiseBase* root) {
  // GraveIndex is negative while not queued, so a second request for the same chain is ignored.
  if (root->GraveIndex >= 0) return;
  root->GraveIndex = static_cast<int>(_graveyard.size());
  _graveyard.push_back(root);
}

void Scheduler::DestroyRoot(detail::TaskPromiseBase* root) {
  // An owning Task learns of it from the promise's destructor.
  root->Self.destroy();
}

void Scheduler::DrainCancelled() {
  while (!_graveyard.empty()) {
    detail::TaskPromiseBase* root = _graveyard.back();
    _graveyard.pop_back();
    if (root == nullptr) continue;
    // Reset before the frame goes, so that an Unlink for it doesn't write to the entry just
    // popped.
    root->GraveIndex = -1;
    DestroyRoot(root);
  }
}

void Scheduler::Forget(detail::TaskPromiseBase* promise) {
  // A detached chain that was already cancelled has no owner left to destroy it.
  if (promise->Cancelled) RequestDestroy(promise);
}

void Scheduler::Tick(float deltaTime, float unscaledDeltaTime, int64_t frame) {
  _frame = frame;
  _due.clear();
  const size_t count = _active.size();
  for (size_t i = 0; i < count; ++i) {
    uint32_t index = _active[i];
    Slot& s = _slots[index];
    if (!s.Active || s.RegisteredFrame >= frame) continue;
    bool due = false;
    bool result = true;
    switch (s.Spec.WaitKind) {
      case WaitSpec::Kind::Frames:
        // Frames = 2 registered in frame 10 is passed over in 10, drops to 1 in 11 and resumes in
        // 12.
        due = --s.Spec.Frames <= 0;
        break;
      case WaitSpec::Kind::Seconds:
        s.Elapsed += s.Spec.Clock == TimeKind::Scaled ? deltaTime : unscaledDeltaTime;
        due = s.Elapsed >= s.Spec.Seconds;
        break;
      case WaitSpec::Kind::Condition:
        try {
          due = s.Spec.Predicate() == s.Spec.Until;
        } catch (const std::exception& e) {
          Log::Error(std::string("A wait condition threw: ") + e.what());
          due = true;
        }
        break;
    }
    // A negative Timeout means none. A wait that comes due in the same pass as its time-out counts
    // as met.
    if (!due && s.Spec.Timeout >= 0) {
      s.TimeoutElapsed += s.Spec.TimeoutClock == TimeKind::Scaled ? deltaTime : unscaledDeltaTime;
      if (s.TimeoutElapsed >= s.Spec.Timeout) {
        due = true;
        result = false;
      }
    }
    if (due) _due.push_back({index, s.Generation, result});
  }

  for (const Due& d : _due) {
    Slot& s = _slots[d.Index];
    // An earlier resume in this pass may have ended this wait or given its slot to another.
    if (!s.Active || s.Generation != d.Generation) continue;
    if (s.Promise->IsChainCancelled()) {
      Deactivate(d.Index);
      continue;
    }
    *s.Result = d.Result;
    // Copied out because Deactivate clears it. Freeing the slot first lets the task wait again at
    // once, even in this slot; s isn't used after the resume, as new waits may move _slots.
    std::coroutine_handle<> handle = s.Handle;
    Deactivate(d.Index);
    ++_resumeDepth;
    handle.resume();
    --_resumeDepth;
    if (_resumeDepth == 0) DrainCancelled();
  }

  // Keep the order of the waits that are left; drop the finished ones. A slot freed and taken
  // again stays in the list once, where it was.
  size_t out = 0;
  for (size_t i = 0; i < _active.size(); ++i) {
    Slot& s = _slots[_active[i]];
    if (s.Active) _active[out++] = _active[i];
    else s.InList = false;
  }
  _active.resize(out);
  DrainCancelled();
}

void Scheduler::DestroyAll() {
  DrainCancelled();
  // Destroy outermost frames first; each destruction unlinks the frames it owned.
  bool progress = true;
  // Starts again from the head after each destruction, since that may unlink neighbours too;
  // progress ends the loop once no frame qualifies.
  while (_liveHead != nullptr && progress) {
    progress = false;
    for (auto* p = _liveHead; p != nullptr; p = p->NextLive) {
      if (p->Parent == nullptr && (p->Detached || p->Owner == nullptr)) {
        p->Self.destroy();
        progress = true;
        break;
      }
    }
  }
  _graveyard.clear();
}

size_t Scheduler::LiveFrameCount() const {
  size_t n = 0;
  for (auto* p = _liveHead; p != nullptr; p = p->NextLive) ++n;
  return n;
}

void Scheduler::Link(detail::TaskPromiseBase* p) {
  p->NextLive = _liveHead;
  if (_liveHead) _liveHead->PrevLive = p;
  _liveHead = p;
}

void Scheduler::Unlink(detail::TaskPromiseBase* p) {
  if (p->PrevLive) p->PrevLive->NextLive = p->NextLive;
  else if (_liveHead == p) _liveHead = p->NextLive;
  if (p->NextLive) p->NextLive->PrevLive = p->PrevLive;
  p->PrevLive = p->NextLive = nullptr;
  if (p->GraveIndex >= 0) {
    // Blanked, not erased, so the indices held by other queued promises stay right; DrainCancelled
    // skips the null.
    _graveyard[p->GraveIndex] = nullptr;
    p->GraveIndex = -1;
  }
}

}  // namespace platform
