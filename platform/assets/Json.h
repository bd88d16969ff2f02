#pragma once
// Typed reading and writing of JSON values, with errors that name the file, the JSON pointer of
// the bad value and what was expected.
//
//   JsonReader    reads the fields of one parsed document: Int(j, "cooldown"),
//                 Enum<Grade>(j, "grade"), Get<std::vector<Vec2Int>>(j, "cells"),
//                 Ref<ItemData>(j, "item"); a reader of an asset file is an AssetLoadContext
//   JsonWriter    the writing side (how asset references are written)
//   JsonCodec<T>  the read/write pair behind Get<T> and the record fields; specialise it to teach
//                 the readers a new type
//   ParseJson     text -> document, rejecting duplicate keys
//
// Field readers come in two forms: without a fallback the field is required (missing fails),
// with a fallback the field is optional (missing gives the fallback, a present but bad value
// still fails).
//
// Pointers are worked out only when an error is raised, by finding the failing value's address
// in the document, so always pass references into the document (`for (const auto& e : list)`),
// never copies of its values.
#include <nlohmann/json.hpp>

#include <cstdint>
#include <limits>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/assets/Asset.h"
#include "platform/assets/AssetError.h"
#include "platform/assets/ClassName.h"
#include "platform/assets/EnumNames.h"
#include "platform/util/Math.h"

namespace platform {

class JsonReader;
class JsonWriter;

// Whether a field must be present.
enum class FieldRule { Optional, Required };

// Read(reader, value, out) and Write(writer, value, out), plus Expected: the words after
// "expected" in an error ("an integer"). Specialisations for scalars, math types, named enums,
// vectors, optionals and asset pointers are below; records and owned polymorphic objects are in
// Record.h.
template <class T>
struct JsonCodec;

// How deep arrays and objects may nest in a data file or a stored record: far beyond any real
// one, and shallow enough that nothing working on a parsed document (copies, comparisons,
// readers that recurse) can run out of stack.
constexpr size_t kMaxJsonDepth = 512;

// Parses JSON text. A syntax error fails with its line and column; a key repeated inside one
// object (which a plain parse would let the later value silently win) fails with its pointer;
// nesting deeper than kMaxJsonDepth fails at the pointer where it goes too deep; a number too
// large for a double fails at its pointer. Every failure is an AssetError naming `source`.
nlohmann::json ParseJson(std::string_view text, const std::string& source);

// Appends `token` to a JSON pointer with RFC 6901 escaping ("~" -> "~0", "/" -> "~1").
void AppendPointerToken(std::string& pointer, std::string_view token);

// "got string", "got 3.5": how an error shows the value it found.
std::string DescribeJsonValue(const nlohmann::json& value);

class JsonReader {
 public:
  JsonReader(const nlohmann::json& document, std::string source);
  virtual ~JsonReader() = default;
  JsonReader(const JsonReader&) = delete;
  JsonReader& operator=(const JsonReader&) = delete;

  const nlohmann::json& Document() const { return _document; }
  // The file path (or other label) errors name.
  const std::string& Source() const { return _source; }

  // The pointer of a value inside the document; "" for the root.
  std::string PointerOf(const nlohmann::json& value) const;
  // Throws AssetError at `at`.
  [[noreturn]] void Fail(const nlohmann::json& at, std::string_view what) const;
  // Throws AssetError at `object`'s field (which need not exist).
  [[noreturn]] void FailField(const nlohmann::json& object, std::string_view field, std::string_view what) const;

  // The field's value, or null when absent. Fails when `object` is not an object.
  const nlohmann::json* Find(const nlohmann::json& object, std::string_view field) const;
  bool Has(const nlohmann::json& object, std::string_view field) const { return Find(object, field) != nullptr; }

  // A whole value.
  template <class T>
  void ReadValue(const nlohmann::json& value, T& out) const {
    JsonCodec<T>::Read(*this, value, out);
  }
  template <class T>
  T As(const nlohmann::json& value) const {
    T out{};
    ReadValue(value, out);
    return out;
  }

