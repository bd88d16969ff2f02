#pragma once
// Plain records: structs that describe their fields once, in a member template visiting
// (name, member) pairs. That one description gives reading with pointer-naming errors, writing,
// and deep copy.
//
//   struct Shape {
//     std::vector<Vec2Int> Cells;
//     ItemGrade Grade = ItemGrade::Common;
//     template <class V> void Fields(V& v) {
//       v("cells", Cells, FieldRule::Required);
//       v("grade", Grade);
//     }
//   };
//
//   ToJson(record)            -> nlohmann::json
//   FromJson<T>(json, source) -> T                  (AssetError on bad data)
//   DeepCopy(value)           -> an equal, independent value
//   ReadFields(ctx, json, record) / WriteFields(record, json): the same inside an asset's Load
//                                and Save, where references to assets also work
//
// Reading: an absent optional field keeps the member's default; a key that is no field fails,
// since a misspelt optional field would otherwise be ignored without a word. The key "type" is
// always allowed: it names the class of an asset or a polymorphic record and is read by whoever
// chose that class.
//
// Fields must visit the same names whatever the member values are, and a derived record visits
// its base's fields first (`Base::Fields(v);`). Records held by std::unique_ptr to a polymorphic
// base choose their class by "type" through PolymorphicRegistry (included at the end).
#include <nlohmann/json.hpp>

#include <stdexcept>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include "platform/assets/Json.h"

namespace platform {

namespace detail {

// Stands in for every visitor when testing whether a type has Fields.
struct FieldProbe {
  template <class M>
  void operator()(std::string_view, M&, FieldRule = FieldRule::Optional) {}
};

struct FieldNameCollector {
  std::vector<std::string_view> Names;

  template <class M>
  void operator()(std::string_view name, M&, FieldRule = FieldRule::Optional) {
    Names.push_back(name);
  }
  bool Contains(std::string_view name) const {
    for (std::string_view n : Names)
      if (n == name) return true;
    return false;
  }
  std::string List() const {
    std::string list;
    for (std::string_view n : Names) {
      if (!list.empty()) list += ", ";
      list += n;
    }
    return list;
  }
};

struct FieldReader {
  const JsonReader& Reader;
  const nlohmann::json& Object;

  template <class M>
  void operator()(std::string_view name, M& member, FieldRule rule = FieldRule::Optional) {
    Reader.Read(Object, name, member, rule);
  }
};

struct FieldWriter {
  JsonWriter& Writer;
  nlohmann::json& Out;

  template <class M>
  void operator()(std::string_view name, const M& member, FieldRule = FieldRule::Optional) {
    Writer.WriteValue(member, Out[std::string(name)]);
  }
};

}  // namespace detail

template <class T>
concept Record = std::is_class_v<T> && requires(T& record, detail::FieldProbe& visitor) { record.Fields(visitor); };

enum class UnknownFields { Reject, Ignore };

// Reads `object`'s keys into the record's fields.
template <Record T>
void ReadFields(const JsonReader& reader, const nlohmann::json& object, T& record,
                UnknownFields unknown = UnknownFields::Reject) {
  if (!object.is_object()) reader.Fail(object, "expected an object, " + DescribeJsonValue(object));
  if (unknown == UnknownFields::Reject) {
    detail::FieldNameCollector names;
    record.Fields(names);
    for (auto it = object.begin(); it != object.end(); ++it) {
      if (it.key() == "type" || names.Contains(it.key())) continue;
      reader.FailField(object, it.key(), "unknown field (fields are: " + names.List() + ")");
    }
  }
  detail::FieldReader visitor{reader, object};
  record.Fields(visitor);
}

// Writes every field of the record into `out`, which becomes an object.
template <Record T>
void WriteFields(JsonWriter& writer, const T& record, nlohmann::json& out) {
  out = nlohmann::json::object();
  detail::FieldWriter visitor{writer, out};
  // Fields is one member template for reading and writing; the writing visitor only reads the
  // members it is handed.
  const_cast<T&>(record).Fields(visitor);
}

template <Record T>
void WriteFields(const T& record, nlohmann::json& out) {
  JsonWriter writer;
  WriteFields(writer, record, out);
}

template <class T>
  requires Record<T>
struct JsonCodec<T> {
  static constexpr std::string_view Expected = "an object";
  static void Read(const JsonReader& r, const nlohmann::json& v, T& out) { ReadFields(r, v, out); }
  static void Write(JsonWriter& w, const T& value, nlohmann::json& out) { WriteFields(w, value, out); }
};

template <class T>
nlohmann::json ToJson(const T& value) {
  JsonWriter writer;
  nlohmann::json out;
  writer.WriteValue(value, out);
  return out;
}

// `source` labels errors (a file name, a store key). References to assets cannot be read here:
// there is no database to load them from.
template <class T>
T FromJson(const nlohmann::json& json, std::string source = "<json>") {
  JsonReader reader(json, std::move(source));
  return reader.As<T>(json);
}

namespace detail {

// Deep copy writes and reads through JSON values (no text), which gives a new graph that
// shares nothing with the source and keeps every polymorphic object's class. Asset references
// are not owned and stay the same pointers: the writer lists them and the reader hands them back.
class CopyWriter final : public JsonWriter {
 public:
  void WriteAsset(const Asset* asset, nlohmann::json& out) override {
    if (asset == nullptr) {
      out = nullptr;
      return;
    }
    out = _assets.size();
    _assets.push_back(asset);
  }
  const std::vector<const Asset*>& Assets() const { return _assets; }

 private:
  std::vector<const Asset*> _assets;
};

class CopyReader final : public JsonReader {
 public:
  CopyReader(const nlohmann::json& document, const CopyWriter& writer)
      : JsonReader(document, "<deep copy>"), _assets(writer.Assets()) {}

 protected:
  Asset* ResolveAssetValue(const nlohmann::json& value) const override {
    // Assets are only ever created non-const by the database; the const is the writer's view.
    return const_cast<Asset*>(_assets.at(value.get<size_t>()));
  }

 private:
  const std::vector<const Asset*>& _assets;
};

}  // namespace detail

// An equal value sharing nothing with `source`: lists, nested records and owned polymorphic
// objects are new (of the same concrete classes); references to assets point at the same
// assets; members that Fields does not visit get their defaults. Failures (a polymorphic object
// of an unregistered class, an enum value without a name) throw.
template <class T>
T DeepCopy(const T& source) {
  static_assert(std::is_default_constructible_v<T>, "DeepCopy builds the copy from a default value");
  if constexpr (std::is_polymorphic_v<T>) {
    if (typeid(source) != typeid(T))
      throw std::logic_error("DeepCopy of a " + ClassNameOf(typeid(source)) + " seen as " + ClassNameOf(typeid(T)) +
                             " would slice it; use Clone");
  }
  detail::CopyWriter writer;
  nlohmann::json json;
  writer.WriteValue(source, json);
  detail::CopyReader reader(json, writer);
  return reader.As<T>(json);
}

}  // namespace platform

// Owned polymorphic records (std::unique_ptr<Base>) read and write through the registry there.
#include "platform/assets/PolymorphicRegistry.h"
