#include "platform/sdl/TextClusters.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace platform {
namespace {

constexpr char32_t TextSelector = 0xFE0E;
constexpr char32_t EmojiSelector = 0xFE0F;
constexpr char32_t ZeroWidthJoiner = 0x200D;
constexpr char32_t CombiningKeycap = 0x20E3;

// The emoji-by-default characters of the Basic Multilingual Plane. Past it, everything from
// U+1F000 to U+1FAFF counts as emoji: the few text-default ones there are missing from the text
// font anyway, so they would reach the emoji font either way.
constexpr std::pair<char32_t, char32_t> BmpEmojiPresentation[] = {
    {0x231A, 0x231B}, {0x23E9, 0x23EC}, {0x23F0, 0x23F0}, {0x23F3, 0x23F3}, {0x25FD, 0x25FE},
    {0x2614, 0x2615}, {0x2648, 0x2653}, {0x267F, 0x267F}, {0x2693, 0x2693}, {0x26A1, 0x26A1},
    {0x26AA, 0x26AB}, {0x26BD, 0x26BE}, {0x26C4, 0x26C5}, {0x26CE, 0x26CE}, {0x26D4, 0x26D4},
    {0x26EA, 0x26EA}, {0x26F2, 0x26F3}, {0x26F5, 0x26F5}, {0x26FA, 0x26FA}, {0x26FD, 0x26FD},
    {0x2705, 0x2705}, {0x270A, 0x270B}, {0x2728, 0x2728}, {0x274C, 0x274C}, {0x274E, 0x274E},
    {0x2753, 0x2755}, {0x2757, 0x2757}, {0x2795, 0x2797}, {0x27B0, 0x27B0}, {0x27BF, 0x27BF},
    {0x2B1B, 0x2B1C}, {0x2B50, 0x2B50}, {0x2B55, 0x2B55},
};

bool IsRegionalIndicator(char32_t cp) { return cp >= 0x1F1E6 && cp <= 0x1F1FF; }
bool IsSkinTone(char32_t cp) { return cp >= 0x1F3FB && cp <= 0x1F3FF; }
bool IsTag(char32_t cp) { return cp >= 0xE0020 && cp <= 0xE007F; }

// Characters that never start a cluster of their own.
bool IsIgnorable(char32_t cp) {
  return cp < 0x20 || (cp >= 0x7F && cp < 0xA0) || cp == TextSelector || cp == EmojiSelector ||
         cp == ZeroWidthJoiner || cp == CombiningKeycap || IsTag(cp);
}

}  // namespace

bool TextCluster::IsSequence() const {
  return std::count_if(Codepoints.begin(), Codepoints.end(),
                       [](char32_t c) { return c != TextSelector && c != EmojiSelector; }) > 1;
}

bool HasEmojiPresentation(char32_t cp) {
  if (cp >= 0x1F000 && cp <= 0x1FAFF) return true;
  auto it = std::upper_bound(std::begin(BmpEmojiPresentation), std::end(BmpEmojiPresentation), cp,
                             [](char32_t v, const std::pair<char32_t, char32_t>& r) { return v < r.first; });
  return it != std::begin(BmpEmojiPresentation) && cp <= std::prev(it)->second;
}

std::vector<TextCluster> SplitClusters(std::u32string_view text) {
  std::vector<TextCluster> out;
  SplitClusters(text, out);
  return out;
}

void SplitClusters(std::u32string_view text, std::vector<TextCluster>& out) {
  out.clear();
  size_t i = 0;
  const size_t n = text.size();
  while (i < n) {
    char32_t base = text[i++];
    if (IsIgnorable(base)) continue;
    TextCluster cluster;
    cluster.Codepoints.push_back(base);
    bool emoji = HasEmojiPresentation(base);
    bool textSelected = false;
    bool joined = false;  // by something only an emoji font can draw
    if (IsRegionalIndicator(base) && i < n && IsRegionalIndicator(text[i])) {
      cluster.Codepoints.push_back(text[i++]);
      joined = true;
    }
    while (i < n) {
      char32_t next = text[i];
      if (next == EmojiSelector || next == CombiningKeycap) {
        emoji = true;
        joined = joined || next == CombiningKeycap;
      } else if (next == TextSelector) {
        textSelected = true;
      } else if (IsSkinTone(next) && emoji) {
        joined = true;
      } else if (IsTag(next)) {
        // Tags spell a subdivision flag after a black flag; they never stand alone.
      } else if (next == ZeroWidthJoiner && emoji && i + 1 < n && !IsIgnorable(text[i + 1])) {
        cluster.Codepoints.push_back(next);
        cluster.Codepoints.push_back(text[i + 1]);
        i += 2;
        joined = true;
        continue;
      } else {
        break;
      }
      cluster.Codepoints.push_back(next);
      ++i;
    }
    cluster.Wanted = joined || (emoji && !textSelected) ? Presentation::Emoji : Presentation::Text;
    out.push_back(std::move(cluster));
  }
}

}  // namespace platform
