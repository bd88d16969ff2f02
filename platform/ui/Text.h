#pragma once
// A canvas text: rich-text markup, a font size, nine-way alignment, word wrapping, what happens
// to lines that do not fit, and an optional automatic size.
//
// Layout runs on the current render backend's text measurement (fixed advances on the headless
// backend), so it repeats exactly in tests. The laid-out lines are cached and rebuilt only when
// the text, a setting or the rectangle's size changed.
//
// Overflow, for lines below the rectangle's bottom edge:
//   Overflow   drawn anyway
//   Truncate   dropped (a line is kept only when it fits entirely)
//   Ellipsis   dropped, and the last kept line ends in an ellipsis; without wrapping, any line
//              wider than the rectangle is cut with an ellipsis too
// Auto-size picks the largest whole font size between the minimum and the maximum at which the
// text fits the rectangle (the minimum when none does); sizes given in pixels by markup stay.
//
// Text is drawn axis-aligned at the element's position: a rotated text keeps its lines level.
#include <cstdint>
#include <string>

#include "platform/ui/Graphic.h"
#include "platform/ui/ILayoutElement.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextAnchor.h"
#include "platform/ui/TextLayout.h"

namespace platform {

enum class TextOverflowMode { Overflow, Truncate, Ellipsis };

class Text : public Graphic, public ILayoutElement, public ILayoutWatcher {
 public:
  float FontSize = 36;  // canvas units
  bool Bold = false;
  TextAnchor Alignment = TextAnchor::UpperLeft;
  bool WordWrapping = true;
  TextOverflowMode Overflow = TextOverflowMode::Overflow;
  bool RichTextEnabled = true;
  bool AutoSize = false;
  float FontSizeMin = 18;
  float FontSizeMax = 72;
  float LineSpacing = 1;

  const std::string& GetText() const { return _text; }
  void SetText(std::string text) {
    if (text == _text) return;
    _text = std::move(text);
    ++_textVersion;
  }

  // How markup sprites are found; shared by every text. Texts lay out again when it changes.
  static void SetSpriteResolver(RichText::SpriteResolver resolver);

  // Unwrapped width and height of the text at its font size.
  float PreferredWidth();
  // Height with the text wrapped at the rectangle's current width.
  float PreferredHeight();
  // The lines as drawn in the current rectangle, after auto-size and overflow.
  const TextLayoutResult& CurrentLayout();
  // The runs of the current layout, in the font size actually used.
  const std::vector<TextRun>& CurrentRuns();
  float CurrentFontSize();

  void Draw(UIDrawContext& context) override;
  float LayoutValue(LayoutProperty property) const override;
  void CheckLayoutChanges() override;

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  // Compared on every draw and layout check, so it holds the text's version, not a copy of it.
  struct Key {
    uint64_t TextVersion = 0;
    float FontSize = 0, Min = 0, Max = 0, Spacing = 0;
    Vec2 Size;
    bool Bold = false, Wrap = false, Rich = false, Auto = false;
    TextOverflowMode Overflow = TextOverflowMode::Overflow;
    int Resolver = 0;
    bool operator==(const Key&) const = default;
  };
  // Without its size, the key stays zero-sized (working the size out walks up the tree).
  Key CurrentKey(bool withSize = true);
  std::vector<TextRun> RunsAt(float size) const;
  TextLayoutResult LayoutAt(const std::vector<TextRun>& runs, float size, float width, bool wrap) const;
  void Rebuild(const Key& key);

  std::string _text;
  uint64_t _textVersion = 1;  // bumped whenever the text changes
  bool _hasLayout = false;
  Key _key;
  std::vector<TextRun> _runs;
  TextLayoutResult _layout;
  float _usedSize = 0;
  bool _hasWatched = false;
  Key _watched;
};

}  // namespace platform
