#pragma once
// The base of records kept whole in the save store: the record's fields are written as one JSON
// text under the record's key and read back into a record of the same class (DataStorage). The
// key itself is not part of the JSON; a loaded record gets it back through Initialize.
//
// A record class with fields describes them the usual way (a Fields member template, see
// platform/assets/Record.h) and hands them to the two hooks here:
//
//   struct BagRecord : StorageElement {
//     explicit BagRecord(std::string id) : StorageElement(std::move(id)) {}
//     int Cells = 4;
//     template <class V> void Fields(V& v) { v("cells", Cells); }
//     void WriteJson(nlohmann::json& out) const override { WriteRecordFields(*this, out); }
//     void ReadJson(const platform::JsonReader& r, const nlohmann::json& in) override { ReadRecordFields(r, in, *this); }
//   };
//
// A class that adds no fields needs neither hook: it is stored as an empty object.
#include <nlohmann/json.hpp>

#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/assets/Record.h"

namespace Tesk::Engine {

// Reads a stored record's text, keeping a list of the fields that could not be read instead of
// failing on the first.
class StoredRecordReader : public platform::JsonReader {
 public:
  using platform::JsonReader::JsonReader;

  struct BadField {
    std::string Name;
    std::string Problem;  // the pointer and what was wrong
  };
  const std::vector<BadField>& BadFields() const { return _badFields; }
  void Fault(std::string_view field, const platform::AssetError& error) const {
    _badFields.push_back({std::string(field), error.Pointer().empty() ? error.Detail() : error.Pointer() + ": " + error.Detail()});
  }

 private:
  mutable std::vector<BadField> _badFields;
};

class StorageElement {
 public:
  virtual ~StorageElement() = default;

  // Sets the store key.
  virtual void Initialize(const std::string& objectId) { _objectId = objectId; }
  const std::string& ObjectId() const { return _objectId; }

  // Saves this record under its own key; false when the store could not take it.
  bool SaveData() const;

  // The serialised fields: written into `out` (an object), read from `in`. Reading fails by
  // throwing (platform::AssetError), and may leave the record half-read.
  virtual void WriteJson(nlohmann::json& out) const { out = nlohmann::json::object(); }
  virtual void ReadJson(const platform::JsonReader& reader, const nlohmann::json& in);

 protected:
  explicit StorageElement(std::string objectId) : _objectId(std::move(objectId)) {}
  StorageElement(const StorageElement&) = default;
  StorageElement(StorageElement&&) = default;
  StorageElement& operator=(const StorageElement&) = default;
  StorageElement& operator=(StorageElement&&) = default;

  template <platform::Record T>
  static void WriteRecordFields(const T& record, nlohmann::json& out) {
    platform::WriteFields(record, out);
  }
  // Keys that are no field are skipped rather than refused: a record saved by a version of the
  // game with one more field must not lose the fields both versions share. Read from the store
  // (through a StoredRecordReader), each field stands alone: a field that cannot be read keeps
  // its default and is reported to the reader, and the fields around it keep their values.
  template <platform::Record T>
  static void ReadRecordFields(const platform::JsonReader& reader, const nlohmann::json& in, T& record) {
    auto* stored = dynamic_cast<const StoredRecordReader*>(&reader);
    if (stored == nullptr || !in.is_object()) {
      platform::ReadFields(reader, in, record, platform::UnknownFields::Ignore);
      return;
    }
    FieldByField visitor{*stored, in};
    record.Fields(visitor);
  }

 private:
  struct FieldByField {
    const StoredRecordReader& Reader;
    const nlohmann::json& Object;

    template <class M>
    void operator()(std::string_view name, M& member, platform::FieldRule rule = platform::FieldRule::Optional) {
      // Read into a copy, so a value that fails half-way (a list with one bad element) leaves
      // the member as it was.
      if constexpr (std::is_copy_constructible_v<M>) {
        M value = member;
        try {
          if (Reader.Read(Object, name, value, rule)) member = std::move(value);
        } catch (const platform::AssetError& e) {
          Reader.Fault(name, e);
        }
      } else {
        try {
          Reader.Read(Object, name, member, rule);
        } catch (const platform::AssetError& e) {
          member = M{};
          Reader.Fault(name, e);
        }
      }
    }
  };

 protected:

 private:
  std::string _objectId;
};

}  // namespace Tesk::Engine
