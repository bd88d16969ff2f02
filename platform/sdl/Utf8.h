#pragma once
// UTF-8 to code points and back. Text reaches the renderer from localisation files and from
// players' names, so decoding never trusts its input: every malformed sequence (a stray
// continuation byte, a truncated sequence, an overlong form, a surrogate, a value past
// U+10FFFF) becomes one U+FFFD per maximal bad subpart, the way browsers decode, and the
// bytes after it are read afresh.
#include <string>
#include <string_view>

namespace platform {

inline constexpr char32_t ReplacementCharacter = 0xFFFD;

std::u32string DecodeUtf8(std::string_view utf8);
// The same into a caller's buffer (emptied first), so a renderer decoding every frame reuses it.
void DecodeUtf8(std::string_view utf8, std::u32string& out);
// Appends one code point; values that are not scalar values are written as U+FFFD.
void AppendUtf8(std::string& out, char32_t codepoint);
std::string EncodeUtf8(std::u32string_view codepoints);

}  // namespace platform
