#pragma once
// An ordered list of callables that a scene builder fills and a component invokes: the reactions
// to a signal, the listeners of a particle's arrival, the steps run when a feedback ends.
//
// Invoke walks a snapshot, so a callback may add or remove callbacks (itself included) or clear
// the list while it runs: a callback added during a call first runs on the next one, a callback
// removed during a call is not called afterwards.
#include <cstdint>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace platform {

template <class... Args>
class CallbackList {
 public:
  using Fn = std::function<void(Args...)>;

  // Returns an id for Remove.
  uint64_t Add(Fn fn) {
    uint64_t id = _nextId++;
    _entries.push_back(std::make_shared<Entry>(Entry{id, std::move(fn), true}));
    return id;
  }
  void Remove(uint64_t id) {
    for (size_t i = 0; i < _entries.size(); ++i) {
      if (_entries[i]->Id == id) {
        _entries[i]->Alive = false;
        _entries.erase(_entries.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
    }
  }
  void Clear() {
    for (auto& e : _entries) e->Alive = false;
    _entries.clear();
  }
  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }

  void Invoke(Args... args) const {
    std::vector<std::shared_ptr<Entry>> snapshot = _entries;
    for (auto& e : snapshot)
      if (e->Alive && e->Call) e->Call(args...);
  }

 private:
  struct Entry {
    uint64_t Id;
    Fn Call;
    bool Alive;
  };
  std::vector<std::shared_ptr<Entry>> _entries;
  uint64_t _nextId = 1;
};

}  // namespace platform
