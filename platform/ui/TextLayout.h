#pragma once
// Breaks styled runs into lines, measured by a render backend.
//
// Words are the stretches between spaces and line breaks (a word may span runs of different
// styles). With wrapping, a word that would cross the width starts a new line; a word wider
// than the whole width is broken between characters. Spaces at the end of a line do not count
// towards its width, and a space that a wrap lands on is dropped. Inline sprites are as wide as
// their run's size times the sprite's aspect, and sit in the word they touch.
//
// Lines are listed top to bottom; Top is measured downwards from the block's top edge.
#include <string>
#include <vector>

#include "platform/render/RenderBackend.h"
#include "platform/ui/RichText.h"

namespace platform {

struct TextLayoutSettings {
  // Wrap at this width; 0 or less, or Wrap false, lays every line out unbroken.
  float Width = 0;
  bool Wrap = true;
  float LineSpacing = 1;
  // The style of an empty line's height.
  float BaseSize = 36;
  bool BaseBold = false;
};

struct TextPiece {
  size_t Run = 0;
  std::string Text;
  const Sprite* InlineSprite = nullptr;
  float X = 0;
  float Width = 0;
  bool IsSpace = false;
};

struct TextLine {
  std::vector<TextPiece> Pieces;
  float Top = 0;
  float Width = 0;
  float Height = 0;
  float Ascent = 0;
  // The text of the line, spaces included, without markup.
  std::string PlainText() const;
};

struct TextLayoutResult {
  std::vector<TextLine> Lines;
  float Width = 0;   // the widest line
  float Height = 0;  // top of the first line to the bottom of the last
};

class TextLayout {
 public:
  static TextLayoutResult Build(const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                                RenderBackend& measure);
  // Cuts characters off the line's end until it and a trailing ellipsis fit in the width.
  static void Ellipsize(TextLine& line, const std::vector<TextRun>& runs, float width, RenderBackend& measure);
  // Recomputes a line's width, height and ascent from its pieces.
  static void Measure(TextLine& line, const std::vector<TextRun>& runs, const TextLayoutSettings& settings,
                      RenderBackend& measure);
};

}  // namespace platform
