#pragma once
// The rich-text markup of canvas texts, parsed into runs of one style each.
//
//   <b> ... </b>                    bold
//   <color=#RRGGBB> or #RRGGBBAA    colour (also #RGB, #RGBA); </color> returns to the one before
//   <color=red>                     by name: black, white, red, green, blue, yellow, orange,
//                                   purple, cyan, magenta, grey, gray; quotes are allowed
//   <size=N> or <size=N%>           size in pixels, or relative to the text's size; </size>
//   <sprite name=X>                 an inline sprite looked up by the sprite resolver; a name the
//                                   resolver does not know shows nothing
//   <br>                            a line break
//
// Tag names are not case-sensitive. Anything else between '<' and '>' (an unknown tag, a bad
// value, a '<' with no '>') is not markup and shows literally. A closing tag with nothing open
// changes nothing.
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/Sprite.h"
#include "platform/util/Math.h"

namespace platform {

struct TextRun {
  std::string Text;  // UTF-8, no markup; empty for an inline sprite
  std::optional<Color> Tint;  // from a colour tag; none draws in the element's colour
  bool Bold = false;
  float Size = 36;  // pixels (canvas units)
  const Sprite* InlineSprite = nullptr;

  bool operator==(const TextRun& o) const {
    return Text == o.Text && Tint == o.Tint && Bold == o.Bold && Size == o.Size && InlineSprite == o.InlineSprite;
  }
};

class RichText {
 public:
  using SpriteResolver = std::function<const Sprite*(std::string_view name)>;

  static std::vector<TextRun> Parse(std::string_view text, float baseSize, bool baseBold,
                                    const SpriteResolver& sprites);
  // The whole text as one run, markup and all.
  static std::vector<TextRun> Plain(std::string_view text, float baseSize, bool baseBold);
  // "#RRGGBB", "#RRGGBBAA", "#RGB", "#RGBA" or a colour name.
  static bool ParseColor(std::string_view value, Color& out);
};

}  // namespace platform
