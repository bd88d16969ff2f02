#pragma once
// One ordered list of listeners of an event asset, and the walk that calls them.
//
// A raise behaves as if it called a copy of the list taken when the raise began, checking before
// each call that the listener is still registered: a listener added during the walk waits for
// the next raise, one removed before its turn is not called, and every other listener is called
// exactly once. Nested raises (a listener raising the same event) each see the list as it was
// when they began.
//
// No copy is made, so a raise allocates nothing. While any walk is running, the list only grows
// at its end, and a removal leaves the entry in place marked with the moment it was removed; a
// walk covers the entries that existed when it began and skips the marked ones. When the
// outermost walk ends (also by an exception from a listener) the marked entries are dropped.
//
// One case needs care: a listener removed and added back during a walk is registered again when
// its turn comes, so that walk calls it at its old place (its new entry lies past the walk's
// end). A walk that began after the removal (a nested one) skips the old entry: for that walk the
// listener was either not registered at its start, or it is registered at its new place.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "StateChannels/Listener.h"

namespace Tesk::Tools {

template <class... Args>
class ListenerList {
 public:
  using ListenerType = Listener<Args...>;

  // Appends the listener unless it is empty or already registered. Returns whether it was added.
  bool Add(const ListenerType& listener) {
    if (listener.IsEmpty() || FindLive(listener, 0) != kNone) return false;
    _entries.push_back(Entry{listener, 0});
    return true;
  }

  // Removes the listener if it is registered; the others keep their order.
  bool Remove(const ListenerType& listener) {
    if (listener.IsEmpty()) return false;
    const size_t index = FindLive(listener, 0);
    if (index == kNone) return false;
    if (_walkDepth == 0)
      _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(index));
    else
      _entries[index].RemovedAt = ++_removals;
    return true;
  }

  void Clear() {
    if (_walkDepth == 0) {
      _entries.clear();
      return;
    }
    for (Entry& entry : _entries)
      if (entry.RemovedAt == 0) entry.RemovedAt = ++_removals;
  }

  bool Contains(const ListenerType& listener) const { return FindLive(listener, 0) != kNone; }

  // The number of registered listeners.
  size_t Count() const {
    size_t count = 0;
    for (const Entry& entry : _entries) count += entry.RemovedAt == 0 ? 1 : 0;
    return count;
  }

  // Calls every registered listener in registration order (see the note at the top).
  void Invoke(const Args&... args) {
    // Iterators, not sizes: telling none and one entry apart then costs no division.
    const auto first = _entries.cbegin(), last = _entries.cend();
    if (first == last) return;
    if (first + 1 == last && first->RemovedAt == 0) {
      // A single listener, the common case: the walk reads nothing of the list after the call,
      // so whatever the call does to the list needs no guard. (A list only grows while walks
      // run, so one entry here means any walk around this raise is calling this same entry.)
      void* const owner = first->Target.Owner();
      const typename ListenerType::Thunk function = first->Target.Function();
      function(owner, args...);
      return;
    }
    const size_t end = _entries.size();
    const uint32_t removalsAtStart = _removals;
    WalkScope scope(*this);
    for (size_t i = 0; i < end; ++i) {
      // Read out before the call, which may append to the list and move its storage; as plain
      // words, so they stay in registers.
      const uint32_t removedAt = _entries[i].RemovedAt;
      if (removedAt == 0) [[likely]] {
        void* const owner = _entries[i].Target.Owner();
        const typename ListenerType::Thunk function = _entries[i].Target.Function();
        function(owner, args...);
      } else if (removedAt > removalsAtStart) {
        InvokeIfAddedBack(ListenerType(_entries[i].Target), end, args...);
      }
    }
  }

 private:
  static constexpr size_t kNone = static_cast<size_t>(-1);

  struct Entry {
    ListenerType Target;
    // 0 while registered; else the running number of its removal during the current walks.
    uint32_t RemovedAt;
  };

  class WalkScope {
   public:
    explicit WalkScope(ListenerList& list) : _list(list) { ++_list._walkDepth; }
    ~WalkScope() {
      if (--_list._walkDepth == 0) _list.DropRemoved();
    }
    WalkScope(const WalkScope&) = delete;
    WalkScope& operator=(const WalkScope&) = delete;

   private:
    ListenerList& _list;
  };

  // A listener removed during this walk is called at its old place when it has been added back
  // since (its new entry lies past `end`, outside this walk).
  void InvokeIfAddedBack(const ListenerType& listener, size_t end, const Args&... args) {
    if (FindLive(listener, end) != kNone) listener(args...);
  }

  size_t FindLive(const ListenerType& listener, size_t from) const {
    for (size_t i = from; i < _entries.size(); ++i)
      if (_entries[i].RemovedAt == 0 && _entries[i].Target == listener) return i;
    return kNone;
  }

  void DropRemoved() {
    if (_removals == 0) return;
    std::erase_if(_entries, [](const Entry& entry) { return entry.RemovedAt != 0; });
    _removals = 0;
  }

  std::vector<Entry> _entries;
  int _walkDepth = 0;
  uint32_t _removals = 0;
};

}  // namespace Tesk::Tools
