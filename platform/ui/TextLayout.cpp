/*
 * Turns styled runs into positioned lines. Tokenize groups characters into words, spaces and
 * breaks; Build measures their pieces and places them on lines; a last pass measures each finished
 * line and stacks it under the one before. Pieces name their run by index, so Measure and
 * Ellipsize must be given the same runs the line was built from. X is measured from the line's
 * left edge.
 */
#include "platform/ui/TextLayout.h"

#include <algorithm>

namespace platform {
namespace {

// Reads the length from the lead byte: 0xE2 gives 3. Bytes matching no shorter pattern count as 4,
// so callers must limit the result to the bytes left in the string.
size_t Utf8Length(unsigned char lead) { return lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : 4; }

TextStyle StyleOf(const TextRun& run) {
  TextStyle style;
  style.Size = run.Size;
  style.Bold = run.Bold;
  return style;
}

// Scales the sprite to the run's size in height: at size 36, a sprite of 64 by 32 is 72 wide. A
// missing sprite or one without height takes a square.
float SpriteWidth(const TextRun& run) {
  const Sprite* s = run.InlineSprite;
  if (s == nullptr || s->PixelSize.y <= 0) return run.Size;
  return run.Size * s->PixelSize.x / s->PixelSize.y;
}

// A word or a stretch of spaces: pieces of one or more runs.
struct Token {
  enum class Kind { Word, Space, Break } What = Kind::Word;
  std::vector<TextPiece> Pieces;
};

// Tokens carry on across run borders: "ab" in one run and "cd" in the next form one word with two
// pieces, so no ordinary wrap falls between them.
std::vector<Token> Tokenize(const std::vector<TextRun>& runs) {
  std::vector<Token> tokens;
  auto open = [&](Token::Kind kind) -> Token& {
    // Breaks are never merged, because two in a row must produce an empty line.
    if (tokens.empty() || tokens.back().What != kind || kind == Token::Kind::Break) tokens.push_back({kind, {}});
    return tokens.back();
  };
  auto append = [&](Token& token, size_t run, std::string_view text, bool space) {
    // A piece has one style and is either text or a sprite, so a change of run or a preceding
    // sprite starts a new one.
    if (token.Pieces.empty() || token.Pieces.back().Run != run || token.Pieces.back().InlineSprite != nullptr)
      token.Pieces.push_back({run, {}, nullptr, 0, 0, space});
    token.Pieces.back().Text += text;
  };
  for (size_t r = 0; r < runs.size(); ++r) {
    const TextRun& run = runs[r];
    if (run.InlineSprite != nullptr) {
      open(Token::Kind::Word).Pieces.push_back({r, {}, run.InlineSprite, 0, 0, false});
      continue;
    }
    const std::string& s = run.Text;
    for (size_t i = 0; i < s.size();) {
      size_t len = std::min(Utf8Length(static_cast<unsigned char>(s[i])), s.size() - i);
      std::string_view ch(s.data() + i, len);
      if (ch == "\n") open(Token::Kind::Break);
      else if (ch == " " || ch == "\t") append(open(Token::Kind::Space), r, " ", true);
      else append(open(Token::Kind::Word), r, ch, false);
      i += len;
    }
  }
  return tokens;
}

float PieceWidth(const TextPiece& piece, const std::vector<TextRun>& runs, RenderBackend& measure) {
  const TextRun& run = runs[piece.Run];
  if (piece.InlineSprite != nullptr) return SpriteWidth(run);
  return measure.MeasureText(piece.Text, StyleOf(run)).x;
}

// Splits a word's pieces into single characters (sprites stay whole).
std::vector<TextPiece> Characters(const std::vector<TextPiece>& pieces) {
  std::vector<TextPiece> out;
  for (const TextPiece& p : pieces) {
    if (p.InlineSprite != nullptr) {
      out.push_back(p);
      continue;
    }
    for (size_t i = 0; i < p.Text.size();) {
      size_t len = std::min(Utf8Length(static_cast<unsigned char>(p.Text[i])), p.Text.size() - i);
      out.push_back({p.Run, p.Text.substr(i, len), nullptr, 0, 0, false});
      i += len;
    }
  }
  return out;
}

void AppendPiece(TextLine& line, TextPiece piece, float& x) {
  piece.X = x;
  x += piece.Width;
  if (!line.Pieces.empty()) {
    TextPiece& last = line.Pieces.back();
    // Neighbours of the same run and kind are joined, so a long word split into characters becomes
    // one piece per run again on each line. The joined piece keeps its X while x moves on.
    if (last.Run == piece.Run && last.InlineSprite == nullptr && piece.InlineSprite == nullptr && last.IsSpace == piece.IsSpace) {
      last.Text += piece.Text;
      last.Width += piece.Width;
      return;
    }
  }
  line.Pieces.push_back(std::move(piece));
}

}  // namespace

std::string TextLine::PlainText() const {
  std::string out;
  for (const TextPiece& p : Pieces) out += p.Text;
  return out;
}

void TextLayout::Measure(TextLine& line, const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                         RenderBackend& measure) {
  line.Width = 0;
  line.Height = 0;
  line.Ascent = 0;
  for (const TextPiece& p : line.Pieces) {
    const TextRun& run = runs[p.Run];
    TextStyle style = StyleOf(run);
    line.Height = std::max(line.Height, measure.MeasureText(" ", style).y);
    line.Ascent = std::max(line.Ascent, measure.Ascent(style));
    // A space adds no width itself, but text after it does, since that text's X already includes
    // the space.
    if (!p.IsSpace) line.Width = std::max(line.Width, p.X + p.Width);
  }
  // A line without pieces has no run to measure, so the base style gives a blank line its height.
  if (line.Pieces.empty()) {
    TextStyle style;
    style.Size = settings.BaseSize;
    style.Bold = settings.BaseBold;
    line.Height = measure.MeasureText(" ", style).y;
    line.Ascent = measure.Ascent(style);
  }
}

TextLayoutResult TextLayout::Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                                   RenderBackend& measure) {
  std::vector<Token> tokens = Tokenize(runs);
  for (Token& t : tokens)
    for (TextPiece& p : t.Pieces) p.Width = PieceWidth(p, runs, measure);

  bool wrap = settings.Wrap && settings.Width > 0;
  // A little slack so a line that fits exactly is not broken by rounding.
  float limit = settings.Width + 1e-3f;
  TextLayoutResult result;
  TextLine line;
  float x = 0;
  bool wrapped = false;
  auto hasWord = [&] {
    return std::any_of(line.Pieces.begin(), line.Pieces.end(), [](const TextPiece& p) { return !p.IsSpace; });
  };
  // Closes the current line and starts an empty one at x = 0. The flag records whether a wrap
  // caused it, which decides what happens to spaces that come next.
  auto finish = [&](bool byWrap) {
    while (!line.Pieces.empty() && line.Pieces.back().IsSpace) line.Pieces.pop_back();
    result.Lines.push_back(std::move(line));
    line = TextLine{};
    x = 0;
    wrapped = byWrap;
  };

  for (Token& token : tokens) {
    if (token.What == Token::Kind::Break) {
      finish(false);
      continue;
    }
    if (token.What == Token::Kind::Space) {
      // Spaces are dropped only at the start of a wrapped line; after a line break or at the start
      // of the text they stay as indentation.
      if (wrapped && line.Pieces.empty()) continue;
      for (TextPiece& p : token.Pieces) AppendPiece(line, p, x);
      continue;
    }
    float width = 0;
    for (TextPiece& p : token.Pieces) width += p.Width;
    // At width 100, with x at 70, a word of 40 would reach 110 and moves to a new line. Without
    // the hasWord test, a word too wide for any line would leave an empty line before it.
    if (wrap && x + width > limit && hasWord()) finish(true);
    // Tested after the wrap above, so an overlong word is split from the start of its own line.
    // Each line takes at least one character even if that is wider than the limit, so the loop
    // always moves forward.
    if (wrap && width > limit) {
      for (TextPiece& ch : Characters(token.Pieces)) {
        // The split pieces arrive with width 0 and must be measured before they are placed.
        ch.Width = PieceWidth(ch, runs, measure);
        if (x + ch.Width > limit && hasWord()) finish(true);
        AppendPiece(line, ch, x);
      }
      continue;
    }
    for (TextPiece& p : token.Pieces) AppendPiece(line, p, x);
  }
  // Runs even with no tokens, so empty text yields one blank line and a text ending in a break
  // gets a blank last line.
  finish(false);

  float top = 0;
  for (size_t i = 0; i < result.Lines.size(); ++i) {
    TextLine& l = result.Lines[i];
    Measure(l, runs, settings, measure);
    l.Top = top;
    result.Width = std::max(result.Width, l.Width);
    result.Height = top + l.Height;
    top += l.Height * settings.LineSpacing;
  }
  return result;
}

