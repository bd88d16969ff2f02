#pragma once
// ComponentCast<T>(component): dynamic_cast<T*> for components, remembered per class.
//
// Finding a component by type is done for every node the UI lays out and draws, every frame,
// and a dynamic_cast walks the class hierarchy (comparing type names) each time. Whether a
// component of a given class is a T, and where the T sits inside it, is the same for every
// object of that class, so the answer is kept per (class, T) the first time it is worked out:
// after that a cast is a table lookup. Main thread only, as the scene is.
#include <cstddef>
#include <cstdint>
#include <new>
#include <type_traits>
#include <typeinfo>

#include "platform/core/Component.h"

namespace platform {

namespace detail {

// The casts to one T, by the dynamic class of the component: a small open-addressed table that
// doubles when half full. Entries are never removed; there are as many as component classes.
class ComponentCastTable {
 public:
  static constexpr std::ptrdiff_t NotConvertible = PTRDIFF_MIN;

  // The offset from a component of class `type` to its T, or NotConvertible; `work` is asked
  // on the first sight of the class.
  template <class Work>
  std::ptrdiff_t Offset(const std::type_info* type, Work&& work) {
    if (_capacity != 0) {
      for (std::size_t i = Slot(type);; i = (i + 1) & (_capacity - 1)) {
        if (_entries[i].Type == type) return _entries[i].Offset;
        if (_entries[i].Type == nullptr) break;
      }
    }
    std::ptrdiff_t offset = work();
    Insert(type, offset);
    return offset;
  }

 private:
  struct Entry {
    const std::type_info* Type = nullptr;
    std::ptrdiff_t Offset = 0;
  };
  std::size_t Slot(const std::type_info* type) const {
    const std::size_t mixed = (reinterpret_cast<std::size_t>(type) >> 4) * 0x9E3779B97F4A7C15ull;
    return (mixed >> 32) & (_capacity - 1);
  }
  void Insert(const std::type_info* type, std::ptrdiff_t offset);

  Entry* _entries = nullptr;  // never freed: one table per T, alive as long as the program
  std::size_t _capacity = 0;
  std::size_t _count = 0;
};

}  // namespace detail

template <class T>
T* ComponentCast(Component* component) {
  using Target = std::remove_cv_t<T>;
  static_assert(std::is_polymorphic_v<Target>, "ComponentCast is for component classes and interfaces");
  if (component == nullptr) return nullptr;
  if constexpr (std::is_base_of_v<Target, Component>) {
    return component;
  } else {
    static detail::ComponentCastTable table;
    const std::ptrdiff_t offset = table.Offset(&typeid(*component), [component] {
      Target* cast = dynamic_cast<Target*>(component);
      return cast == nullptr ? detail::ComponentCastTable::NotConvertible
                             : reinterpret_cast<char*>(cast) - reinterpret_cast<char*>(component);
    });
    if (offset == detail::ComponentCastTable::NotConvertible) return nullptr;
    return std::launder(reinterpret_cast<Target*>(reinterpret_cast<char*>(component) + offset));
  }
}

template <class T>
const T* ComponentCast(const Component* component) {
  return ComponentCast<T>(const_cast<Component*>(component));
}

}  // namespace platform
