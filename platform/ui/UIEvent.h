#pragma once
// An ordered list of callbacks that UI elements invoke: a button's click, a toggle's or a
// drop-down's value change, a scroll view's move. Scene builders add listeners; the element
// invokes them in the order they were added.
//
// Invoke walks a copy of the list, so a listener may add or remove listeners (its own included)
// while it runs: a removed listener that has not run yet is skipped, an added one waits for the
// next invocation.
#include <algorithm>
#include <functional>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class UIEvent {
 public:
  using Listener = std::function<void(Args...)>;

  // Returns an id for RemoveListener.
  int AddListener(Listener fn) {
    int id = _nextId++;
    _listeners.push_back({id, std::move(fn)});
    return id;
  }
  void RemoveListener(int id) {
    std::erase_if(_listeners, [id](const Entry& e) { return e.Id == id; });
  }
  void RemoveAllListeners() { _listeners.clear(); }
  size_t ListenerCount() const { return _listeners.size(); }

  void Invoke(Args... args) const {
    if (_listeners.empty()) return;
    std::vector<Entry> snapshot = _listeners;
    for (auto& entry : snapshot) {
      if (!Contains(entry.Id) || !entry.Fn) continue;
      entry.Fn(args...);
    }
  }

 private:
  struct Entry {
    int Id;
    Listener Fn;
  };
  bool Contains(int id) const {
    return std::any_of(_listeners.begin(), _listeners.end(), [id](const Entry& e) { return e.Id == id; });
  }

  std::vector<Entry> _listeners;
  int _nextId = 1;
};

}  // namespace platform
