#pragma once
// A date and time that survives serialisation as text ("2024-03-01 18:30:00"): the value itself
// is not serialised, its text is. The text is refreshed from the value whenever the value is
// set, and after reading the text becomes the value again, when it reads as a date and time.
//
// The value is a calendar date and a time of day to the second, with no time zone: what is
// stored is read back as it was written.
#include <chrono>
#include <optional>
#include <string>
#include <string_view>

#include "platform/assets/Record.h"

namespace Tesk::Editor {

using DateTime = std::chrono::sys_seconds;

class SerializableDateTime {
 public:
  static constexpr const char* Format = "yyyy-MM-dd HH:mm:ss";

  // Not serialised.
  DateTime Value;
  // Serialised: the value in Format.
  std::string text;

  // The smallest date and time: year 1, January 1, 00:00:00.
  SerializableDateTime();
  SerializableDateTime(DateTime value);  // NOLINT: converts implicitly, as a date and time would

  void Set(DateTime value);
  std::string ToString() const { return FormatDateTime(Value); }

  // Serialisation callbacks. Before writing nothing needs doing. After reading, text that parses
  // becomes the value; in every case the text is then rewritten from the value, so a text that
  // does not parse keeps the current value.
  void OnBeforeSerialize() {}
  void OnAfterDeserialize();

  static DateTime MinValue();
  // Years 1 to 9999.
  static std::string FormatDateTime(DateTime value);
  // Exactly Format: four-digit year, two-digit month, day, hour, minute and second, one space.
  // Invalid dates (February 30) and times (24:00:00) give nothing.
  static std::optional<DateTime> ParseDateTime(std::string_view text);

  template <class V>
  void Fields(V& v) {
    v("text", text);
  }

  bool operator==(const SerializableDateTime& other) const { return Value == other.Value; }
};

}  // namespace Tesk::Editor

// Records that hold a date and time read and write it through its callbacks.
template <>
struct platform::JsonCodec<Tesk::Editor::SerializableDateTime> {
  static constexpr std::string_view Expected = "an object";
  static void Read(const JsonReader& r, const nlohmann::json& v, Tesk::Editor::SerializableDateTime& out) {
    ReadFields(r, v, out, UnknownFields::Ignore);
    out.OnAfterDeserialize();
  }
  static void Write(JsonWriter& w, const Tesk::Editor::SerializableDateTime& value, nlohmann::json& out) {
    Tesk::Editor::SerializableDateTime copy = value;
    copy.OnBeforeSerialize();
    WriteFields(w, copy, out);
  }
};
