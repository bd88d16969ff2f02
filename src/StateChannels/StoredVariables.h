#pragma once
// The stored variable kinds, one per entry kind of the key-value store: StoredVariableInt,
// StoredVariableFloat and StoredVariableString. Each reads and writes the store's entry of its
// own kind; an entry of another kind under the same key is answered by the store as absent.
//
// What the save holds is the player's progress, so nothing odd in it passes without a word: a
// warning names the key when the entry is of another kind than the variable reads (the default
// is answered), when a set replaces such an entry, and when a stored text is not valid UTF-8
// (it is answered as it is). Each asset says each thing once, not on every read.
#include <optional>
#include <string>
#include <type_traits>

#include "StateChannels/StoredVariableBase.h"
#include "StateChannels/ChannelInstances.h"
#include "StateChannels/ValueKinds.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

namespace Tesk::Tools {

namespace detail {

template <class T>
struct StoreEntry;
template <>
struct StoreEntry<int32_t> {
  static constexpr platform::StoredKind Kind = platform::StoredKind::Int;
  static int32_t Get(const std::string& key, int32_t fallback) { return platform::KeyValueStore::Current().GetInt(key, fallback); }
  static bool Set(const std::string& key, int32_t value) { return platform::KeyValueStore::Current().SetInt(key, value); }
};
template <>
struct StoreEntry<float> {
  static constexpr platform::StoredKind Kind = platform::StoredKind::Float;
  static float Get(const std::string& key, float fallback) { return platform::KeyValueStore::Current().GetFloat(key, fallback); }
  static bool Set(const std::string& key, float value) { return platform::KeyValueStore::Current().SetFloat(key, value); }
};
template <>
struct StoreEntry<std::string> {
  static constexpr platform::StoredKind Kind = platform::StoredKind::String;
  static std::string Get(const std::string& key, const std::string& fallback) {
    return platform::KeyValueStore::Current().GetString(key, fallback);
  }
  static bool Set(const std::string& key, const std::string& value) {
    return platform::KeyValueStore::Current().SetString(key, value);
  }
};

inline const char* KindName(platform::StoredKind kind) {
  switch (kind) {
    case platform::StoredKind::Int: return "an integer";
    case platform::StoredKind::Float: return "a number";
    case platform::StoredKind::String: return "a text";
  }
  return "an entry";
}

inline bool IsValidUtf8(const std::string& text) {
  size_t i = 0;
  while (i < text.size()) {
    const auto c = static_cast<unsigned char>(text[i]);
    size_t length = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xe ? 3 : (c >> 3) == 0x1e ? 4 : 0;
    if (length == 0 || i + length > text.size()) return false;
    uint32_t point = length == 1 ? c : c & (0x7f >> length);
    for (size_t k = 1; k < length; ++k) {
      const auto next = static_cast<unsigned char>(text[i + k]);
      if ((next & 0xc0) != 0x80) return false;
      point = point << 6 | (next & 0x3f);
    }
    // Overlong forms, surrogates and points beyond Unicode are not UTF-8 either.
    static constexpr uint32_t kSmallest[] = {0, 0, 0x80, 0x800, 0x10000};
    if (point < kSmallest[length] || (point >= 0xd800 && point <= 0xdfff) || point > 0x10ffff) return false;
    i += length;
  }
  return true;
}

}  // namespace detail

template <class Kind>
class StoredVariableOf : public StoredVariableBase<typename Kind::Type> {
  static_assert(Kind::Info.Stored.Exists(), "the value-kind table has no stored variable of this kind");
  using T = typename Kind::Type;

 public:
  using KindType = Kind;
  StoredVariableOf() = default;

 protected:
  T GetStored() const override {
    using Entry = detail::StoreEntry<T>;
    std::optional<platform::StoredKind> kind = platform::KeyValueStore::Current().KindOf(this->_key);
    if (kind && *kind != Entry::Kind) {
      WarnOnce("the save holds " + std::string(detail::KindName(*kind)) + " under this key, not " +
               detail::KindName(Entry::Kind) + "; the default is answered until a value is set");
      return this->_baseValue;
    }
    T value = Entry::Get(this->_key, this->_baseValue);
    if constexpr (std::is_same_v<T, std::string>) {
      if (kind && !detail::IsValidUtf8(value)) WarnOnce("the saved text is not valid UTF-8; it is answered as it is");
    }
    return value;
  }
  bool SetStored(const T& value) override {
    using Entry = detail::StoreEntry<T>;
    std::optional<platform::StoredKind> kind = platform::KeyValueStore::Current().KindOf(this->_key);
    if (kind && *kind != Entry::Kind)
      platform::Log::Warning("Stored variable '" + this->_key + "': setting it replaces " + detail::KindName(*kind) +
                             " the save held under this key.");
    _warned.clear();
    return Entry::Set(this->_key, value);
  }

 private:
  void WarnOnce(const std::string& what) const {
    if (_warned == what) return;
    _warned = what;
    platform::Log::Warning("Stored variable '" + this->_key + "': " + what + ".");
  }

  // The last warning given, so a value read every frame is reported once.
  mutable std::string _warned;
};

using StoredVariableInt = StoredVariableOf<Kinds::Int>;
using StoredVariableFloat = StoredVariableOf<Kinds::Float>;
using StoredVariableString = StoredVariableOf<Kinds::String>;

// Each stored variable kind is made once, in StoredVariables.cpp (see ChannelInstances.h).
extern template class StoredVariableOf<Kinds::Int>;
extern template class StoredVariableOf<Kinds::Float>;
extern template class StoredVariableOf<Kinds::String>;

}  // namespace Tesk::Tools
