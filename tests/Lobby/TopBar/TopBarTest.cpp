// The top bar over the display values: grouped gold, plain soul, level and the experience share,
// redrawn on every write while enabled and never after.
#include <climits>
#include <cstdlib>
#include <string>

#include "Lobby/TopBar/TopBarFixture.h"
#include "platform/sdl/OffscreenCapture.h"
#include "platform/ui/UIRenderer.h"
#include "Support/OffscreenWindow.h"
#include "Support/TestOutput.h"

namespace topbartest {
namespace {

TEST(TopBarFormat, GroupsThousandsWithCommas) {
  struct Case {
    int Value;
    const char* Text;
  };
  for (const Case& c : {Case{0, "0"}, Case{999, "999"}, Case{1000, "1,000"}, Case{100000, "100,000"},
                        Case{1234567, "1,234,567"}, Case{-1234567, "-1,234,567"}, Case{-999, "-999"},
                        Case{INT_MAX, "2,147,483,647"}, Case{INT_MIN, "-2,147,483,648"}})
    EXPECT_EQ(LobbyTopUI::FormatGrouped(c.Value), c.Text) << c.Value;
}

class TopBar : public TopBarScene {
 protected:
  TopBar() : TopBarScene({}) {}
  void Show(int exp, int gold, int soul) {
    displays[0]->SetValue(exp);
    displays[1]->SetValue(gold);
    displays[2]->SetValue(soul);
  }
  std::string Shown(const platform::Handle<platform::Text>& text) const { return text->GetText(); }
};

// The experience table of the fixture: level 2 at 100, level 3 at 300, level 4 (the top) at 600.
struct ExpCase {
  const char* Name;
  int Exp;
  const char* Level;
  const char* ExpText;
  float Bar;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const ExpCase& c, std::ostream* os) { *os << c.Name; }

class TopBarExperience : public TopBar, public ::testing::WithParamInterface<ExpCase> {};

TEST_P(TopBarExperience, ShowsTheLevelAndTheShareGainedInsideIt) {
  const ExpCase& c = GetParam();
  displays[0]->SetValue(c.Exp);
  EXPECT_EQ(Shown(top->_levelText), c.Level);
  EXPECT_EQ(Shown(top->_expText), c.ExpText);
  EXPECT_FLOAT_EQ(expBar->Size(), c.Bar);
}

INSTANTIATE_TEST_SUITE_P(Levels, TopBarExperience,
                         ::testing::Values(ExpCase{"Start", 0, "1", "0/100", 0}, ExpCase{"HalfOfTheFirst", 50, "1", "50/100", 0.5f},
                                           ExpCase{"OneShortOfTheNext", 99, "1", "99/100", 0.99f},
                                           ExpCase{"ExactlyAtAThreshold", 100, "2", "0/200", 0},
                                           ExpCase{"InsideALaterLevel", 450, "3", "150/300", 0.5f},
                                           ExpCase{"TopLevelReached", 600, "4", "MAX", 1},
                                           ExpCase{"FarAboveTheTop", 100000, "4", "MAX", 1}),
                         [](const ::testing::TestParamInfo<ExpCase>& info) { return std::string(info.param.Name); });

TEST_F(TopBar, GoldIsGroupedAndSoulIsPlainDigits) {
  Show(0, 1234567, 1234567);
  EXPECT_EQ(Shown(top->_goldText), "1,234,567");
  EXPECT_EQ(Shown(top->_soulText), "1234567");
}

TEST_F(TopBar, DrawsTheStoredValuesWhenEnabledAndFollowsEachWrite) {
  top->SetEnabled(false);
  Show(450, 2500, 7);
  EXPECT_EQ(Shown(top->_goldText), "0") << "a disabled bar does not follow the values";
  top->SetEnabled(true);
  EXPECT_EQ(Shown(top->_goldText), "2,500");
  EXPECT_EQ(Shown(top->_soulText), "7");
  EXPECT_EQ(Shown(top->_levelText), "3");

  // Each display value alone redraws the bar, as the collect flights write them one by one.
  displays[2]->SetValue(8);
  EXPECT_EQ(Shown(top->_soulText), "8");
  displays[1]->SetValue(2600);
  EXPECT_EQ(Shown(top->_goldText), "2,600");
  displays[0]->SetValue(600);
  EXPECT_EQ(Shown(top->_expText), "MAX");
}

TEST_F(TopBar, ShowsTheDisplayValuesNotTheRealBalances) {
  platform::KeyValueStore::Current().SetInt("Gold", 9000);
  platform::KeyValueStore::Current().SetInt("Exp", 600);
  Show(100, 10, 0);
  EXPECT_EQ(Shown(top->_goldText), "10");
  EXPECT_EQ(Shown(top->_levelText), "2");
}

TEST_F(TopBar, ADestroyedBarLeavesNoListenerOnTheKeptDisplayValues) {
  platform::Destroy(&top->GetNode());
  runtime.Step();
  // Under ASan a listener left behind would be called on freed memory here.
  Show(300, 5, 5);
  EXPECT_EQ(displays[1]->Value(), 5);
}

TEST_F(TopBar, AValueSwappedWhileEnabledLeavesNoListenerOnTheOldOne) {
  auto* other = Add<Tesk::Tools::StoredVariableInt>("Channels/OtherGold", R"({"type": "StoredVariableInt", "key": "OtherGold", "value": 0})");
  Tesk::Tools::StoredVariableInt* first = top->_displayGold;
  top->_displayGold = other;
  platform::Destroy(&top->GetNode());
  runtime.Step();
  // Under ASan a listener left on the first variable would be called on freed memory here.
  first->SetValue(77);
  other->SetValue(78);
  EXPECT_EQ(first->Value(), 77);
}

// The bar and the level-up popup as a player sees them, saved for a look.
using testsupport::OffscreenWindow;

class TopBarOnScreen : public OffscreenWindow, public TopBar {};

TEST_F(TopBarOnScreen, TheBarAndTheLevelUpPopupAreDrawn) {
  ASSERT_TRUE(capture.IsOpen());
  platform::KeyValueStore::Current().SetInt("Exp", 300);
  Show(450, 1234567, 42);
  Open(PopupType::LevelUp);
  runtime.Step(2);
  ASSERT_TRUE(levelUp->IsActivated());
  platform::PixelImage frame = capture.Render([](platform::RenderBackend& b) { platform::UIRenderer::RenderFrame(b); },
                                              platform::Color::FromRgba8(120, 160, 200));
  ASSERT_FALSE(frame.Empty());
  const char* path = std::getenv("VORLEN_TOPBAR_PNG");
  frame.SavePng(path != nullptr ? std::string(path) : testsupport::TestOutputPath("topbar.png").string());

  auto count = [&](int x, int y, int w, int h, auto test) {
    int n = 0;
    for (int j = y; j < y + h; ++j)
      for (int i = x; i < x + w; ++i)
        if (test(frame.AtYUp(i, j))) ++n;
    return n;
  };
  auto green = [](platform::Rgba8 c) { return c.g > 170 && c.r < 130 && c.b < 140; };
  auto light = [](platform::Rgba8 c) { return c.r > 220 && c.g > 220 && c.b > 200; };
  // Half size, rows counted from the bottom: the bar's track spans x 30..510 and rows 828..863
  // (97..132 from the top), half full; the gold digits sit above its left end.
  EXPECT_GT(count(40, 835, 180, 20, green), 180 * 20 * 3 / 4) << "the filled half of the bar";
  EXPECT_LT(count(300, 835, 190, 20, green), 190 * 20 / 20) << "the empty half of the bar";
  EXPECT_GT(count(30, 880, 160, 35, light), 200) << "the gold counter's digits";
  EXPECT_GT(count(420, 880, 70, 40, light), 50) << "the level";
  // The popup's card in the middle of the screen.
  EXPECT_GT(count(100, 380, 340, 200, light), 340 * 200 / 2);
}

}  // namespace
}  // namespace topbartest
