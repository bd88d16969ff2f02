#pragma once
// A collection asset: a variable asset whose value is an ordered list of T, usable as that list.
// Components that must see the same set of things (the item views on screen) are linked to one
// collection; each adds itself when it starts and removes itself when it goes, and the others
// walk the list.
//
// The list operations (Add, Remove, Insert, Item, ...) change the stored list and raise
// nothing: users see changes the next time they walk the list. Only replacing the whole list
// with SetValue raises the variable's event, with the new list; RaiseEvent() raises it with the
// current one. Value() answers a copy; List() is the list itself, for walking and for work that
// the operations below don't cover.
//
// The list is the asset's saved value: it starts with the elements of the file ("value": [...],
// normally none) and keeps whatever its users add for as long as the asset stays loaded, across
// scene changes too. Nothing clears it; whoever adds an element removes it. Contents added at
// run time are never saved back.
//
// Type() answers the element type T, not the list type. Equality (IndexOf, Contains, Remove) is
// T's ==: value equality for numbers, vectors, colours and text, identity for scene objects and
// sprites. An index outside the list throws std::out_of_range and changes nothing. Users must
// not change the list while they walk it. Main thread only.
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cstddef>
#include <span>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <vector>

#include "StateChannels/ChannelValue.h"
#include "StateChannels/VariableBase.h"

namespace Tesk::Tools {

// A list value is a JSON array of its elements, each read and written as a value of its own
// type, so a list of colours or of one-character texts reads like a single one does.
template <class T, class A>
struct ChannelValue<std::vector<T, A>> {
  static void Read(const platform::JsonReader& reader, const nlohmann::json& value, std::vector<T, A>& out) {
    if (!value.is_array()) reader.Fail(value, "expected an array, " + platform::DescribeJsonValue(value));
    std::vector<T, A> items;
    items.reserve(value.size());
    for (const nlohmann::json& element : value) {
      T item{};
      ChannelValue<T>::Read(reader, element, item);
      items.push_back(std::move(item));
    }
    out = std::move(items);
  }
  static void Write(const std::vector<T, A>& value, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (size_t i = 0; i < value.size(); ++i) {
      // A copy: a list of bool hands out proxies, not references.
      const T item = value[i];
      nlohmann::json element;
      ChannelValue<T>::Write(item, element);
      out.push_back(std::move(element));
    }
  }
};

template <class T>
class CollectionBase : public VariableBase<std::vector<T>> {
 public:
  using ElementType = T;
  using ListType = std::vector<T>;
  using iterator = typename ListType::iterator;
  using const_iterator = typename ListType::const_iterator;

  // The element type.
  std::type_index Type() const override { return typeid(T); }

  // The stored list itself.
  ListType& List() { return this->_baseValue; }
  const ListType& List() const { return this->_baseValue; }

  T Item(int index) const { return List()[CheckedIndex(index, Count())]; }
  void SetItem(int index, T value) { List()[CheckedIndex(index, Count())] = std::move(value); }

  // The index of the first equal element, or -1.
  int IndexOf(const T& item) const {
    const auto found = std::find(List().begin(), List().end(), item);
    return found == List().end() ? -1 : static_cast<int>(found - List().begin());
  }
  // Inserts at index (0 to Count()); later elements move up.
  void Insert(int index, T item) {
    const size_t at = CheckedIndex(index, Count() + 1);
    List().insert(List().begin() + static_cast<std::ptrdiff_t>(at), std::move(item));
  }
  // Removes at index; later elements move down.
  void RemoveAt(int index) {
    const size_t at = CheckedIndex(index, Count());
    List().erase(List().begin() + static_cast<std::ptrdiff_t>(at));
  }

  int Count() const { return static_cast<int>(List().size()); }
  bool IsReadOnly() const { return false; }
  void Add(T item) { List().push_back(std::move(item)); }
  void Clear() { List().clear(); }
  bool Contains(const T& item) const { return IndexOf(item) >= 0; }
  // Copies the elements, in order, into `array` from arrayIndex on. Throws std::out_of_range,
  // copying nothing, when they don't fit.
  void CopyTo(std::span<T> array, int arrayIndex) const {
    if (arrayIndex < 0 || static_cast<size_t>(arrayIndex) > array.size() ||
        array.size() - static_cast<size_t>(arrayIndex) < List().size())
      throw std::out_of_range("CopyTo: " + std::to_string(Count()) + " elements do not fit from index " +
                              std::to_string(arrayIndex) + " into an array of " + std::to_string(array.size()));
    std::copy(List().begin(), List().end(), array.begin() + arrayIndex);
  }
  // Removes the first equal element; answers whether there was one.
  bool Remove(const T& item) {
    const int index = IndexOf(item);
    if (index < 0) return false;
    RemoveAt(index);
    return true;
  }

  // Walks the elements in order.
  iterator begin() { return List().begin(); }
  iterator end() { return List().end(); }
  const_iterator begin() const { return List().begin(); }
  const_iterator end() const { return List().end(); }

 protected:
  CollectionBase() = default;

 private:
  // `index` as a position below `limit`; throws std::out_of_range otherwise.
  static size_t CheckedIndex(int index, int limit) {
    if (index < 0 || index >= limit)
      throw std::out_of_range("index " + std::to_string(index) + " is outside the collection (0 to " +
                              std::to_string(limit - 1) + ")");
    return static_cast<size_t>(index);
  }
};

}  // namespace Tesk::Tools
