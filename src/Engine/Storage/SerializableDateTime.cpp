/*
 * Keeps a time point and its text form in step. Setting a value formats it into the text; after a
 * read, the text is parsed into the value and then written afresh. Parsing checks the layout
 * first, then the digits, then the ranges, so the final sum works on a real calendar date and
 * time.
 */
#include "Engine/Storage/SerializableDateTime.h"

#include <cstdio>

namespace Tesk::Editor {

namespace {

// Reads `count` decimal digits at `pos`; false when any is not a digit.
bool ReadDigits(std::string_view text, size_t pos, size_t count, int& out) {
  out = 0;
  for (size_t i = pos; i < pos + count; ++i) {
    if (text[i] < '0' || text[i] > '9') return false;
    out = out * 10 + (text[i] - '0');
  }
  return true;
}

}  // namespace

SerializableDateTime::SerializableDateTime() : SerializableDateTime(MinValue()) {}

SerializableDateTime::SerializableDateTime(DateTime value) { Set(value); }

void SerializableDateTime::Set(DateTime value) {
  Value = value;
  text = FormatDateTime(Value);
}

void SerializableDateTime::OnAfterDeserialize() {
  if (std::optional<DateTime> parsed = ParseDateTime(text)) Value = *parsed;
  text = FormatDateTime(Value);
}

DateTime SerializableDateTime::MinValue() {
  using namespace std::chrono;
  return sys_days{year{1} / January / 1};
}

std::string SerializableDateTime::FormatDateTime(DateTime value) {
  using namespace std::chrono;
  // Flooring, unlike truncation, keeps the time of day non-negative before 1970: one second before
  // the epoch gives 1969-12-31 and 23:59:59.
  const sys_days day = floor<days>(value);
  const year_month_day date{day};
  const hh_mm_ss<seconds> time{value - day};
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02u-%02u %02d:%02d:%02d", static_cast<int>(date.year()),
                static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                static_cast<int>(time.hours().count()), static_cast<int>(time.minutes().count()),
                static_cast<int>(time.seconds().count()));
  return buffer;
}

std::optional<DateTime> SerializableDateTime::ParseDateTime(std::string_view text) {
  using namespace std::chrono;
  // "yyyy-MM-dd HH:mm:ss"
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':' || text[16] != ':')
    return std::nullopt;
  // The length test above keeps the fixed offsets below inside the text; ReadDigits itself checks
  // no bounds.
  int y, mo, d, h, mi, s;
  if (!ReadDigits(text, 0, 4, y) || !ReadDigits(text, 5, 2, mo) || !ReadDigits(text, 8, 2, d) ||
      !ReadDigits(text, 11, 2, h) || !ReadDigits(text, 14, 2, mi) || !ReadDigits(text, 17, 2, s))
    return std::nullopt;
  const year_month_day date{year{y}, month{static_cast<unsigned>(mo)}, day{static_cast<unsigned>(d)}};
  // Digits alone would allow 2023-02-30, which date.ok() rejects; year 0 passes date.ok(), hence
  // the separate test.
  if (y < 1 || !date.ok() || h > 23 || mi > 59 || s > 59) return std::nullopt;
  return sys_days{date} + hours{h} + minutes{mi} + seconds{s};
}

}  // namespace Tesk::Editor
