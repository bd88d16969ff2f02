// The battle countdown: what the display reads for a time left, and the refresh loop stepped on
// the real frame loop at a fixed delta (start, run-out, stop, pause, disable, restarts).
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "Core/Battle/BattleTimer.h"
#include "Global/Vorlen.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/ui/Text.h"

using namespace platform;
using Vorlen::Core::BattleTimer;

namespace {

struct DisplayCase {
  float RemainTime;
  const char* Expected;
};

// "44.9996" and "00:29" as test-name words: "44_9996", "00_29"; a minus sign as "minus".
std::string NameWords(const std::string& text) {
  // GoogleTest accepts only ASCII letters, digits and underscores in a parameter's name, so a
  // point or colon turns into '_' and -2 gives "minus2". The cast to unsigned char is needed
  // because std::isalnum is undefined for negative char values.
  std::string words;
  for (char c : text) {
    if (c == '-')
      words += "minus";
    else
      words += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  }
  return words;
}

// A stream prints six significant digits by default, which keeps 44.9996 and 44.9994 apart. Their
// test names must differ, since a suite refuses duplicates.
std::string SecondsText(float seconds) {
  std::ostringstream text;
  text << seconds;
  return text.str();
}

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// DisplayCase; without it a failing case would be printed as raw bytes.
void PrintTo(const DisplayCase& c, std::ostream* os) { *os << c.RemainTime << " s left reads " << c.Expected; }

class BattleTimerDisplay : public ::testing::TestWithParam<DisplayCase> {};

TEST_P(BattleTimerDisplay, ReadsMinutesAndWholeSecondsOfThePhase) {
  const DisplayCase& c = GetParam();
  EXPECT_EQ(BattleTimer::DisplayText(c.RemainTime), c.Expected) << "with " << c.RemainTime << " s left";
}

// The phase is picked from the unrounded time and the rounding comes after. 44.9996 less 15 is
// 29.9996, which rounds to 30.000 and reads 00:30, while 15.0004 still belongs to the first phase
// and leaves 0.0004, read as 00:00 and not as 00:15.
INSTANTIATE_TEST_SUITE_P(
    TimeLeft, BattleTimerDisplay,
    ::testing::Values(
        // The first phase: the seconds above the emergency phase.
        DisplayCase{45.f, "00:30"}, DisplayCase{44.9996f, "00:30"}, DisplayCase{44.9994f, "00:29"},
        DisplayCase{30.f, "00:15"}, DisplayCase{16.f, "00:01"}, DisplayCase{15.5f, "00:00"},
        DisplayCase{15.0004f, "00:00"},
        // The emergency phase counts its own 15 seconds, from exactly 15 s left.
        DisplayCase{15.f, "00:15"}, DisplayCase{14.2f, "00:14"}, DisplayCase{0.9f, "00:00"},
        DisplayCase{0.0004f, "00:00"}),
    [](const ::testing::TestParamInfo<DisplayCase>& info) {
      return NameWords(SecondsText(info.param.RemainTime)) + "_left_reads_" + NameWords(info.param.Expected);
    });

struct FormatCase {
  float Seconds;
  const char* Expected;
};

void PrintTo(const FormatCase& c, std::ostream* os) { *os << c.Seconds << " s as " << c.Expected; }

class BattleTimerFormat : public ::testing::TestWithParam<FormatCase> {};

TEST_P(BattleTimerFormat, RoundsToTheMillisecondThenDropsTheFraction) {
  const FormatCase& c = GetParam();
  EXPECT_EQ(BattleTimer::FormatTime(c.Seconds), c.Expected) << c.Seconds << " s";
}

// Rounding comes before the split into minutes and seconds, so 59.9996 carries over to 01:00
// instead of reading 00:60. Half a second is dropped, not rounded up (61.5 reads 01:01), and a
// negative time reads as zero.
INSTANTIATE_TEST_SUITE_P(Seconds, BattleTimerFormat,
                         ::testing::Values(FormatCase{29.9996f, "00:30"}, FormatCase{29.9994f, "00:29"},
                                           FormatCase{0.f, "00:00"}, FormatCase{59.9996f, "01:00"},
                                           FormatCase{61.5f, "01:01"}, FormatCase{-2.f, "00:00"}),
                         [](const ::testing::TestParamInfo<FormatCase>& info) {
                           return NameWords(SecondsText(info.param.Seconds)) + "_s_as_" + NameWords(info.param.Expected);
                         });

class BattleTimerTest : public ::testing::Test {
 protected:
  // The runtime is built in the initialiser list because the nodes created in the body need it.
  // The delta is a parameter so that derived fixtures can choose another frame length.
  explicit BattleTimerTest(float delta = 1.f / 60.f) : runtime(RuntimeOptions{delta, 12345}) {
    node = Node::Create("Timer");
    text = &node->CreateChild("Text")->AddComponent<Text>();
    timer = &node->AddComponent<BattleTimer>();
    timer->_isTimerEnd = &isTimerEnd;
    timer->_timerText = text;
    timer->_defaultTextColor = Color{0.9f, 0.9f, 0.8f, 1};
    // The flag starts out true so that a reset which fails to clear it is noticed.
    isTimerEnd.SetValue(true);
  }

