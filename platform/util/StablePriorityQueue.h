#pragma once
// A minimum-priority queue with float priorities that is stable: among equal priorities the
// entry queued first leaves first. The same item may be queued several times and then has one
// entry per Enqueue. A binary heap ordered by (priority, arrival number).
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace platform {

template <class T>
class StablePriorityQueue {
 public:
  // NaN has no place in the order and is refused with std::invalid_argument.
  void Enqueue(T item, float priority) {
    if (std::isnan(priority)) throw std::invalid_argument("StablePriorityQueue: a priority may not be NaN");
    _heap.push_back({std::move(item), priority, _nextSequence++});
    SiftUp(_heap.size() - 1);
  }

  // Removes and returns the entry with the smallest priority. Throws std::logic_error when empty.
  T Dequeue() {
    RequireNotEmpty("Dequeue");
    T item = std::move(_heap.front().Item);
    RemoveAt(0);
    return item;
  }

  // The entry Dequeue would return. Throws std::logic_error when empty.
  const T& First() const {
    RequireNotEmpty("First");
    return _heap.front().Item;
  }

  float FirstPriority() const {
    RequireNotEmpty("FirstPriority");
    return _heap.front().Priority;
  }

  int Count() const { return static_cast<int>(_heap.size()); }

  bool Contains(const T& item) const {
    for (const auto& entry : _heap)
      if (entry.Item == item) return true;
    return false;
  }

  // Removes the one entry of item that would leave first; false when item is not queued.
  bool Remove(const T& item) {
    std::size_t found = _heap.size();
    for (std::size_t i = 0; i < _heap.size(); ++i)
      if (_heap[i].Item == item && (found == _heap.size() || Before(_heap[i], _heap[found]))) found = i;
    if (found == _heap.size()) return false;
    RemoveAt(found);
    return true;
  }

  void Clear() { _heap.clear(); }

 private:
  struct Entry {
    T Item;
    float Priority;
    uint64_t Sequence;
  };

  static bool Before(const Entry& a, const Entry& b) {
    if (a.Priority != b.Priority) return a.Priority < b.Priority;
    return a.Sequence < b.Sequence;
  }

  void RequireNotEmpty(const char* operation) const {
    if (_heap.empty()) throw std::logic_error(std::string("StablePriorityQueue: ") + operation + " on an empty queue");
  }

  void RemoveAt(std::size_t i) {
    std::size_t last = _heap.size() - 1;
    if (i != last) std::swap(_heap[i], _heap[last]);
    _heap.pop_back();
    if (i < _heap.size()) {
      SiftUp(i);
      SiftDown(i);
    }
  }

  void SiftUp(std::size_t i) {
    while (i > 0) {
      std::size_t parent = (i - 1) / 2;
      if (!Before(_heap[i], _heap[parent])) return;
      std::swap(_heap[i], _heap[parent]);
      i = parent;
    }
  }

  void SiftDown(std::size_t i) {
    for (;;) {
      std::size_t smallest = i;
      std::size_t left = 2 * i + 1, right = left + 1;
      if (left < _heap.size() && Before(_heap[left], _heap[smallest])) smallest = left;
      if (right < _heap.size() && Before(_heap[right], _heap[smallest])) smallest = right;
      if (smallest == i) return;
      std::swap(_heap[i], _heap[smallest]);
      i = smallest;
    }
  }

  std::vector<Entry> _heap;
  uint64_t _nextSequence = 0;
};

}  // namespace platform
