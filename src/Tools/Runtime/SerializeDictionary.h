#pragma once
// A dictionary for configuration tables in data files, kept in the order its entries were added.
// Weighted rolls walk such tables in order, so the order is part of what a table means.
//
// In a file it is two parallel lists, the keys and the values, values[i] belonging to keys[i]:
//
//   "gradeWeights": {"keys": ["Common", "Rare"], "values": [70, 30]}
//
// Reading a file checks the whole table before it is used: a key that occurs twice or a key
// without a value fails the load with the file, the JSON pointer of the key and the key itself,
// so a table is never half built. Values after the last key are ignored, with a warning.
//
// In code it is used like any dictionary (Add, Find, At, ContainsKey, Count, iteration in order).
// The saved lists SavedKeys and SavedValues and the two steps that convert between them and the
// entries are there for code that fills the lists itself:
//   OnBeforeSave()  lists := the entries in order
//   OnAfterLoad()   entries := the pairs of the lists; on a duplicate key or a missing value it
//                   throws std::invalid_argument and leaves the entries as they were
// Between those steps the lists are not kept in step with the entries.
//
// Keys compare by value (numbers, enumerations, text) or by identity (pointers to assets).
// Entries are never removed one by one.
#include <nlohmann/json.hpp>

#include <cstddef>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/EnumNames.h"
#include "platform/assets/Json.h"
#include "platform/util/Log.h"

namespace Tesk::Tools {

namespace detail {

template <class K>
concept Hashable = requires(const K& key) {
  { std::hash<K>{}(key) } -> std::convertible_to<size_t>;
};

// How an error message shows a key.
template <class K>
std::string DescribeKey(const K& key) {
  if constexpr (std::is_same_v<K, std::string>) {
    return "\"" + key + "\"";
  } else if constexpr (std::is_same_v<K, bool>) {
    return key ? "true" : "false";
  } else if constexpr (std::is_arithmetic_v<K>) {
    return std::to_string(key);
  } else if constexpr (platform::NamedEnum<K>) {
    if (auto name = platform::EnumName(key)) return std::string(*name);
    return std::to_string(static_cast<long long>(key));
  } else if constexpr (std::is_enum_v<K>) {
    return std::to_string(static_cast<long long>(key));
  } else if constexpr (std::is_pointer_v<K> && std::is_base_of_v<platform::Asset, std::remove_cv_t<std::remove_pointer_t<K>>>) {
    return key == nullptr ? std::string("null") : "'" + key->Id() + "'";
  } else {
    return "(a key)";
  }
}

}  // namespace detail

template <class K, class V>
class SerializeDictionary {
 public:
  using Entry = std::pair<K, V>;
  using const_iterator = typename std::vector<Entry>::const_iterator;

  SerializeDictionary() = default;
  // The other's entries in its order; the saved lists start empty.
  SerializeDictionary(const SerializeDictionary& other) : _entries(other._entries), _index(other._index) {}
  SerializeDictionary& operator=(const SerializeDictionary& other) {
    if (this != &other) {
      _entries = other._entries;
      _index = other._index;
    }
    return *this;
  }
  SerializeDictionary(SerializeDictionary&&) noexcept = default;
  SerializeDictionary& operator=(SerializeDictionary&&) noexcept = default;

  size_t Count() const { return _entries.size(); }
  bool Empty() const { return _entries.empty(); }
  bool ContainsKey(const K& key) const { return IndexOf(key).has_value(); }

  // The value under the key, or null.
  const V* Find(const K& key) const {
    auto index = IndexOf(key);
    return index ? &_entries[*index].second : nullptr;
  }
  V* Find(const K& key) {
    auto index = IndexOf(key);
    return index ? &_entries[*index].second : nullptr;
  }
  bool TryGetValue(const K& key, V& out) const {
    const V* value = Find(key);
    if (value == nullptr) return false;
    out = *value;
    return true;
  }
  // The value under the key; std::out_of_range when there is none.
  const V& At(const K& key) const {
    if (const V* value = Find(key)) return *value;
    throw std::out_of_range("no entry for key " + detail::DescribeKey(key));
  }
  V& At(const K& key) {
    if (V* value = Find(key)) return *value;
    throw std::out_of_range("no entry for key " + detail::DescribeKey(key));
  }

  // Appends an entry; std::invalid_argument when the key is present already.
  void Add(K key, V value) {
    if (!TryAdd(std::move(key), std::move(value))) throw std::invalid_argument("duplicate key");
  }
  bool TryAdd(K key, V value) {
    if (ContainsKey(key)) return false;
    Append(std::move(key), std::move(value));
    return true;
  }
  // Replaces the value of a present key in its place, or appends a new entry.
  void Set(K key, V value) {
    if (V* present = Find(key))
      *present = std::move(value);
    else
      Append(std::move(key), std::move(value));
  }
  void Clear() {
    _entries.clear();
    _index.clear();
  }

  const_iterator begin() const { return _entries.begin(); }
  const_iterator end() const { return _entries.end(); }

  // The saved form: keys in entry order, and their values in the same order.
  std::vector<K> SavedKeys;
  std::vector<V> SavedValues;

  void OnBeforeSave() {
    SavedKeys.clear();
    SavedValues.clear();
    for (const Entry& entry : _entries) {
      SavedKeys.push_back(entry.first);
      SavedValues.push_back(entry.second);
    }
  }