// Updates the pieces and Width only; Height and Ascent keep their values from before the cut.
void TextLayout::Ellipsize(TextLine& line, const std::vector<TextRun>& runs, float width, RenderBackend& measure) {
  if (runs.empty()) return;
  // The ellipsis takes the style of the last character it follows.
  size_t run = line.Pieces.empty() ? 0 : line.Pieces.back().Run;
  const std::string dots = "\xE2\x80\xA6";
  float dotsWidth = measure.MeasureText(dots, StyleOf(runs[run])).x;
  auto lineWidth = [&] { return line.Pieces.empty() ? 0.f : line.Pieces.back().X + line.Pieces.back().Width; };
  // Trailing spaces go even when there is room, so the ellipsis directly follows a character or
  // sprite. If nothing fits beside it, the ellipsis stands alone, even when wider than the line.
  while (!line.Pieces.empty() && (lineWidth() + dotsWidth > width + 1e-3f || line.Pieces.back().IsSpace)) {
    TextPiece& last = line.Pieces.back();
    if (last.InlineSprite != nullptr || last.IsSpace || last.Text.size() <= 1) {
      line.Pieces.pop_back();
      continue;
    }
    // Drop the last UTF-8 character.
    size_t cut = last.Text.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(last.Text[cut]) & 0xC0) == 0x80) --cut;
    // The cut now lies on the character's first byte: for two ASCII letters and a three-byte
    // character it moves from 4 back to 2.
    last.Text.resize(cut);
    if (last.Text.empty()) {
      line.Pieces.pop_back();
      continue;
    }
    // The loop condition reads this width, so it has to match the shortened text.
    last.Width = measure.MeasureText(last.Text, StyleOf(runs[last.Run])).x;
  }
  float x = lineWidth();
  if (!line.Pieces.empty()) run = line.Pieces.back().Run;
  line.Pieces.push_back({run, dots, nullptr, x, dotsWidth, false});
  line.Width = x + dotsWidth;
}

}  // namespace platform
