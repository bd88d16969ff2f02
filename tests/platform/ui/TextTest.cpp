// Rich-text markup, line breaking on the headless backend's fixed advances (half the size per
// ASCII character, the full size per wide one, lines 1.2 x the size), alignment, overflow and
// auto-size of the text element.
#include "UITestSupport.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"
#include "platform/ui/UIRenderer.h"

namespace uitest {
namespace {

// The expected look of one text run, cut down to the fields the parser tests compare. The default
// size of 40 equals the base size passed to the parser below, so a table row names only what its
// markup changes. An empty Tint means the run carries no colour of its own.
struct Expect {
  Expect(std::string text, std::optional<Color> tint = {}, bool bold = false, float size = 40, bool sprite = false)
      : Text(std::move(text)), Tint(tint), Bold(bold), Size(size), IsSprite(sprite) {}
  // Not explicit on purpose: a bare string literal in a table row converts straight to an
  // untinted, regular run of size 40.
  Expect(const char* text) : Expect(std::string(text)) {}
  std::string Text;
  std::optional<Color> Tint;
  bool Bold;
  float Size;
  bool IsSprite;
};

// The sprite pointer is reduced to a flag, so these comparisons show that a run holds a sprite but
// not which one.
std::vector<Expect> Describe(const std::vector<TextRun>& runs) {
  std::vector<Expect> out;
  for (auto& r : runs) out.push_back({r.Text, r.Tint, r.Bold, r.Size, r.InlineSprite != nullptr});
  return out;
}

// Sizes and tints compare exactly, without a tolerance, so expected values must be exact floats.
// An empty tint never equals a set one, not even white.
bool operator==(const Expect& a, const Expect& b) {
  return a.Text == b.Text && a.Tint == b.Tint && a.Bold == b.Bold && a.Size == b.Size && a.IsSprite == b.IsSprite;
}
// GoogleTest finds this by argument-dependent lookup and uses it to print the runs of a failed
// comparison. It has to stay in the namespace of Expect.
void PrintTo(const Expect& e, std::ostream* os) {
  *os << "{\"" << e.Text << "\"" << (e.Bold ? " bold" : "") << " size " << e.Size << (e.IsSprite ? " sprite" : "");
  if (e.Tint) *os << " tint(" << e.Tint->r << "," << e.Tint->g << "," << e.Tint->b << "," << e.Tint->a << ")";
  *os << "}";
}

// The rows rest on these rules: a closing tag returns to the enclosing style (red, blue, red
// again), an unclosed tag lasts to the end, and a closing tag without an opener vanishes. Colour
// names and tag names ignore case. #00F reads like #0000FF, and the 80 in #FF000080 is an alpha of
// 128 / 255. A percentage scales the base size, so 50% of 40 is 20, while a plain number replaces
// it.
TEST(RichTextTest, TagsBecomeStyledRunsAndMalformedMarkupShowsLiterally) {
  const Color red{1, 0, 0, 1}, blue{0, 0, 1, 1};
  Sprite coin;
  // Returns null for names other than coin. The row with gem relies on this: the tag disappears
  // and leaves no run behind.
  auto resolver = [&](std::string_view name) -> const Sprite* { return name == "coin" ? &coin : nullptr; };
  struct Case {
    const char* Markup;
    std::vector<Expect> Runs;
  };
  const Case cases[] = {
      {"plain", {{"plain"}}},
      {"a<b>b</b>c", {{"a"}, {"b", {}, true}, {"c"}}},
      {"<color=#FF000080>x</color>y", {{"x", Color{1, 0, 0, 128 / 255.f}}, {"y"}}},
      {"<color=red>r<color=#00F>b</color>r</color>", {{"r", red}, {"b", blue}, {"r", red}}},
      {"<COLOR=\"Blue\">x", {{"x", blue}}},
      {"<size=50%>s</size><size=30>t", {{"s", {}, false, 20}, {"t", {}, false, 30}}},
      {"<sprite name=coin> 5", {{"", {}, false, 40, true}, {" 5"}}},
      {"<sprite=\"coin\">", {{"", {}, false, 40, true}}},
      {"<sprite name=gem>x", {{"x"}}},
      {"line<br>two", {{"line\ntwo"}}},
      {"</b>x</color>", {{"x"}}},
      {"<<b>x</b>", {{"<"}, {"x", {}, true}}},
      {"<color=#12345>x", {{"<color=#12345>x"}}},
      {"<color=#GG0000>x", {{"<color=#GG0000>x"}}},
      {"<size=abc>x", {{"<size=abc>x"}}},
      {"<size=-4>x", {{"<size=-4>x"}}},
      {"<unknown>t", {{"<unknown>t"}}},
      {"a < b and <b", {{"a < b and <b"}}},
      {"< b>x", {{"< b>x"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Markup);
    EXPECT_EQ(Describe(RichText::Parse(c.Markup, 40, false, resolver)), c.Runs);
  }
  // Without a resolver every sprite tag shows nothing; plain texts keep their markup.
  EXPECT_EQ(Describe(RichText::Parse("<sprite name=coin>x", 40, false, nullptr)), (std::vector<Expect>{{"x"}}));
  EXPECT_EQ(Describe(RichText::Plain("<b>x</b>", 40, false)), (std::vector<Expect>{{"<b>x</b>"}}));
}

// Joins the runs of each line into one string, so a line with mixed styles, such as a bold "ab"
// followed by "cd", compares as "abcd".
std::vector<std::string> Lines(const TextLayoutResult& layout) {
  std::vector<std::string> out;
  for (auto& l : layout.Lines) out.push_back(l.PlainText());
  return out;
}

// A line breaks only when it is wider than the limit: "hello world" is 11 x 10 = 110 pixels, so it
// stays whole at 110 and splits at 109. The space at a break counts for neither line, which leaves
// 50 rather than 60. "there" needs 50 of 40 pixels, so it first moves to a line of its own and is
// then cut by characters.
TEST(TextLayoutTest, WrapsAtWordsAndBreaksWordsWiderThanTheLine) {
  HeadlessBackend measure;
  struct Case {
    const char* Markup;
    // A width of 0 sets no limit: "one" is 30 pixels wide and still stays on one line.
    float Width;
    std::vector<std::string> Lines;
    float WidestLine;
  };
  // Size 20: 10 px per ASCII character, 20 px per wide character.
  const Case cases[] = {
      {"hello world", 200, {"hello world"}, 110},
      {"hello world", 110, {"hello world"}, 110},
      {"hello world", 109, {"hello", "world"}, 50},
      {"hello world", 55, {"hello", "world"}, 50},
      {"a b c", 30, {"a b", "c"}, 30},
      {"aaaaaaaaaaaa", 50, {"aaaaa", "aaaaa", "aa"}, 50},
      {"hi  there", 40, {"hi", "ther", "e"}, 40},
      {"one\n\ntwo", 0, {"one", "", "two"}, 30},
      {"\xEA\xB0\x80\xEB\x82\x98 \xEB\x8B\xA4\xEB\x9D\xBC", 50, {"\xEA\xB0\x80\xEB\x82\x98", "\xEB\x8B\xA4\xEB\x9D\xBC"}, 40},
      {"<b>ab</b>cd ef", 40, {"abcd", "ef"}, 40},
      {"<size=40>ab</size> cd", 60, {"ab", "cd"}, 40},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Markup << " in " << c.Width);
    TextLayoutSettings settings;
    settings.Width = c.Width;
    // Must match the size given to the parser in the next statement, since the expected widths
    // assume 20 for both.
    settings.BaseSize = 20;
    auto runs = RichText::Parse(c.Markup, 20, false, nullptr);
    TextLayoutResult layout = TextLayout::Build(runs, settings, measure);
    EXPECT_EQ(Lines(layout), c.Lines);
    EXPECT_FLOAT_EQ(layout.Width, c.WidestLine);
  }
  // Line tops step by the tallest run of each line.
  TextLayoutSettings settings;
  settings.BaseSize = 20;
  // Line heights are 24, 48 and 24 (1.2 x 20, 40 and 20), so the tops fall at 0, 24 and 72 and the
  // total is 96.
  auto layout = TextLayout::Build(RichText::Parse("a\n<size=40>b</size>\nc", 20, false, nullptr), settings, measure);
  ASSERT_EQ(layout.Lines.size(), 3u);
  EXPECT_FLOAT_EQ(layout.Lines[1].Top, 24);
  EXPECT_FLOAT_EQ(layout.Lines[2].Top, 72);
  EXPECT_FLOAT_EQ(layout.Height, 96);
}

class TextElementTest : public UITest {
 protected:
  // Both anchors sit at the parent's centre, so size is the full size of the rectangle, centred on
  // (540, 960). At the default font size an ASCII character advances 10 pixels and a line is 24
  // high.
  Text& Label(const std::string& text, Vec2 size, float fontSize = 20) {
    RectTransform& r = Place(canvas->CreateChild("label"), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, size);
    auto& label = r.GetNode().AddComponent<Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    return label;
  }
  // Renders one frame and returns copies of its text draws, so a result stays usable after the
  // next frame clears the recorder. Sprite draws are left out.
  std::vector<RecordingBackend::Call> Texts() {
    backend.Calls.clear();
    UIRenderer::RenderFrame(backend);
    std::vector<RecordingBackend::Call> out;
    for (auto& c : backend.Calls)
      if (c.IsText) out.push_back(c);
    return out;
  }
  // This initializer runs after the UITest base is built, so the backend is already current when
  // the canvas is made.
  Node* canvas = MakeCanvas();
};

TEST_F(TextElementTest, AlignmentPlacesEachLineInsideTheRectangle) {
  // A 200 x 100 rectangle centred on the 1080 x 1920 screen spans (440..640, 910..1010).
  struct Case {
    TextAnchor Alignment;
    Vec2 FirstBaseline;
  };
  // The y axis points up and the baseline lies 16 pixels below the top of its line. "hi" is 20
  // wide and 24 high. Centred, it starts at 540 - 10 = 530 with its top at 960 + 12. At the lower
  // right it starts at 640 - 20 = 620 with its top at 910 + 24.
  const Case cases[] = {
      {TextAnchor::UpperLeft, {440, 1010 - 16}},
      {TextAnchor::MiddleCenter, {530, 960 + 12 - 16}},
      {TextAnchor::LowerRight, {620, 910 + 24 - 16}},
  };
  Text& label = Label("hi", {200, 100});
  for (const auto& c : cases) {
    label.Alignment = c.Alignment;
    auto texts = Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_THAT(texts[0].Origin, NearVec(c.FirstBaseline, 1e-3f));
    EXPECT_FLOAT_EQ(texts[0].Style.Size, 20);
  }
  // Two lines of different widths are aligned one by one.
  label.SetText("abcd\nab");
  label.Alignment = TextAnchor::UpperRight;
  auto texts = Texts();
  ASSERT_EQ(texts.size(), 2u);
  // "abcd" is 40 wide and starts at 640 - 40 = 600, "ab" at 620. The second baseline is one line
  // height lower, 994 - 24 = 970.
  EXPECT_THAT(texts[0].Origin, NearVec(Vec2(600, 994), 1e-3f));
  EXPECT_THAT(texts[1].Origin, NearVec(Vec2(620, 970), 1e-3f));
}

// Truncate drops whole lines by height and leaves a line that is too wide alone. Ellipsis also
// shortens by width, and only when something is cut. The ellipsis character counts as wide, 20
// pixels, so three letters and the mark fill 30 + 20 = 50, while four would need 60.
TEST_F(TextElementTest, OverflowModesDecideWhatBecomesOfLinesThatDoNotFit) {
  struct Case {
    TextOverflowMode Mode;
    bool Wrap;
    const char* Content;
    std::vector<std::string> Shown;
  };
  // 50 wide, 30 high: one 24-pixel line fits.
  const Case cases[] = {
      {TextOverflowMode::Overflow, true, "aaaa bbbb cccc", {"aaaa", "bbbb", "cccc"}},
      {TextOverflowMode::Truncate, true, "aaaa bbbb cccc", {"aaaa"}},
      {TextOverflowMode::Ellipsis, true, "aaaa bbbb cccc", {"aaa\xE2\x80\xA6"}},
      {TextOverflowMode::Ellipsis, true, "aaaa", {"aaaa"}},
      {TextOverflowMode::Ellipsis, false, "abcdefghij", {"abc\xE2\x80\xA6"}},
      {TextOverflowMode::Truncate, false, "abcdefghij", {"abcdefghij"}},
  };
  Text& label = Label("", {50, 30});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Content);
    // One label serves all the rows, so each row has to set mode, wrapping and text again.
    label.Overflow = c.Mode;
    label.WordWrapping = c.Wrap;
    label.SetText(c.Content);
    EXPECT_EQ(Lines(label.CurrentLayout()), c.Shown);
  }
  // Nothing fits a rectangle lower than one line.
  label.Overflow = TextOverflowMode::Truncate;
  RectTransform::Of(label.GetNode()).SetSizeDelta({50, 10});
  EXPECT_TRUE(label.CurrentLayout().Lines.empty());
  EXPECT_TRUE(Texts().empty());
}

TEST_F(TextElementTest, AutoSizePicksTheLargestFittingSizeAndPreferredSizesFollowTheText) {
  Text& label = Label("abcd", {100, 100});
  label.AutoSize = true;
  label.FontSizeMin = 10;
  label.FontSizeMax = 72;
  // Without wrapping, the width alone decides here: at size 50 the single line is only 60 high in
  // a rectangle of 100.
  label.WordWrapping = false;
  EXPECT_FLOAT_EQ(label.CurrentFontSize(), 50);  // 4 x 0.5 x 50 = 100 wide
  label.SetText("abcdefghijklmnopqrstuvwxyz");
  // 26 letters x 5 pixels make 130, more than the 100 available, yet the size stops at
  // FontSizeMin.
  EXPECT_FLOAT_EQ(label.CurrentFontSize(), 10);  // even the minimum is too wide

  Text& para = Label("hello world", {60, 10});
  // The preferred width is that of the unwrapped text, 11 x 10, whatever the rectangle's own
  // width. The preferred height does use that width, but not the rectangle's height of 10.
  EXPECT_FLOAT_EQ(para.PreferredWidth(), 110);
  EXPECT_FLOAT_EQ(para.PreferredHeight(), 48);  // wrapped at 60: two lines
}

TEST_F(TextElementTest, MarkupColoursAndSpritesDrawUnderGroupOpacity) {
  Sprite coin;
  coin.PixelSize = {64, 32};
  // The resolver belongs to the class, not to one label, and the lambda refers to the local coin.
  // It is therefore taken out again at the end of the test.
  Text::SetSpriteResolver([&](std::string_view name) -> const Sprite* { return name == "coin" ? &coin : nullptr; });
  Text& label = Label("<color=red>5</color> <sprite name=coin>", {300, 100});
  label.SetColor({0, 1, 0, 0.5f});
  canvas->AddComponent<CanvasGroup>().Alpha = 0.5f;
  backend.Calls.clear();
  UIRenderer::RenderFrame(backend);
  ASSERT_EQ(backend.Calls.size(), 2u);
  EXPECT_EQ(backend.Calls[0].Text, "5");
  // The tag replaces the label's green but not its opacity: tag 1 x label 0.5 x group 0.5 = 0.25.
  EXPECT_EQ(backend.Calls[0].Tint, (Color{1, 0, 0, 0.25f}));
  EXPECT_EQ(backend.Calls[1].SpriteUsed, &coin);
  // The sprite is twice as wide as high, as tall as the font, and follows "5 " (20 px).
  Rect box = Rect::MinMax(backend.Calls[1].Corners[0].x, backend.Calls[1].Corners[0].y, backend.Calls[1].Corners[2].x,
                          backend.Calls[1].Corners[2].y);
  EXPECT_FLOAT_EQ(box.width, 40);
  EXPECT_FLOAT_EQ(box.height, 20);
  // The label is 300 wide, so its left edge is 540 - 150 = 390.
  EXPECT_FLOAT_EQ(box.x, 390 + 20);
  Text::SetSpriteResolver(nullptr);
}

}  // namespace
}  // namespace uitest
