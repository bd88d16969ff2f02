/*
 * Turns a string into styled runs, lays them out in the element's rectangle and draws the pieces.
 * The layout is lazy: CurrentLayout compares a key of its inputs with the one last built from and
 * calls Rebuild only when they differ. Runs, layout and used size come from the same rebuild, and
 * the pieces index into the runs, so they must be replaced together. The sprite resolver is shared
 * by all texts, and a generation number in the key makes them notice a new one.
 */
#include "platform/ui/Text.h"

#include <cmath>

#include "platform/core/Node.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIMath.h"

namespace platform {
namespace {

struct ResolverState {
  RichText::SpriteResolver Resolver;
  int Generation = 0;
};

ResolverState& Resolver() {
  static ResolverState state;
  return state;
}

}  // namespace

void Text::SetSpriteResolver(RichText::SpriteResolver resolver) {
  Resolver().Resolver = std::move(resolver);
  ++Resolver().Generation;
}

// Parsed anew for each size, because relative size tags resolve against it: a 50% tag gives 15 at
// size 30.
std::vector<TextRun> Text::RunsAt(float size) const {
  if (!RichTextEnabled) return RichText::Plain(_text, size, Bold);
  return RichText::Parse(_text, size, Bold, Resolver().Resolver);
}

TextLayoutResult Text::LayoutAt(const std::vector<TextRun>& runs, float size, float width, bool wrap) const {
  TextLayoutSettings settings;
  settings.Width = width;
  settings.Wrap = wrap;
  settings.LineSpacing = LineSpacing;
  settings.BaseSize = size;
  settings.BaseBold = Bold;
  return TextLayout::Build(runs, settings, RenderBackend::Current());
}

// Measured at FontSize even when AutoSize picks another size, and without wrapping. Nothing is
// cached, so each call parses and lays out the text again.
float Text::PreferredWidth() {
  std::vector<TextRun> runs = RunsAt(FontSize);
  return LayoutAt(runs, FontSize, 0, false).Width;
}

float Text::PreferredHeight() {
  std::vector<TextRun> runs = RunsAt(FontSize);
  // With wrapping the height depends on the rectangle's present width, so the width has to be
  // settled before this is asked.
  return LayoutAt(runs, FontSize, GetRectTransform().Size().x, WordWrapping).Height;
}

float Text::LayoutValue(LayoutProperty property) const {
  auto* self = const_cast<Text*>(this);
  switch (property) {
    case LayoutProperty::MinWidth:
    case LayoutProperty::MinHeight: return 0;
    case LayoutProperty::PreferredWidth: return self->PreferredWidth();
    case LayoutProperty::PreferredHeight: return self->PreferredHeight();
    default: return -1;
  }
}

// A setting that affects runs or layout must be in this key, or a change to it leaves the old
// layout in use. Colour and alignment are absent because Draw reads them each time. Without the
// size, the key's Size keeps its default and resizing makes no difference.
Text::Key Text::CurrentKey(bool withSize) {
  Key key;
  key.TextVersion = _textVersion;
  key.FontSize = FontSize;
  key.Min = FontSizeMin;
  key.Max = FontSizeMax;
  key.Spacing = LineSpacing;
  if (withSize) key.Size = GetRectTransform().Size();
  key.Bold = Bold;
  key.Wrap = WordWrapping;
  key.Rich = RichTextEnabled;
  key.Auto = AutoSize;
  key.Overflow = Overflow;
  key.Resolver = Resolver().Generation;
  return key;
}

void Text::Rebuild(const Key& key) {
  _key = key;
  _hasLayout = true;
  Vec2 size = key.Size;
  auto fits = [&](const TextLayoutResult& l) {
    // The small tolerance keeps rounding from rejecting an exact fit. Width matters only without
    // wrapping.
    return l.Height <= size.y + 1e-3f && (WordWrapping || l.Width <= size.x + 1e-3f);
  };
  float chosen = FontSize;
  if (AutoSize) {
    int lo = static_cast<int>(std::ceil(std::min(FontSizeMin, FontSizeMax)));
    int hi = static_cast<int>(std::floor(std::max(FontSizeMin, FontSizeMax)));
    chosen = static_cast<float>(lo);
    // Binary search for the largest whole size that fits, assuming a size above a failing one
    // fails too. From 10 to 20 it tries 15 (fits), 18 (does not), 16 (fits), 17 (does not) and
    // keeps 16. When none fits, the smallest stays chosen.
    while (lo <= hi) {
      int mid = lo + (hi - lo) / 2;
      auto runs = RunsAt(static_cast<float>(mid));
      if (fits(LayoutAt(runs, static_cast<float>(mid), size.x, WordWrapping))) {
        chosen = static_cast<float>(mid);
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
  }
  _usedSize = chosen;
  _runs = RunsAt(chosen);
  _layout = LayoutAt(_runs, chosen, size.x, WordWrapping);
  if (Overflow == TextOverflowMode::Overflow) return;

  size_t kept = 0;
  while (kept < _layout.Lines.size()) {
    const TextLine& l = _layout.Lines[kept];
    // Stops at the first line whose bottom passes the rectangle's height: lines of 20 in a height
    // of 50 end at 20, 40 and 60, so two are kept. If the first is already too tall, none is left
    // and nothing is drawn.
    if (l.Top + l.Height > size.y + 1e-3f) break;
    ++kept;
  }
  bool cut = kept < _layout.Lines.size();
  _layout.Lines.resize(kept);
  if (Overflow == TextOverflowMode::Ellipsis) {
    RenderBackend& measure = RenderBackend::Current();
    for (size_t i = 0; i < _layout.Lines.size(); ++i) {
      bool last = i + 1 == _layout.Lines.size();
      TextLine& l = _layout.Lines[i];
      // The last kept line gets the ellipsis when lines below it were dropped, even if it fits by
      // itself; other lines only when too wide.
      if ((last && cut) || l.Width > size.x + 1e-3f) TextLayout::Ellipsize(l, _runs, size.x, measure);
    }
  }
  // Dropped and shortened lines change the extents, and Draw aligns the block by its height.
  _layout.Width = 0;
  _layout.Height = 0;
  for (const TextLine& l : _layout.Lines) {
    _layout.Width = std::max(_layout.Width, l.Width);
    _layout.Height = l.Top + l.Height;
  }
}

// The reference shows the stored layout, which a later rebuild overwrites.
const TextLayoutResult& Text::CurrentLayout() {
  Key key = CurrentKey();
  if (!_hasLayout || !(key == _key)) Rebuild(key);
  return _layout;
}

const std::vector<TextRun>& Text::CurrentRuns() {
  CurrentLayout();
  return _runs;
}

float Text::CurrentFontSize() {
  CurrentLayout();
  return _usedSize;
}

void Text::Draw(UIDrawContext& context) {
  const TextLayoutResult& layout = CurrentLayout();
  if (layout.Lines.empty()) return;
  RectTransform& rect = GetRectTransform();
  Rect r = rect.GetRect();
  Affine2 m = rect.LocalToWorld();
  // Screen pixels per canvas unit, for the font size the backend rasterises at.
  float scale = (context.ToScreen(m.Apply({0, 1})) - context.ToScreen(m.Apply({0, 0}))).Length();
  float row = AlignmentOnAxis(Alignment, 1);
  float column = AlignmentOnAxis(Alignment, 0);
  // A factor of 0 puts the block at the top edge, 1 at the bottom. For height 100, a layout of 40
  // and 0.5, it starts 30 below the top; a layout taller than the rectangle gives a negative gap
  // and starts above it.
  float top = r.yMax() - (r.height - layout.Height) * row;
  Color base = DrawColor();
  for (const TextLine& line : layout.Lines) {
    // Line tops count downwards while local y goes up, hence the subtraction.
    float baseline = top - line.Top - line.Ascent;
    float left = r.xMin() + (r.width - line.Width) * column;
    for (const TextPiece& piece : line.Pieces) {
      const TextRun& run = _runs[piece.Run];
      if (piece.InlineSprite != nullptr) {
        float ascent = context.Backend->Ascent(TextStyle{run.Size, run.Bold, Color::White()});
        // The box hangs from the run's ascent: at size 20 with ascent 15 its bottom is 5 below the
        // baseline. It stays in local units, unlike the text style below, which is scaled to
        // screen pixels.
        Rect box{left + piece.X, baseline + ascent - run.Size, piece.Width, run.Size};
        DrawLocalRect(context, piece.InlineSprite, box, Rect{0, 0, 1, 1},
                      ui::WithAlphaScaled(ui::Multiply(Color::White(), TransitionTint()), base.a * context.Alpha));
        continue;
      }
      // Later pieces carry their own X, so skipping a space still leaves its gap.
      if (piece.IsSpace) continue;
      // A colour tag replaces the element's colour but still follows the transition tint and the
      // element's alpha, so a fading text fades its tagged parts too.
      Color tint = run.Tint ? ui::WithAlphaScaled(ui::Multiply(*run.Tint, TransitionTint()), GetColor().a) : base;
      TextStyle style{run.Size * scale, run.Bold, ui::WithAlphaScaled(tint, context.Alpha)};
      Vec2 origin = context.ToScreen(m.Apply({left + piece.X, baseline}));
      context.Backend->DrawText(piece.Text, origin, style);
    }
  }
}

void Text::CheckLayoutChanges() {
  // Size changes reach layouts through the rectangle itself.
  Key key = CurrentKey(false);
  // The first check has nothing to compare with and always requests a rebuild.
  if (_hasWatched && key == _watched) return;
  _hasWatched = true;
  _watched = key;
  LayoutRebuilder::MarkLayoutForRebuild(&GetRectTransform());
}

void Text::OnEnable() { LayoutRebuilder::RegisterWatcher(this); }
void Text::OnDisable() { LayoutRebuilder::UnregisterWatcher(this); }

}  // namespace platform