  void OnAfterLoad() {
    if (auto fault = FindFault(SavedKeys, SavedValues.size())) {
      const size_t i = fault->Index;
      if (fault->Duplicate)
        throw std::invalid_argument("duplicate key " + detail::DescribeKey(SavedKeys[i]) + " at index " +
                                    std::to_string(i) + " (first at index " + std::to_string(fault->FirstIndex) + ")");
      throw std::invalid_argument("key " + detail::DescribeKey(SavedKeys[i]) + " at index " + std::to_string(i) +
                                  " has no value (there are " + std::to_string(SavedValues.size()) + " values)");
    }
    Rebuild(SavedKeys, SavedValues);
  }

  // A table of checked pairs: the first duplicate key, or the first key past the end of the
  // values. Public for the file reader, which reports it with the JSON positions.
  struct Fault {
    size_t Index = 0;
    bool Duplicate = false;
    size_t FirstIndex = 0;
  };
  static std::optional<Fault> FindFault(const std::vector<K>& keys, size_t valueCount) {
    SerializeDictionary<K, size_t> seen;
    for (size_t i = 0; i < keys.size(); ++i) {
      if (auto first = seen.IndexOf(keys[i])) return Fault{i, true, seen._entries[*first].second};
      if (i >= valueCount) return Fault{i, false, 0};
      seen.Append(keys[i], i);
    }
    return std::nullopt;
  }

  // Replaces the entries by the pairs, which FindFault has passed.
  void Rebuild(const std::vector<K>& keys, const std::vector<V>& values) {
    SerializeDictionary built;
    built._entries.reserve(keys.size());
    for (size_t i = 0; i < keys.size(); ++i) built.Append(keys[i], values[i]);
    _entries = std::move(built._entries);
    _index = std::move(built._index);
  }

 private:
  template <class, class>
  friend class SerializeDictionary;

  std::optional<size_t> IndexOf(const K& key) const {
    if constexpr (detail::Hashable<K>) {
      auto it = _index.find(key);
      if (it == _index.end()) return std::nullopt;
      return it->second;
    } else {
      for (size_t i = 0; i < _entries.size(); ++i)
        if (_entries[i].first == key) return i;
      return std::nullopt;
    }
  }

  void Append(K key, V value) {
    if constexpr (detail::Hashable<K>) _index.emplace(key, _entries.size());
    _entries.emplace_back(std::move(key), std::move(value));
  }

  struct NoIndex {
    void clear() {}
  };
  using Index = std::conditional_t<detail::Hashable<K>, std::unordered_map<K, size_t>, NoIndex>;

  std::vector<Entry> _entries;
  Index _index;
};

}  // namespace Tesk::Tools

// Reading and writing a dictionary field of an asset or record: {"keys": [...], "values": [...]}.
template <class K, class V>
struct platform::JsonCodec<Tesk::Tools::SerializeDictionary<K, V>> {
  using Dictionary = Tesk::Tools::SerializeDictionary<K, V>;
  static constexpr std::string_view Expected = "a table {\"keys\": [...], \"values\": [...]}";

  static void Read(const JsonReader& r, const nlohmann::json& v, Dictionary& out) {
    if (!v.is_object()) r.Fail(v, "expected " + std::string(Expected) + ", " + DescribeJsonValue(v));
    for (auto it = v.begin(); it != v.end(); ++it)
      if (it.key() != "keys" && it.key() != "values")
        r.FailField(v, it.key(), "unknown field of a table (fields are: keys, values)");
    const nlohmann::json& keyList = r.OptionalArray(v, "keys");
    const nlohmann::json& valueList = r.OptionalArray(v, "values");

    std::vector<K> keys;
    keys.reserve(keyList.size());
    for (const auto& key : keyList) keys.push_back(r.As<K>(key));
    if (auto fault = Dictionary::FindFault(keys, valueList.size())) {
      const nlohmann::json& key = keyList[fault->Index];
      if (fault->Duplicate)
        r.Fail(key, "duplicate key " + key.dump() + " (first at " + r.PointerOf(keyList[fault->FirstIndex]) + ")");
      r.Fail(key, "key " + key.dump() + " has no value (the values list has " + std::to_string(valueList.size()) +
                      " entries for " + std::to_string(keyList.size()) + " keys)");
    }
    if (valueList.size() > keyList.size())
      platform::Log::Warning(r.Source() + ": " + r.PointerOf(valueList) + ": " +
                             std::to_string(valueList.size() - keyList.size()) + " values after the last key are ignored");

    std::vector<V> values;
    values.reserve(keyList.size());
    for (size_t i = 0; i < keyList.size(); ++i) values.push_back(r.As<V>(valueList[i]));
    out.Rebuild(keys, values);
  }

  static void Write(JsonWriter& w, const Dictionary& value, nlohmann::json& out) {
    nlohmann::json keys = nlohmann::json::array();
    nlohmann::json values = nlohmann::json::array();
    for (const auto& [key, entry] : value) {
      w.WriteValue(key, keys.emplace_back());
      w.WriteValue(entry, values.emplace_back());
    }
    out = nlohmann::json::object();
    out["keys"] = std::move(keys);
    out["values"] = std::move(values);
  }
};
