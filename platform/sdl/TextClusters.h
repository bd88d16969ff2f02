#pragma once
// Splits decoded text into the units the renderer draws one at a time: a character, or an emoji
// sequence that must stay whole to become one picture (a flag from two regional indicators, a
// keycap, a skin tone, a family joined by U+200D, a subdivision flag made of tags). Each unit
// says whether it asks for colour emoji or plain text presentation; which font then draws it
// is the font set's choice, since a font may lack the glyph.
#include <string>
#include <string_view>
#include <vector>

namespace platform {

enum class Presentation { Text, Emoji };

struct TextCluster {
  // The base character first, then what joins it (selectors, modifiers, joiners and partners).
  std::u32string Codepoints;
  Presentation Wanted = Presentation::Text;

  char32_t Base() const { return Codepoints.front(); }
  // More than the base once variation selectors are set aside: the font must shape the whole.
  bool IsSequence() const;
};

// Characters Unicode shows as emoji by default (Emoji_Presentation), without a selector.
bool HasEmojiPresentation(char32_t cp);

// Control characters, and joiners or selectors with nothing to join, produce no cluster.
std::vector<TextCluster> SplitClusters(std::u32string_view text);
// The same into a caller's buffer (emptied first), so a renderer splitting every frame reuses it.
void SplitClusters(std::u32string_view text, std::vector<TextCluster>& out);

}  // namespace platform