  float Delta() const { return runtime.Options().FixedDelta; }

  // Steps until the end flag turns true, collecting each different text shown on the way.
  std::vector<std::string> RunToEnd() {
    std::vector<std::string> shown;
    runtime.StepUntil([&] {
      // Compares with the last text only, so a reading that returns later, such as 00:15 in the
      // second phase, is collected again. The text is noted before the flag is returned, which
      // keeps the reading of the final frame.
      if (shown.empty() || shown.back() != text->GetText()) shown.push_back(text->GetText());
      return isTimerEnd.Value();
    });
    return shown;
  }

  // Declared before the runtime and therefore destroyed after it: the timer holds a pointer to
  // this flag and sets it when it is disabled or destroyed.
  Tesk::Tools::RuntimeVariableBool isTimerEnd;
  Runtime runtime;
  Node* node = nullptr;
  Text* text = nullptr;
  BattleTimer* timer = nullptr;
};

TEST_F(BattleTimerTest, ResetShowsThirtySecondsInTheDefaultColourAndClearsTheEndFlag) {
  // Colour, text and active state are all spoiled first, so that each expectation below depends on
  // the reset having done its work.
  text->SetColor(Color{1, 0, 0, 1});
  text->SetText("00:03");
  node->SetActive(false);

  timer->ResetTimer();

  EXPECT_EQ(text->GetText(), "00:30");
  EXPECT_EQ(text->GetColor(), timer->_defaultTextColor);
  EXPECT_TRUE(node->ActiveSelf());
  EXPECT_FALSE(isTimerEnd.Value());
  EXPECT_FALSE(timer->IsTimerEnd());
}

TEST_F(BattleTimerTest, ResetKeepsTheRemainingTimeOfTheLastBattleUntilTheNextStart) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(120);
  timer->StopTimer();
  float left = timer->RemainTime();

  // No frame runs between the stop and this reset, so the old loop has not yet had a turn to see
  // the flag at true. The two frames that follow show that it does not carry on once the flag is
  // false again.
  timer->ResetTimer();
  runtime.Step(2);
  EXPECT_EQ(timer->RemainTime(), left);

  timer->StartTimer();
  EXPECT_EQ(timer->RemainTime(), static_cast<float>(Vorlen::MainBattleTime));
}

TEST_F(BattleTimerTest, TheFirstFrameStillReadsThirtyAndEachFrameTakesItsTimeOff) {
  std::vector<float> heard;
  // Subscribed before the reset and the start, so the count below covers both: one value for the
  // start and 60 for the frames, none for the reset.
  auto subscription = timer->RemainTimeObservable().SubscribeWithoutCurrent([&](const float& v) { heard.push_back(v); });
  timer->ResetTimer();
  timer->StartTimer();
  EXPECT_EQ(timer->RemainTime(), 45.f);

  runtime.Step();
  // The text is written before the frame's time is taken off. After this frame about 44.983 s are
  // left, which would already read 00:29.
  EXPECT_EQ(text->GetText(), "00:30");
  EXPECT_FLOAT_EQ(timer->RemainTime(), 45.f - Delta());

  runtime.Step(59);
  EXPECT_NEAR(timer->RemainTime(), 44.f, 1e-4);
  EXPECT_EQ(text->GetText(), "00:29");
  // Observers hear the start and then every frame's value.
  ASSERT_EQ(heard.size(), 61u);
  EXPECT_EQ(heard.front(), 45.f);
  EXPECT_EQ(heard.back(), timer->RemainTime());
}

TEST_F(BattleTimerTest, RunsOutAfterFortyFiveSecondsOfGameTime) {
  timer->ResetTimer();
  timer->StartTimer();
  std::vector<std::string> shown = RunToEnd();
  EXPECT_EQ(shown.front(), "00:30");
  EXPECT_EQ(shown.back(), "00:00");
  EXPECT_TRUE(isTimerEnd.Value());
  EXPECT_LE(timer->RemainTime(), 0.f);
  // The loop ends on the first value at or below zero, so it can overshoot by less than one frame.
  EXPECT_GT(timer->RemainTime(), -Delta());
  EXPECT_NEAR(Time::TimeSinceStart(), 45.0, 2 * Delta());
}

// Frames of 1/64 s add up without rounding, so the time left passes exactly through 15 s.
class BattleTimerExactFrames : public BattleTimerTest {
 protected:
  BattleTimerExactFrames() : BattleTimerTest(1.f / 64.f) {}
};