  // A field into `out`. Returns whether it was present; an absent optional field leaves `out`
  // as it was (its default).
  template <class T>
  bool Read(const nlohmann::json& object, std::string_view field, T& out, FieldRule rule = FieldRule::Optional) const {
    const nlohmann::json* value = Find(object, field);
    if (value == nullptr) {
      if (rule == FieldRule::Required)
        FailField(object, field, "missing (expected " + std::string(JsonCodec<T>::Expected) + ")");
      return false;
    }
    ReadValue(*value, out);
    return true;
  }
  template <class T>
  T Get(const nlohmann::json& object, std::string_view field) const {
    T out{};
    Read(object, field, out, FieldRule::Required);
    return out;
  }
  template <class T>
  T Get(const nlohmann::json& object, std::string_view field, T fallback) const {
    Read(object, field, fallback, FieldRule::Optional);
    return fallback;
  }

  int Int(const nlohmann::json& o, std::string_view f) const { return Get<int>(o, f); }
  int Int(const nlohmann::json& o, std::string_view f, int fallback) const { return Get<int>(o, f, fallback); }
  float Float(const nlohmann::json& o, std::string_view f) const { return Get<float>(o, f); }
  float Float(const nlohmann::json& o, std::string_view f, float fallback) const { return Get<float>(o, f, fallback); }
  bool Bool(const nlohmann::json& o, std::string_view f) const { return Get<bool>(o, f); }
  bool Bool(const nlohmann::json& o, std::string_view f, bool fallback) const { return Get<bool>(o, f, fallback); }
  std::string String(const nlohmann::json& o, std::string_view f) const { return Get<std::string>(o, f); }
  std::string String(const nlohmann::json& o, std::string_view f, std::string fallback) const {
    return Get<std::string>(o, f, std::move(fallback));
  }
  platform::Vec2 Vec2(const nlohmann::json& o, std::string_view f) const { return Get<platform::Vec2>(o, f); }
  platform::Vec2 Vec2(const nlohmann::json& o, std::string_view f, platform::Vec2 fallback) const {
    return Get<platform::Vec2>(o, f, fallback);
  }
  platform::Color Color(const nlohmann::json& o, std::string_view f) const { return Get<platform::Color>(o, f); }
  platform::Color Color(const nlohmann::json& o, std::string_view f, platform::Color fallback) const {
    return Get<platform::Color>(o, f, fallback);
  }
  template <NamedEnum E>
  E Enum(const nlohmann::json& o, std::string_view f) const {
    return Get<E>(o, f);
  }
  template <NamedEnum E>
  E Enum(const nlohmann::json& o, std::string_view f, E fallback) const {
    return Get<E>(o, f, fallback);
  }

  // A required field that must be an array (or object); iterate it by reference.
  const nlohmann::json& Array(const nlohmann::json& object, std::string_view field) const;
  const nlohmann::json& Object(const nlohmann::json& object, std::string_view field) const;
  // An optional array: an empty array when absent.
  const nlohmann::json& OptionalArray(const nlohmann::json& object, std::string_view field) const;

  // The asset a field names by id: loaded (recursively) if needed, checked to be a T. A
  // required reference must be present and not null.
  template <class T>
  T* Ref(const nlohmann::json& object, std::string_view field) const {
    const nlohmann::json* value = Find(object, field);
    if (value == nullptr) FailField(object, field, "missing (expected an asset id)");
    if (value->is_null()) Fail(*value, "expected an asset id, got null");
    return RefValue<T>(*value);
  }
  // Absent or null gives nullptr.
  template <class T>
  T* OptionalRef(const nlohmann::json& object, std::string_view field) const {
    const nlohmann::json* value = Find(object, field);
    return value == nullptr ? nullptr : RefValue<T>(*value);
  }
  // A value naming an asset; null gives nullptr.
  template <class T>
  T* RefValue(const nlohmann::json& value) const {
    static_assert(std::is_base_of_v<Asset, T>, "references name assets");
    if (value.is_null()) return nullptr;
    Asset* asset = ResolveAssetValue(value);
    if (auto* typed = dynamic_cast<T*>(asset)) return typed;
    Fail(value, "asset '" + asset->Id() + "' is a '" + asset->TypeName() + "', expected " +
                    DescribeAssetType(std::type_index(typeid(T))));
  }

