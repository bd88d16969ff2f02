#pragma once
// The stored variable kinds, one per entry kind of the key-value store: StoredVariableInt,
// StoredVariableFloat and StoredVariableString. Each reads and writes the store's entry of its
// own kind; an entry of another kind under the same key is answered by the store as absent.
#include <string>

#include "StateChannels/StoredVariableBase.h"
#include "StateChannels/ValueKinds.h"
#include "platform/store/KeyValueStore.h"

namespace Tesk::Tools {

namespace detail {

template <class T>
struct StoreEntry;
template <>
struct StoreEntry<int32_t> {
  static int32_t Get(const std::string& key, int32_t fallback) { return platform::KeyValueStore::Current().GetInt(key, fallback); }
  static bool Set(const std::string& key, int32_t value) { return platform::KeyValueStore::Current().SetInt(key, value); }
};
template <>
struct StoreEntry<float> {
  static float Get(const std::string& key, float fallback) { return platform::KeyValueStore::Current().GetFloat(key, fallback); }
  static bool Set(const std::string& key, float value) { return platform::KeyValueStore::Current().SetFloat(key, value); }
};
template <>
struct StoreEntry<std::string> {
  static std::string Get(const std::string& key, const std::string& fallback) {
    return platform::KeyValueStore::Current().GetString(key, fallback);
  }
  static bool Set(const std::string& key, const std::string& value) {
    return platform::KeyValueStore::Current().SetString(key, value);
  }
};

}  // namespace detail

template <class Kind>
class StoredVariableOf : public StoredVariableBase<typename Kind::Type> {
  static_assert(Kind::Info.Stored.Exists(), "the value-kind table has no stored variable of this kind");
  using T = typename Kind::Type;

 public:
  using KindType = Kind;
  StoredVariableOf() = default;

 protected:
  T GetStored() const override { return detail::StoreEntry<T>::Get(this->_key, this->_baseValue); }
  bool SetStored(const T& value) override { return detail::StoreEntry<T>::Set(this->_key, value); }
};

using StoredVariableInt = StoredVariableOf<Kinds::Int>;
using StoredVariableFloat = StoredVariableOf<Kinds::Float>;
using StoredVariableString = StoredVariableOf<Kinds::String>;

}  // namespace Tesk::Tools
