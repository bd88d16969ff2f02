/*
 * Turns marked-up text into a flat list of styled runs in one pass from left to right. Parse
 * collects literal characters in a pending buffer, hands each candidate tag to Interpret, and
 * applies the returned operation to a Style made of nested colours, sizes and a bold count. Text
 * collected so far is flushed into a run before the style changes, so it keeps the style it was
 * written under. A tag that Interpret rejects stays in the text, character by character.
 */
#include "platform/ui/RichText.h"

#include <cctype>
#include <charconv>

namespace platform {
namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  // The cast to unsigned char is needed because std::tolower is undefined for negative values,
  // which UTF-8 bytes can be where char is signed.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::string_view Unquote(std::string_view v) {
  // Quotes are removed only as a matching pair. The length check keeps a lone quote character from
  // counting as both its own opening and closing quote.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front()) return v.substr(1, v.size() - 2);
  return v;
}

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// Succeeds only if the number uses up the whole view, so "12px" is refused rather than read as 12.
bool ParseNumber(std::string_view v, float& out) {
  if (v.empty()) return false;
  auto [ptr, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  return ec == std::errc() && ptr == v.data() + v.size();
}

// The open tags at the current position. The back of each vector is the innermost value, and an
// empty vector means the element's own colour or size applies. Bold carries no value, so a depth
// count is enough: after <b><b></b> the text is still bold.
struct Style {
  std::vector<Color> Colors;
  std::vector<float> Sizes;
  int BoldDepth = 0;
};

// What one tag does; Kind None means the text is not markup.
struct TagOp {
  enum class Kind { None, BoldOn, BoldOff, ColorPush, ColorPop, SizePush, SizePop, Sprite, Break } What = Kind::None;
  Color Value;
  float Size = 0;
  std::string Name;
};

// Classifies the text between the angle brackets without touching any parse state. The kind is set
// only after the value has been validated, so every early return with a bad value still says None
// and the caller shows the tag literally.
TagOp Interpret(std::string_view tag, float baseSize) {
  TagOp op;
  if (tag.empty() || std::isspace(static_cast<unsigned char>(tag.front()))) return op;
  size_t eq = tag.find('=');
  size_t space = tag.find(' ');
  // npos is the largest size_t, so the minimum picks whichever separator exists, or the whole tag
  // if there is none. "color=red" gives "color".
  std::string name = Lower(tag.substr(0, std::min(eq, space)));
  if (eq == std::string_view::npos && space == std::string_view::npos) {
    if (name == "b") op.What = TagOp::Kind::BoldOn;
    else if (name == "/b") op.What = TagOp::Kind::BoldOff;
    else if (name == "/color") op.What = TagOp::Kind::ColorPop;
    else if (name == "/size") op.What = TagOp::Kind::SizePop;
    else if (name == "br" || name == "br/") op.What = TagOp::Kind::Break;
    return op;
  }
  // Requiring '=' before the first space refuses forms such as "color =red".
  if (name == "color" && eq != std::string_view::npos && eq < space) {
    if (RichText::ParseColor(Unquote(tag.substr(eq + 1)), op.Value)) op.What = TagOp::Kind::ColorPush;
    return op;
  }
  if (name == "size" && eq != std::string_view::npos && eq < space) {
    std::string_view v = Unquote(tag.substr(eq + 1));
    bool percent = !v.empty() && v.back() == '%';
    if (percent) v.remove_suffix(1);
    float n = 0;
    if (!ParseNumber(v, n) || n <= 0) return op;
    // A percentage refers to the text's base size, not to the enclosing size tag: with a base of
    // 36, "50%" gives 18 even inside <size=80>.
    op.Size = percent ? baseSize * n / 100 : n;
    op.What = TagOp::Kind::SizePush;
    return op;
  }
  if (name == "sprite") {
    // <sprite name=X> or <sprite="X">
    std::string_view rest = tag.substr(6);
    while (!rest.empty() && rest.front() == ' ') rest.remove_prefix(1);
    if (Lower(rest.substr(0, 5)) == "name=") rest.remove_prefix(5);
    else if (!rest.empty() && rest.front() == '=') rest.remove_prefix(1);
    else return op;
    std::string_view value = Unquote(rest);
    // A space in the value refuses the whole tag, so further attributes after the name make it
    // literal text. The name keeps its case, unlike the tag name.
    if (value.empty() || value.find_first_of(" <>") != std::string_view::npos) return op;
    op.Name = std::string(value);
    op.What = TagOp::Kind::Sprite;
  }
  return op;
}

}  // namespace

