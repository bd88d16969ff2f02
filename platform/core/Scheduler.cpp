#include "platform/core/Scheduler.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <string>

#include "platform/core/Time.h"
#include "platform/util/Log.h"

namespace platform {

uint32_t Scheduler::NewSlot() {
  _slots.emplace_back();
  _extras.emplace_back();
  return static_cast<uint32_t>(_slots.size() - 1);
}

void Scheduler::AppendToList(uint32_t index) { _active.push_back(index); }

void Scheduler::AttachExtras(uint32_t index, WaitSpec& spec, bool* result) {
  SlotExtras& extras = _extras[index];
  extras.Predicate = std::move(spec.Predicate);
  extras.Until = spec.Until;
  extras.Timeout = spec.Timeout;
  extras.TimeoutElapsed = 0;
  extras.TimeoutClock = spec.TimeoutClock;
  extras.Result = result;
  if (spec.Token.CanBeCanceled()) {
    const uint32_t generation = _slots[index].Generation;
    extras.Registration = spec.Token.Register([this, index, generation] { OnCancelled(index, generation); });
  }
}

void Scheduler::ReleaseExtras(uint32_t index) {
  // The predicate's captures are released now, not when the slot is next taken.
  SlotExtras& extras = _extras[index];
  extras.Predicate = nullptr;
  extras.Result = nullptr;
  extras.Registration.Dispose();
}

void Scheduler::Unregister(WaiterId id) {
  if (id.Index >= _slots.size()) return;
  Slot& s = _slots[id.Index];
  if (s.Active() && s.Generation == id.Generation) Deactivate(id.Index);
}

void Scheduler::Deactivate(uint32_t index) {
  Slot& s = _slots[index];
  s.Generation++;
  s.Promise = nullptr;
  const uint8_t flags = s.Bits();
  s.SetBits(flags & Slot::kInList);
  if ((flags & Slot::kHasExtras) != 0) ReleaseExtras(index);
  if ((flags & Slot::kInList) != 0) ++_staleInList;
  Free(index);
  --_activeCount;
}

void Scheduler::OnCancelled(uint32_t index, uint32_t generation) {
  Slot& s = _slots[index];
  if (!s.Active() || s.Generation != generation) return;
  detail::TaskPromiseBase* root = s.Promise->Root();
  root->Cancelled = true;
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

bool Scheduler::ConditionHolds(uint32_t index) {
  try {
    const SlotExtras& extras = _extras[index];
    return extras.Predicate() == extras.Until;
  } catch (const std::exception& e) {
    Log::Error(std::string("A wait condition threw: ") + e.what());
    return true;
  }
}

void Scheduler::Tick(float deltaTime, float unscaledDeltaTime, int64_t frame) {
  _frame = frame;
  const uint32_t frameBits = static_cast<uint32_t>(frame);
  const size_t count = _active.size();
  // Room for every wait of the list: the collecting loop below writes without checks.
  if (_dueCapacity < count) {
    _dueCapacity = std::max(count, _dueCapacity * 2);
    _due.reset(new Due[_dueCapacity]);
  }
  Due* const due = _due.get();
  size_t dueCount = 0;
  Slot* slots = _slots.data();
  for (size_t i = 0; i < count; ++i) {
    const uint32_t index = _active[i];
    if (!slots[index].Active() || slots[index].RegisteredFrame == frameBits) continue;
    const uint32_t generation = slots[index].Generation;
    bool isDue = false;
    bool result = true;
    switch (slots[index].WaitKind) {
      case WaitSpec::Kind::Frames:
        isDue = --slots[index].Frames <= 0;
        break;
      case WaitSpec::Kind::Seconds: {
        Slot& s = slots[index];
        s.Elapsed += s.Clock == TimeKind::Scaled ? deltaTime : unscaledDeltaTime;
        isDue = s.Elapsed >= s.Seconds;
        break;
      }
      case WaitSpec::Kind::Condition:
        isDue = ConditionHolds(index);
        // The condition may have started or ended tasks: the slots may have moved, and this
        // one may have been ended, or even taken by a new wait.
        slots = _slots.data();
        if (!slots[index].Active() || slots[index].Generation != generation) continue;
        break;
    }
    if (!isDue && slots[index].HasExtras() && _extras[index].Timeout >= 0) {
      SlotExtras& extras = _extras[index];
      extras.TimeoutElapsed += extras.TimeoutClock == TimeKind::Scaled ? deltaTime : unscaledDeltaTime;
      if (extras.TimeoutElapsed >= extras.Timeout) {
        isDue = true;
        result = false;
      }
    }
    if (isDue) due[dueCount++] = {index, generation, result};
  }

  // Only a pass writes the due list, and passes do not nest: resumptions leave it alone.
  for (size_t k = 0; k < dueCount; ++k) {
    const Due d = due[k];
    Slot& s = _slots[d.Index];
    if (!s.Active() || s.Generation != d.Generation) continue;
    if (s.Promise->IsChainCancelled()) {
      Deactivate(d.Index);
      continue;
    }
    std::coroutine_handle<> handle = s.Promise->Self;
    if (s.HasExtras()) {
      // Only a wait with a time-out can end false; the awaiter starts out true.
      if (_extras[d.Index].Result != nullptr) *_extras[d.Index].Result = d.Result;
      Deactivate(d.Index);
    } else {
      // Deactivate, for the plain waits most tasks make, written out: this runs for every
      // resumption.
      s.Generation++;
      s.Promise = nullptr;
      s.SetBits(Slot::kInList);
      ++_staleInList;
      Free(d.Index);
      --_activeCount;
    }
    ++_resumeDepth;
    handle.resume();
    --_resumeDepth;
    if (_resumeDepth == 0 && !_graveyard.empty()) DrainCancelled();
  }

  // Keep the order of the waits that are left; drop the finished ones. A slot freed and taken
  // again stays in the list once, where it was (in the steady state every slot is, and the
  // list stays as it is).
  if (_staleInList > 0) {
    size_t out = 0;
    for (size_t i = 0; i < _active.size(); ++i) {
      Slot& s = _slots[_active[i]];
      if (s.Active()) _active[out++] = _active[i];
      else s.SetBits(0);
    }
    _active.resize(out);
    _staleInList = 0;
  }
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
