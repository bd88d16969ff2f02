/*
 * Plays child tweens and callbacks along one timeline. The Sequence methods add items and stretch
 * Duration until the sequence starts or is nested, after which Open refuses changes. Startup sorts
 * the items once, and Render turns progress into a time, compares it with the last one in _time
 * and drives the items forwards or backwards. Children are moved by position through Drive, and
 * they are killed when the sequence ends.
 */
#include "platform/tween/Sequence.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/tween/TweenManager.h"
#include "platform/util/Log.h"

namespace platform {
namespace detail {

void SequenceCore::Startup() {
  // Timeline order; items at the same time keep the order they were placed in.
  std::stable_sort(Items.begin(), Items.end(), [](const Item& a, const Item& b) { return a.Start < b.Start; });
}

// Moves one child to the given sequence time. For an item at 2 with a child delay of 0.5, time 3
// puts the child at position 0.5. A child whose target is gone is killed alone, and the other
// items play on.
void SequenceCore::Drive(Item& item, float time) {
  TweenCore& child = *item.Child;
  if (!child.Active) return;
  if (!child.TargetAlive()) {
    child.KillSilently();
    return;
  }
  float local = time - item.Start;
  if (local < child.Delay) {
    // Before the child's own delay ends: only a child that already played is put back.
    if (child.Started && child.Position > 0) child.GotoPosition(0);
    return;
  }
  child.GotoPosition(local - child.Delay);
}

void SequenceCore::Render(float progress) {
  const float time = std::clamp(progress * Duration, 0.f, Duration);
  // Equal times count as forward, so items at time 0 still play on a render at 0 after a Rewind.
  if (time >= _time) {
    for (Item& item : Items) {
      // Checked per item because a callback or a child's step may have ended this sequence.
      if (!Active) return;
      if (item.Start > time) break;
      if (item.Child) {
        TweenCore& child = *item.Child;
        // A finished child is skipped only once time is past its span, so one that was played back
        // into is driven again.
        if (child.Complete && time >= item.Start + child.SpanInSequence()) continue;
        Drive(item, time);
      } else if (!item.Fired) {
        // Marked before the call, so a callback that causes another render cannot fire itself
        // twice.
        item.Fired = true;
        Call(item.Callback);
      }
    }
  } else {
    // Playing backwards (a yoyo loop): put back, latest first, what had played.
    for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
      if (!Active) return;
      // Time is held at the item's start or later, so a child passed on the way back lands on its
      // beginning. Callbacks do not fire in this direction.
      if (it->Child && it->Child->Started && it->Start <= _time) Drive(*it, std::max(time, it->Start));
    }
  }
  _time = time;
}

// Latest first, so when two children change the same property the earlier one's start value is
// written last and stays. Clearing Fired lets callbacks run again on the next pass.
void SequenceCore::Rewind() {
  for (auto it = Items.rbegin(); it != Items.rend(); ++it) {
    if (!Active) return;
    if (it->Child && it->Child->Active && it->Child->Started) it->Child->GotoPosition(0);
    it->Fired = false;
  }
  _time = 0;
}

void SequenceCore::ReleaseCaptures() {
  for (Item& item : Items) item.Callback = nullptr;
}

void SequenceCore::OnEnded() {
  for (Item& item : Items)
    if (item.Child) item.Child->KillSilently();
}

}  // namespace detail

Sequence Sequence::Create() {
  auto core = std::make_shared<detail::SequenceCore>();
  // Linear keeps item times true to the clock; a curved ease would warp the whole timeline.
  core->EaseKind = Ease::Linear;
  TweenManager::Instance().Add(core);
  return Sequence(std::move(core));
}

detail::SequenceCore* Sequence::Open(const char* what) const {
  auto* core = static_cast<detail::SequenceCore*>(Editable());
  if (core == nullptr) return nullptr;
  // Items added after Startup would miss the sort that Render's early break depends on.
  if (core->Started || core->Nested) {
    Log::Warning(std::string("Sequence: ") + what + " ignored; a sequence that started or sits in another one is closed");
    return nullptr;
  }
  return core;
}

bool Sequence::Place(float start, const Tween& tween, bool isAppend) {
  auto* core = Open("placing a tween");
  if (core == nullptr) return false;
  const std::shared_ptr<detail::TweenCore>& child = tween.SharedCore();
  if (!child || !child->Active) {
    Log::Warning("Sequence: placing a tween that is empty or already killed; ignored");
    return false;
  }
  if (child.get() == core || child->Nested || child->Started) {
    Log::Warning("Sequence: a tween can be placed once, before it starts, and not in itself; ignored");
    return false;
  }
  // Has to come before the span is read below, as an endless child has no finite end to place.
  if (child->Loops < 0) {
    Log::Warning("Sequence: a tween that loops forever plays once inside a sequence");
    child->Loops = 1;
  }
  child->Nested = true;
  child->Playing = true;
  core->Items.push_back({start, child, nullptr, false});
  // An item only extends the sequence when it ends later: with Duration 5, a span of 2 placed at 1
  // changes nothing.
  core->Duration = std::max(core->Duration, start + child->SpanInSequence());
  if (isAppend) core->LastAppendStart = start;
  return true;
}

Sequence& Sequence::Append(const Tween& tween) {
  if (auto* core = Open("Append")) Place(core->Duration, tween, true);
  return *this;
}

Sequence& Sequence::Join(const Tween& tween) {
  // Joining does not move LastAppendStart, so several joins in a row share one start.
  if (auto* core = Open("Join")) Place(core->LastAppendStart, tween, false);
  return *this;
}

Sequence& Sequence::Insert(float atSeconds, const Tween& tween) {
  Place(std::max(atSeconds, 0.f), tween, false);
  return *this;
}

Sequence& Sequence::AppendInterval(float seconds) {
  // Only Duration grows, so a Join after an interval still starts with the last appended tween.
  if (auto* core = Open("AppendInterval")) core->Duration += std::max(seconds, 0.f);
  return *this;
}

Sequence& Sequence::AppendCallback(std::function<void()> fn) {
  if (auto* core = Open("AppendCallback")) core->Items.push_back({core->Duration, nullptr, std::move(fn), false});
  return *this;
}

Sequence& Sequence::InsertCallback(float atSeconds, std::function<void()> fn) {
  if (auto* core = Open("InsertCallback")) {
    float at = std::max(atSeconds, 0.f);
    core->Items.push_back({at, nullptr, std::move(fn), false});
    // A callback placed past the end lengthens the sequence so that its time is reached.
    core->Duration = std::max(core->Duration, at);
  }
  return *this;
}

}  // namespace platform