 protected:
  // Turns a non-null reference value into its asset (never null: failures throw). The default
  // takes a string id and calls ResolveAsset.
  virtual Asset* ResolveAssetValue(const nlohmann::json& value) const;
  // The default fails: outside an asset load there is no database to load from.
  virtual Asset* ResolveAsset(std::string_view id, const nlohmann::json& at) const;
  virtual std::string DescribeAssetType(std::type_index type) const;

 private:
  const nlohmann::json& _document;
  std::string _source;
};

class JsonWriter {
 public:
  JsonWriter() = default;
  virtual ~JsonWriter() = default;
  JsonWriter(const JsonWriter&) = delete;
  JsonWriter& operator=(const JsonWriter&) = delete;

  template <class T>
  void WriteValue(const T& value, nlohmann::json& out) {
    JsonCodec<T>::Write(*this, value, out);
  }
  // Writes a reference as the asset's id, or null. An asset made in code has no id to write and
  // throws std::logic_error.
  virtual void WriteAsset(const Asset* asset, nlohmann::json& out);
};

namespace detail {
int64_t ReadSignedInteger(const JsonReader& r, const nlohmann::json& v, int64_t lo, int64_t hi);
uint64_t ReadUnsignedInteger(const JsonReader& r, const nlohmann::json& v, uint64_t hi);
double ReadNumber(const JsonReader& r, const nlohmann::json& v, double limit);
}  // namespace detail

template <>
struct JsonCodec<bool> {
  static constexpr std::string_view Expected = "a boolean";
  static void Read(const JsonReader& r, const nlohmann::json& v, bool& out);
  static void Write(JsonWriter&, bool value, nlohmann::json& out) { out = value; }
};

// Integers must be whole and fit the member's type: 300 into a uint8_t fails instead of
// wrapping. A whole number written with a fraction ("3.0") is accepted.
template <class T>
  requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
struct JsonCodec<T> {
  static constexpr std::string_view Expected = "an integer";
  static void Read(const JsonReader& r, const nlohmann::json& v, T& out) {
    if constexpr (std::is_signed_v<T>)
      out = static_cast<T>(detail::ReadSignedInteger(r, v, std::numeric_limits<T>::min(), std::numeric_limits<T>::max()));
    else
      out = static_cast<T>(detail::ReadUnsignedInteger(r, v, std::numeric_limits<T>::max()));
  }
  static void Write(JsonWriter&, T value, nlohmann::json& out) { out = value; }
};

template <class T>
  requires std::is_floating_point_v<T>
struct JsonCodec<T> {
  static constexpr std::string_view Expected = "a number";
  static void Read(const JsonReader& r, const nlohmann::json& v, T& out) {
    out = static_cast<T>(detail::ReadNumber(r, v, static_cast<double>(std::numeric_limits<T>::max())));
  }
  static void Write(JsonWriter&, T value, nlohmann::json& out) { out = static_cast<double>(value); }
};

template <>
struct JsonCodec<std::string> {
  static constexpr std::string_view Expected = "a string";
  static void Read(const JsonReader& r, const nlohmann::json& v, std::string& out);
  static void Write(JsonWriter&, const std::string& value, nlohmann::json& out) { out = value; }
};

// [x, y] or {"x": .., "y": ..}; written as [x, y].
template <>
struct JsonCodec<Vec2> {
  static constexpr std::string_view Expected = "a vector [x, y]";
  static void Read(const JsonReader& r, const nlohmann::json& v, Vec2& out);
  static void Write(JsonWriter&, Vec2 value, nlohmann::json& out);
};

template <>
struct JsonCodec<Vec2Int> {
  static constexpr std::string_view Expected = "an integer vector [x, y]";
  static void Read(const JsonReader& r, const nlohmann::json& v, Vec2Int& out);
  static void Write(JsonWriter&, Vec2Int value, nlohmann::json& out);
};

// [x, y] or [x, y, z]; written as [x, y, z].
template <>
struct JsonCodec<Vec3> {
  static constexpr std::string_view Expected = "a vector [x, y, z]";
  static void Read(const JsonReader& r, const nlohmann::json& v, Vec3& out);
  static void Write(JsonWriter&, Vec3 value, nlohmann::json& out);
};

// "#RRGGBB", "#RRGGBBAA" (hex, 0-255 per channel) or [r, g, b] / [r, g, b, a] with components
// from 0 to 1. Written as hex when that is exact, else as the four floats.
template <>
struct JsonCodec<Color> {
  static constexpr std::string_view Expected = "a colour \"#RRGGBB\", \"#RRGGBBAA\" or [r, g, b, a]";
  static void Read(const JsonReader& r, const nlohmann::json& v, Color& out);
  static void Write(JsonWriter&, Color value, nlohmann::json& out);
};

template <NamedEnum E>
struct JsonCodec<E> {
  static constexpr std::string_view Expected = "an enum name";
  static void Read(const JsonReader& r, const nlohmann::json& v, E& out) {
    if (!v.is_string())
      r.Fail(v, "expected an enum name (one of " + EnumNameList<E>() + "), " + DescribeJsonValue(v));
    const auto& name = v.get_ref<const std::string&>();
    std::optional<E> value = EnumFromName<E>(name);
    if (!value) r.Fail(v, "unknown enum name '" + name + "' (expected one of " + EnumNameList<E>() + ")");
    out = *value;
  }
  static void Write(JsonWriter&, E value, nlohmann::json& out) {
    std::optional<std::string_view> name = EnumName(value);
    if (!name)
      throw std::logic_error("value " + std::to_string(static_cast<long long>(value)) + " of enum " +
                             ClassNameOf(typeid(E)) + " has no name to write");
    out = std::string(*name);
  }
};

template <class T>
struct JsonCodec<std::vector<T>> {
  static constexpr std::string_view Expected = "an array";
  static void Read(const JsonReader& r, const nlohmann::json& v, std::vector<T>& out) {
    if (!v.is_array()) r.Fail(v, "expected an array, " + DescribeJsonValue(v));
    out.clear();
    out.reserve(v.size());
    for (const auto& element : v) {
      T item{};
      r.ReadValue(element, item);
      out.push_back(std::move(item));
    }
  }
  static void Write(JsonWriter& w, const std::vector<T>& value, nlohmann::json& out) {
    out = nlohmann::json::array();
    for (const auto& item : value) {
      nlohmann::json element;
      // std::vector<bool> hands out proxies; read them as the value type.
      w.WriteValue(static_cast<const T&>(item), element);
      out.push_back(std::move(element));
    }
  }
};

// null is "no value".
template <class T>
struct JsonCodec<std::optional<T>> {
  static constexpr std::string_view Expected = JsonCodec<T>::Expected;
  static void Read(const JsonReader& r, const nlohmann::json& v, std::optional<T>& out) {
    if (v.is_null()) {
      out.reset();
      return;
    }
    T item{};
    r.ReadValue(v, item);
    out = std::move(item);
  }
  static void Write(JsonWriter& w, const std::optional<T>& value, nlohmann::json& out) {
    if (value)
      w.WriteValue(*value, out);
    else
      out = nullptr;
  }
};

// A reference to another asset, held by the asset database: written as its id, null for none.
template <class T>
  requires std::is_base_of_v<Asset, std::remove_const_t<T>>
struct JsonCodec<T*> {
  static constexpr std::string_view Expected = "an asset id";
  static void Read(const JsonReader& r, const nlohmann::json& v, T*& out) {
    out = r.RefValue<std::remove_const_t<T>>(v);
  }
  static void Write(JsonWriter& w, const T* value, nlohmann::json& out) { w.WriteAsset(value, out); }
};

}  // namespace platform
