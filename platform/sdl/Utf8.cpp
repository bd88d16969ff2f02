/*
 * Converts between UTF-8 bytes and code points. Decoding reads a lead byte, derives the sequence
 * length and the range allowed for the second byte, then folds in six bits per continuation byte.
 * Encoding appends one code point at a time through AppendUtf8, which picks the byte count by
 * magnitude. Neither direction reports an error: bad input turns into the replacement character.
 */
#include "platform/sdl/Utf8.h"

namespace platform {

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  DecodeUtf8(utf8, out);
  return out;
}

void DecodeUtf8(std::string_view utf8, std::u32string& out) {
  out.clear();
  // Each byte yields at most one code point, so this capacity is enough for the whole loop.
  out.reserve(utf8.size());
  size_t i = 0;
  const size_t n = utf8.size();
  while (i < n) {
    auto lead = static_cast<unsigned char>(utf8[i]);
    if (lead < 0x80) {
      out.push_back(lead);
      ++i;
      continue;
    }
    // The sequence length and the allowed range of the second byte, which is what rules out
    // overlong forms (E0, F0), surrogates (ED) and values past U+10FFFF (F4).
    int length = 0;
    unsigned char lo = 0x80, hi = 0xBF;
    char32_t value = 0;
    if (lead >= 0xC2 && lead <= 0xDF) {
      length = 2;
      value = lead & 0x1F;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
      length = 3;
      value = lead & 0x0F;
      if (lead == 0xE0) lo = 0xA0;
      if (lead == 0xED) hi = 0x9F;
    } else if (lead >= 0xF0 && lead <= 0xF4) {
      length = 4;
      value = lead & 0x07;
      if (lead == 0xF0) lo = 0x90;
      if (lead == 0xF4) hi = 0x8F;
    } else {
      // Reached by 80 to C1 and F5 to FF, which can't start a valid sequence; only the one byte is
      // consumed.
      out.push_back(ReplacementCharacter);
      ++i;
      continue;
    }
    size_t j = i + 1;
    bool complete = true;
    for (int k = 1; k < length; ++k, ++j) {
      if (j >= n) {
        complete = false;
        break;
      }
      auto c = static_cast<unsigned char>(utf8[j]);
      unsigned char min = k == 1 ? lo : 0x80, max = k == 1 ? hi : 0xBF;
      if (c < min || c > max) {
        complete = false;
        break;
      }
      // E2 82 AC goes 0x2, 0x82, 0x20AC.
      value = (value << 6) | (c & 0x3F);
    }
    out.push_back(complete ? value : ReplacementCharacter);
    // j rests on the byte that failed, which is then read as a possible lead: E2 82 41 gives one
    // replacement character and then 'A'. It is at least i + 1, so the loop always advances.
    i = j;
  }
}

// The substitution comes first so that the replacement character is itself encoded, as three
// bytes, by the branches below.
void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = ReplacementCharacter;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view codepoints) {
  std::string out;
  // One byte per code point is exact for ASCII; other text makes the string grow.
  out.reserve(codepoints.size());
  for (char32_t cp : codepoints) AppendUtf8(out, cp);
  return out;
}

}  // namespace platform