TEST_F(BattleTimerExactFrames, CountsThirtySecondsDownThenTheEmergencyFifteen) {
  timer->ResetTimer();
  timer->StartTimer();
  std::vector<std::string> shown = RunToEnd();

  std::vector<std::string> expected;
  // Both runs include zero: the last second above 15 s reads 00:00, then exactly 15 s reads 00:15
  // for a single frame, as 14.984 already reads 00:14. That makes 31 + 16 = 47 readings.
  for (int s = 30; s >= 0; --s) expected.push_back(BattleTimer::FormatTime(static_cast<float>(s)));
  for (int s = 15; s >= 0; --s) expected.push_back(BattleTimer::FormatTime(static_cast<float>(s)));
  EXPECT_EQ(shown, expected);
  EXPECT_EQ(timer->RemainTime(), 0.f);
  EXPECT_TRUE(isTimerEnd.Value());
  // 45 s of frames, the last one showing the final 1/64 s.
  EXPECT_EQ(Time::FrameCount(), 45 * 64);
}

TEST_F(BattleTimerTest, StopEndsTheLoopAtTheNextFrameAndKeepsTheRemainingTime) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(600);
  std::string shownAtStop = text->GetText();
  timer->StopTimer();
  // The flag is true at once, before another frame has run; the frames below check that the loop
  // takes nothing more off.
  EXPECT_TRUE(isTimerEnd.Value());
  float left = timer->RemainTime();

  runtime.Step(5);
  EXPECT_EQ(timer->RemainTime(), left);
  EXPECT_EQ(text->GetText(), shownAtStop);
  EXPECT_TRUE(isTimerEnd.Value());
}

TEST_F(BattleTimerTest, GameTimeStandingStillHoldsTheClock) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(30);
  float left = timer->RemainTime();
  {
    // The hold lasts until the closing brace. The 300 frames inside it would otherwise take 5 s
    // off, and the single frame after it must take off one delta, with no catching up.
    PauseHold pause;
    runtime.Step(300);
    EXPECT_EQ(timer->RemainTime(), left);
    EXPECT_FALSE(isTimerEnd.Value());
  }
  runtime.Step();
  EXPECT_FLOAT_EQ(timer->RemainTime(), left - Delta());
}

TEST_F(BattleTimerTest, DisablingSetsTheEndFlagAndEndsTheLoop) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(10);
  node->SetActive(false);
  EXPECT_TRUE(isTimerEnd.Value());
  float left = timer->RemainTime();

  // Activating the node again does not resume the countdown; that takes another StartTimer.
  node->SetActive(true);
  runtime.Step(10);
  EXPECT_EQ(timer->RemainTime(), left);
}

TEST_F(BattleTimerTest, DestroyedWhileCountingEndsQuietly) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(10);
  Destroy(node);
  runtime.Step(10);
  // Only the flag is checked, because it belongs to the fixture; the node and its components are
  // gone by now and their pointers must not be used.
  EXPECT_TRUE(isTimerEnd.Value());
}

TEST_F(BattleTimerTest, StartOnADisabledTimerDoesNotCount) {
  timer->SetEnabled(false);
  timer->StartTimer();
  runtime.Step(10);
  // Ten counted frames would have left about 44.83 s.
  EXPECT_EQ(timer->RemainTime(), 45.f);
}

// The battle stops and resets the timer in one frame, then starts it: one loop must count. An
// older loop that saw the flag back at false would take every frame's time off a second time.
TEST_F(BattleTimerTest, AStartAfterStopAndResetInOneFrameLeavesOneLoopCounting) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(60);

  timer->StopTimer();
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(60);
  // One loop takes 1 s off in 60 frames. Two loops would take off 2 s and leave 43.
  EXPECT_NEAR(timer->RemainTime(), 44.f, 1e-4);
  EXPECT_FALSE(isTimerEnd.Value());
}

TEST_F(BattleTimerTest, ASecondStartRestartsTheCountdownInsteadOfDoublingIt) {
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(60);
  // Nothing stops the timer here, so the flag stays false throughout and cannot be what ends the
  // first loop; the new start has to replace it.
  timer->StartTimer();
  runtime.Step(60);
  EXPECT_NEAR(timer->RemainTime(), 44.f, 1e-4);
  std::vector<std::string> shown = RunToEnd();
  EXPECT_EQ(shown.back(), "00:00");
  // One second before the restart plus the full 45 after it.
  EXPECT_NEAR(Time::TimeSinceStart(), 46.0, 2 * Delta());
}

// A frame of 10 s: 45, 35, 25, 15, 5 are shown in turn, then the last frame takes the time below
// zero and the loop ends there.
class BattleTimerLongFrames : public BattleTimerTest {
 protected:
  BattleTimerLongFrames() : BattleTimerTest(10.f) {}
};

TEST_F(BattleTimerLongFrames, AFrameLongerThanTheTimeLeftEndsWithANegativeRemainder) {
  timer->ResetTimer();
  timer->StartTimer();
  std::vector<std::string> shown = RunToEnd();
  // 45, 35 and 25 s read 15 less, while 15 and 5 s belong to the emergency phase and read as they
  // are, so the text goes up from 00:10 to 00:15. The -5 s left at the end is not shown.
  EXPECT_EQ(shown, (std::vector<std::string>{"00:30", "00:20", "00:10", "00:15", "00:05"}));
  EXPECT_FLOAT_EQ(timer->RemainTime(), -5.f);
  EXPECT_TRUE(isTimerEnd.Value());
}

}  // namespace
