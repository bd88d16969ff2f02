/*
 * Converts between JSON and the channel values that need a form of their own: float tuples, byte
 * colours, animation curves and single UTF-16 units. The ChannelValue specialisations in the
 * header call these functions and build the typed value from the raw result. Each reader checks
 * the shape first and reports a mismatch through reader.Fail; the code after such a call uses the
 * value as already checked, so it relies on Fail not returning. Each writer produces a form its
 * reader accepts.
 */
#include "StateChannels/ChannelValue.h"

#include <cstdio>
#include <string>
#include <utility>
#include <vector>

namespace Tesk::Tools::detail {
namespace {

// Answers 0 to 15, or -1 for a character that is no hex digit; callers must test for -1 before
// combining digits.
int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Decodes UTF-8 text holding exactly one code point; false for anything else.
bool DecodeSingleCodePoint(const std::string& text, uint32_t& codePoint) {
  // Unsigned bytes, because plain char may be signed and a lead byte such as 0xC3 would then
  // compare as below 0x80.
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const size_t size = text.size();
  if (size == 0) return false;
  size_t length = 0;
  if (bytes[0] < 0x80) {
    codePoint = bytes[0];
    length = 1;
  } else if ((bytes[0] & 0xE0) == 0xC0) {
    // The lead byte gives the length and the top bits. For C3 A9, 0xC3 & 0x1F is 3, and the loop
    // below makes (3 << 6) | 0x29 = 0xE9.
    codePoint = bytes[0] & 0x1F;
    length = 2;
  } else if ((bytes[0] & 0xF0) == 0xE0) {
    codePoint = bytes[0] & 0x0F;
    length = 3;
  } else if ((bytes[0] & 0xF8) == 0xF0) {
    codePoint = bytes[0] & 0x07;
    length = 4;
  } else {
    return false;
  }
  // Rejects both a second character ("AB" has size 2, length 1) and a cut-off sequence, which
  // keeps the loop inside the text.
  if (size != length) return false;
  for (size_t i = 1; i < length; ++i) {
    if ((bytes[i] & 0xC0) != 0x80) return false;
    codePoint = (codePoint << 6) | (bytes[i] & 0x3F);
  }
  return true;
}

// Three bytes are enough because the caller passes a char16_t, at most 0xFFFF. U+20AC becomes E2
// 82 AC.
void AppendUtf8(uint32_t codePoint, std::string& out) {
  if (codePoint < 0x80) {
    out += static_cast<char>(codePoint);
  } else if (codePoint < 0x800) {
    out += static_cast<char>(0xC0 | (codePoint >> 6));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  } else {
    out += static_cast<char>(0xE0 | (codePoint >> 12));
    out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
    out += static_cast<char>(0x80 | (codePoint & 0x3F));
  }
}

// Surrogates are halves of a UTF-16 pair and have no valid UTF-8 form alone, so they can't travel
// as text.
bool IsSurrogate(uint32_t unit) { return unit >= 0xD800 && unit <= 0xDFFF; }

}  // namespace

void ReadFloats(const platform::JsonReader& reader, const nlohmann::json& value, float* out, size_t count,
                std::string_view expected) {
  // The length must match exactly, so no element of `out` is left unset; `out` needs room for
  // `count` floats.
  if (!value.is_array() || value.size() != count)
    reader.Fail(value, "expected " + std::string(expected) + ", " + platform::DescribeJsonValue(value));
  for (size_t i = 0; i < count; ++i) reader.ReadValue(value[i], out[i]);
}

void ReadBytes(const platform::JsonReader& reader, const nlohmann::json& value, uint8_t* out, std::string_view expected) {
  // Set first, so forms without alpha ("#RRGGBB" or three numbers) come out opaque; a fourth
  // channel overwrites it.
  out[3] = 255;
  if (value.is_string()) {
    const std::string& text = value.get_ref<const std::string&>();
    const bool sized = text.size() == 7 || text.size() == 9;
    if (!sized || text[0] != '#') reader.Fail(value, "expected " + std::string(expected) + ", got \"" + text + "\"");
    // Seven characters give channels 0 to 2, nine give 0 to 3. "#FF8000" yields 255, 128, 0 and
    // keeps alpha 255.
    for (size_t channel = 0; channel * 2 + 1 < text.size(); ++channel) {
      const int high = HexDigit(text[1 + channel * 2]);
      const int low = HexDigit(text[2 + channel * 2]);
      if (high < 0 || low < 0) reader.Fail(value, "expected " + std::string(expected) + ", got \"" + text + "\"");
      out[channel] = static_cast<uint8_t>(high * 16 + low);
    }
    return;
  }
  if (!value.is_array() || (value.size() != 3 && value.size() != 4))
    reader.Fail(value, "expected " + std::string(expected) + ", " + platform::DescribeJsonValue(value));
  for (size_t i = 0; i < value.size(); ++i) reader.ReadValue(value[i], out[i]);
}

void WriteBytes(const uint8_t* channels, nlohmann::json& out) {
  // '#', eight digits and the terminating zero fill exactly 10 bytes. Alpha is written even when
  // it is 255.
  char text[10];
  std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", channels[0], channels[1], channels[2], channels[3]);
  out = text;
}

std::shared_ptr<const platform::AnimationCurve> ReadCurve(const platform::JsonReader& reader, const nlohmann::json& value) {
  // Null means no curve, while an empty list gives a curve object without keys.
  if (value.is_null()) return nullptr;
  constexpr std::string_view expected = "an animation curve: null or a list of keys, each [time, value] or "
                                        "[time, value, inTangent, outTangent]";
  if (!value.is_array()) reader.Fail(value, "expected " + std::string(expected) + ", " + platform::DescribeJsonValue(value));
  std::vector<platform::Keyframe> keys;
  keys.reserve(value.size());
  for (const nlohmann::json& key : value) {
    if (!key.is_array() || (key.size() != 2 && key.size() != 4))
      reader.Fail(key, "expected a key [time, value] or [time, value, inTangent, outTangent], " +
                           platform::DescribeJsonValue(key));
    // A two-number key keeps zero tangents, which is why WriteCurve can leave them out when both
    // are zero.
    float f[4] = {0, 0, 0, 0};
    for (size_t i = 0; i < key.size(); ++i) reader.ReadValue(key[i], f[i]);
    // Equal times fail too: after a key at 1, the next must be later than 1.
    if (!keys.empty() && f[0] <= keys.back().Time)
      reader.Fail(key[0], "expected a time after " + std::to_string(keys.back().Time) + " (keys in increasing time order)");
    keys.push_back({f[0], f[1], f[2], f[3]});
  }
  return std::make_shared<const platform::AnimationCurve>(std::move(keys));
}

void WriteCurve(const platform::AnimationCurve* curve, nlohmann::json& out) {
  if (curve == nullptr) {
    out = nullptr;
    return;
  }
  // Starting from an empty array drops any earlier content and writes a curve without keys as [],
  // distinct from null.
  out = nlohmann::json::array();
  for (const platform::Keyframe& key : curve->Keys()) {
    if (key.InTangent == 0 && key.OutTangent == 0)
      out.push_back({key.Time, key.Value});
    else
      out.push_back({key.Time, key.Value, key.InTangent, key.OutTangent});
  }
}

char16_t ReadChar(const platform::JsonReader& reader, const nlohmann::json& value) {
  if (value.is_string()) {
    uint32_t codePoint = 0;
    // The decode result is tested first, since codePoint means nothing after a failure. U+1F600
    // decodes but exceeds 0xFFFF, so it fails here.
    if (!DecodeSingleCodePoint(value.get_ref<const std::string&>(), codePoint) || codePoint > 0xFFFF ||
        IsSurrogate(codePoint))
      reader.Fail(value, "expected one character of the Basic Multilingual Plane, " + platform::DescribeJsonValue(value));
    return static_cast<char16_t>(codePoint);
  }
  // The integer form takes surrogates as well, so 55357 (0xD83D) is accepted here though not as
  // text.
  uint16_t unit = 0;
  reader.ReadValue(value, unit);
  return static_cast<char16_t>(unit);
}

void WriteChar(char16_t value, nlohmann::json& out) {
  // Written as a number, the form in which ReadChar takes a surrogate back.
  if (IsSurrogate(value)) {
    out = static_cast<uint16_t>(value);
    return;
  }
  std::string text;
  AppendUtf8(value, text);
  out = text;
}

}  // namespace Tesk::Tools::detail