// Returns false and leaves out unchanged if the value is neither a well-formed hex colour nor a
// listed name. Both forms ignore case because the value is lowered first.
bool RichText::ParseColor(std::string_view value, Color& out) {
  std::string lower = Lower(value);
  if (!lower.empty() && lower[0] == '#') {
    std::string_view hex = std::string_view(lower).substr(1);
    int digits[8];
    // At most eight digits are stored, which keeps the array in bounds; longer input is refused by
    // the switch on the full length.
    for (size_t i = 0; i < hex.size() && i < 8; ++i) {
      digits[i] = HexDigit(hex[i]);
      if (digits[i] < 0) return false;
    }
    auto byte = [&](int hi, int lo) { return static_cast<uint8_t>(digits[hi] * 16 + digits[lo]); };
    // Multiplying by 17 repeats the digit, so the short form spans the full range: f gives 255 and
    // 8 gives 136, the same as 88.
    auto nibble = [&](int i) { return static_cast<uint8_t>(digits[i] * 17); };
    switch (hex.size()) {
      case 3: out = Color::FromRgba8(nibble(0), nibble(1), nibble(2)); return true;
      case 4: out = Color::FromRgba8(nibble(0), nibble(1), nibble(2), nibble(3)); return true;
      case 6: out = Color::FromRgba8(byte(0, 1), byte(2, 3), byte(4, 5)); return true;
      case 8: out = Color::FromRgba8(byte(0, 1), byte(2, 3), byte(4, 5), byte(6, 7)); return true;
      default: return false;
    }
  }
  struct Named {
    const char* Name;
    uint8_t R, G, B;
  };
  static const Named names[] = {
      {"black", 0, 0, 0},       {"white", 255, 255, 255}, {"red", 255, 0, 0},      {"green", 0, 255, 0},
      {"blue", 0, 0, 255},      {"yellow", 255, 255, 0},  {"orange", 255, 128, 0}, {"purple", 160, 32, 240},
      {"cyan", 0, 255, 255},    {"magenta", 255, 0, 255}, {"grey", 128, 128, 128}, {"gray", 128, 128, 128},
  };
  for (const auto& n : names) {
    if (lower == n.Name) {
      out = Color::FromRgba8(n.R, n.G, n.B);
      return true;
    }
  }
  return false;
}

std::vector<TextRun> RichText::Plain(std::string_view text, float baseSize, bool baseBold) {
  std::vector<TextRun> runs;
  if (!text.empty()) runs.push_back({std::string(text), std::nullopt, baseBold, baseSize, nullptr});
  return runs;
}

std::vector<TextRun> RichText::Parse(std::string_view text, float baseSize, bool baseBold,
                                     const SpriteResolver& sprites) {
  std::vector<TextRun> runs;
  Style style;
  std::string pending;
  auto current = [&] {
    TextRun run;
    if (!style.Colors.empty()) run.Tint = style.Colors.back();
    run.Bold = baseBold || style.BoldDepth > 0;
    run.Size = style.Sizes.empty() ? baseSize : style.Sizes.back();
    return run;
  };
  // Moves the pending text into a run with the current style, or appends it to the last run if the
  // style is equal. Thus "a<b></b>c" gives one run "ac". A sprite run is never extended, which
  // keeps text after the sprite in its own run.
  auto flush = [&] {
    if (pending.empty()) return;
    TextRun run = current();
    if (!runs.empty() && runs.back().InlineSprite == nullptr && runs.back().Tint == run.Tint &&
        runs.back().Bold == run.Bold && runs.back().Size == run.Size) {
      runs.back().Text += pending;
    } else {
      run.Text = std::move(pending);
      runs.push_back(std::move(run));
    }
    // Also needed after the move above, which leaves the string in a valid but unspecified state.
    pending.clear();
  };

  size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '<') {
      size_t close = text.find('>', i + 1);
      size_t nextOpen = text.find('<', i + 1);
      // The closing bracket must come before any further '<'. In "a < b <b>c" the first '<'
      // therefore stays literal and the real tag after it is still found.
      if (close != std::string_view::npos && (nextOpen == std::string_view::npos || close < nextOpen)) {
        TagOp op = Interpret(text.substr(i + 1, close - i - 1), baseSize);
        if (op.What != TagOp::Kind::None) {
          if (op.What == TagOp::Kind::Break) {
            // A line break leaves the style alone, so it joins the pending text without a flush.
            pending += '\n';
          } else {
            flush();
            switch (op.What) {
              case TagOp::Kind::BoldOn: ++style.BoldDepth; break;
              // The guards here and on the two pops below let a stray closing tag pass without
              // effect.
              case TagOp::Kind::BoldOff: if (style.BoldDepth > 0) --style.BoldDepth; break;
              case TagOp::Kind::ColorPush: style.Colors.push_back(op.Value); break;
              case TagOp::Kind::ColorPop: if (!style.Colors.empty()) style.Colors.pop_back(); break;
              case TagOp::Kind::SizePush: style.Sizes.push_back(op.Size); break;
              case TagOp::Kind::SizePop: if (!style.Sizes.empty()) style.Sizes.pop_back(); break;
              case TagOp::Kind::Sprite:
                // An empty resolver or an unknown name adds no run, but the tag is still consumed.
                if (const Sprite* s = sprites ? sprites(op.Name) : nullptr) {
                  TextRun run = current();
                  run.InlineSprite = s;
                  runs.push_back(std::move(run));
                }
                break;
              default: break;
            }
          }
          i = close + 1;
          continue;
        }
      }
    }
    pending += text[i];
    ++i;
  }
  flush();
  return runs;
}

}  // namespace platform
