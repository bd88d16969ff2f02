#include "platform/core/ComponentCast.h"

namespace platform::detail {

void ComponentCastTable::Insert(const std::type_info* type, std::ptrdiff_t offset) {
  if ((_count + 1) * 2 > _capacity) {
    // Rehashed into a table twice the size; the old one stays allocated only until now.
    const std::size_t oldCapacity = _capacity;
    Entry* old = _entries;
    _capacity = oldCapacity == 0 ? 16 : oldCapacity * 2;
    _entries = new Entry[_capacity];
    _count = 0;
    for (std::size_t i = 0; i < oldCapacity; ++i) {
      if (old[i].Type != nullptr) Insert(old[i].Type, old[i].Offset);
    }
    delete[] old;
  }
  std::size_t i = Slot(type);
  while (_entries[i].Type != nullptr) i = (i + 1) & (_capacity - 1);
  _entries[i] = {type, offset};
  ++_count;
}

}  // namespace platform::detail
