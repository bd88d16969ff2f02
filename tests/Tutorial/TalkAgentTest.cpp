// The talk box on the real frame loop: the typewriter (tags whole, characters whole), taps that
// skip and close, callbacks after the conversation, the speaker feedbacks and the backdrop, the
// awaitable lines, and destruction while a line shows or is awaited.
#include <gtest/gtest.h>

#include <ostream>

#include <string>
#include <vector>

#include "Tutorial/TalkBoxFixture.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Task.h"

using namespace platform;
using talktest::Shown;
using talktest::SkipFrames;
using talktest::StartFrames;
using talktest::TalkBoxTest;
using talktest::TypingFrames;

namespace {

// Frames between two typed characters.
constexpr int T = TypingFrames;

// Expected lists the changes of the text only, each with its frame, and is compared as a whole. A
// missing, extra or late change fails the case, and a wait that changes nothing has no entry.
struct TypingCase {
  const char* Name;
  std::string Content;
  std::vector<Shown> Expected;  // frames counted from the empty box
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const TypingCase& c, std::ostream* os) { *os << c.Name; }

class TalkTyping : public TalkBoxTest, public ::testing::WithParamInterface<TypingCase> {};

TEST_P(TalkTyping, TypesOneCharacterPerWaitWithTagsWhole) {
  const TypingCase& c = GetParam();
  box->AddOtherTalk(c.Content);
  // The longest case is complete at S + 4 * T, so the remaining waits also show that nothing
  // changes once the line is whole.
  runtime.Step(StartFrames + 20 * T);
  EXPECT_EQ(ShownSinceStart(), c.Expected);
  EXPECT_TRUE(box->IsTalking()) << "the line waits for a tap";
}

// Frames from the emptied box to the first character.
const int S = StartFrames;

// A tag costs no wait of its own when a character follows: in the colour case "b" arrives at S + T
// together with its opening tag, and "d" at S + 3 * T with the closing one. A closing tag at the
// end has no character to come with, so it takes one more wait. In "1<2" the wait ending at S + T
// goes to the bracket and changes nothing, "2" comes at S + 2 * T, and the whole line at S + 3 *
// T.
INSTANTIATE_TEST_SUITE_P(
    Lines, TalkTyping,
    ::testing::Values(
        TypingCase{"FivePlainCharacters",
                   "Hello",
                   {{0, ""}, {S, "H"}, {S + T, "He"}, {S + 2 * T, "Hel"}, {S + 3 * T, "Hell"}, {S + 4 * T, "Hello"}}},
        TypingCase{"AColourTagComesWithTheCharacterAfterIt",
                   "a<color=red>bc</color>d",
                   {{0, ""},
                    {S, "a"},
                    {S + T, "a<color=red>b"},
                    {S + 2 * T, "a<color=red>bc"},
                    {S + 3 * T, "a<color=red>bc</color>d"}}},
        TypingCase{"AClosingTagAtTheEndShowsWithTheWholeLine",
                   "<b>\xEC\x95\x88\xEB\x85\x95</b>",  // two Korean syllables, bold
                   {{0, ""}, {S, "<b>\xEC\x95\x88"}, {S + T, "<b>\xEC\x95\x88\xEB\x85\x95"},
                    {S + 2 * T, "<b>\xEC\x95\x88\xEB\x85\x95</b>"}}},
        TypingCase{"AnEmojiIsTypedWhole",
                   "\xF0\x9F\x8E\x92ok",  // backpack
                   {{0, ""}, {S, "\xF0\x9F\x8E\x92"}, {S + T, "\xF0\x9F\x8E\x92o"}, {S + 2 * T, "\xF0\x9F\x8E\x92ok"}}},
        // The '<' costs a wait of its own but never shows while typing.
        TypingCase{"AnUnmatchedBracketShowsOnlyInTheWholeLine",
                   "1<2",
                   {{0, ""}, {S, "1"}, {S + 2 * T, "12"}, {S + 3 * T, "1<2"}}},
        TypingCase{"EmptyContentLeavesAnEmptyBox", "", {{0, ""}}}),
    [](const ::testing::TestParamInfo<TypingCase>& info) { return std::string(info.param.Name); });

TEST_F(TalkBoxTest, ALineStartsAtTheNextDispatchOverTheBackdropWithTheSpeakersFeedback) {
  box->AddMyTalk("Hi");
  // Adding a line only queues it; the box and the backdrop change on the next step.
  EXPECT_FALSE(box->IsTalking());
  EXPECT_FALSE(backdrop->ActiveSelf());
  runtime.Step();
  EXPECT_TRUE(box->IsTalking());
  EXPECT_TRUE(backdrop->ActiveSelf());
  EXPECT_EQ(text->GetText(), "");
  // The fixture records "player" for a line of AddMyTalk, "guide" for one of AddOtherTalk, and
  // "reset" when a conversation ends.
  EXPECT_EQ(plays, std::vector<std::string>{"player"});
  EXPECT_EQ(box->QueuedTalkCount(), 0u);
}

TEST_F(TalkBoxTest, ATapWhileTypingShowsTheLineAndASecondTapAfterTheDelayClosesIt) {
  box->AddOtherTalk("Hello");
  // One step starts the line, S more bring "H" and another T bring "He".
  runtime.Step(1 + S + T);  // "He" is shown
  ASSERT_EQ(text->GetText(), "He");
  int64_t typed = ShownSinceStart().back().Frame;
  // The tap doesn't cut the running wait short. At its end, where "Hel" would have come, the whole
  // line is shown instead.
  box->OnTouch();
  runtime.Step(T);
  // The rest shows once the current character's wait is over.
  EXPECT_EQ(text->GetText(), "Hello");
  EXPECT_EQ(ShownSinceStart().back(), (Shown{typed + T, "Hello"}));

  // A tap during the delay after the whole line does not count as the closing tap.
  runtime.Step(SkipFrames / 2);
  box->OnTouch();
  // Runs past the end of the delay. Had the early tap been remembered, the line would close here.
  runtime.Step(SkipFrames);
  EXPECT_TRUE(box->IsTalking());

  box->OnTouch();
  runtime.Step(2);
  EXPECT_FALSE(box->IsTalking());
  EXPECT_FALSE(backdrop->ActiveSelf());
  EXPECT_EQ(plays, (std::vector<std::string>{"guide", "reset"}));
}

TEST_F(TalkBoxTest, AnEmptyLineClosesWithATapAfterTheStartWaitAndTheDelay) {
  box->AddOtherTalk("");
  // One step to start, S for the start wait, which an empty line has too, and then all but the
  // last frame of the delay.
  runtime.Step(1 + S + SkipFrames - 1);
  box->OnTouch();
  runtime.Step(3);
  EXPECT_TRUE(box->IsTalking()) << "a tap before the delay ended is forgotten";
  box->OnTouch();
  runtime.Step(2);
  EXPECT_FALSE(box->IsTalking());
}

TEST_F(TalkBoxTest, CallbacksRunTogetherInOrderAfterTheLastLineOfTheConversation) {
  std::vector<std::string> calls;
  std::vector<int64_t> frames;
  box->AddMyTalk("one", [&] {
    calls.push_back("A");
    frames.push_back(Time::FrameCount());
  });
  // An empty callback in the middle must be accepted and add nothing to the calls.
  box->AddOtherTalk("two", {});
  box->AddOtherTalk("three", [&] {
    calls.push_back("B");
    frames.push_back(Time::FrameCount());
  });
  TapUntilClosed();
  runtime.Step();
  ASSERT_TRUE(box->IsTalking()) << "the second line starts in the frame the first closed";
  EXPECT_TRUE(backdrop->ActiveSelf()) << "the backdrop stays up between lines";
  // The first line's callback is held back although its line has closed, because the conversation
  // still has lines to show.
  EXPECT_TRUE(calls.empty());
  TapUntilClosed();
  runtime.Step();
  EXPECT_TRUE(calls.empty());
  TapUntilClosed();
  EXPECT_EQ(calls, (std::vector<std::string>{"A", "B"}));
  ASSERT_EQ(frames.size(), 2u);
  // Equal frames show that both callbacks run in one go at the end, not one per frame.
  EXPECT_EQ(frames[0], frames[1]);
  EXPECT_FALSE(backdrop->ActiveSelf());
}

TEST_F(TalkBoxTest, TheNextLineStartsInTheFrameThePreviousClosed) {
  box->AddMyTalk("a");
  box->AddMyTalk("b");
  TapUntilClosed();
  // No step comes between the closing and this check, so "b" must already have begun, with its
  // text still empty.
  EXPECT_TRUE(box->IsTalking());
  EXPECT_EQ(text->GetText(), "");
}

TEST_F(TalkBoxTest, TheSpeakerFeedbackPlaysOnAChangeOfSpeakerAndAgainInTheNextConversation) {
  box->AddMyTalk("a");
  box->AddMyTalk("b");
  box->AddOtherTalk("c");
  box->AddMyTalk("d");
  for (int line = 0; line < 4; ++line) {
    runtime.Step();
    TapUntilClosed();
  }
  // Four lines give three speaker plays: "b" has the same speaker as "a" and adds none.
  EXPECT_EQ(plays, (std::vector<std::string>{"player", "guide", "player", "reset"}));

  plays.clear();
  box->AddMyTalk("e");
  runtime.Step();
  TapUntilClosed();
  // The player also spoke last in the conversation before. The feedback still plays, so the end of
  // a conversation must forget the last speaker.
  EXPECT_EQ(plays, (std::vector<std::string>{"player", "reset"}));
}

TEST_F(TalkBoxTest, ACallbackMayQueueTheNextConversation) {
  bool secondRead = false;
  box->AddMyTalk("first", [&] { box->AddOtherTalk("second", [&] { secondRead = true; }); });
  runtime.Step();
  TapUntilClosed();
  // The line added inside the callback waits in the queue and begins with the next step, as a
  // conversation of its own.
  EXPECT_EQ(box->QueuedTalkCount(), 1u);
  runtime.Step();
  EXPECT_TRUE(box->IsTalking());
  TapUntilClosed();
  EXPECT_TRUE(secondRead);
}

TEST_F(TalkBoxTest, AnAwaitedLineCompletesOnlyWhenTheConversationAroundItEnded) {
  bool read = false;
  // The coroutine uses the captures stored in the lambda object, so script has to be a named
  // variable that outlives the task.
  auto script = [&]() -> Task<> {
    co_await box->AddMyTalkAwait("one");
    read = true;
  };
  Task<> task = script();
  // Queued while "one" is still unread, so both lines belong to one conversation and the await has
  // to last until "two" is closed.
  box->AddOtherTalk("two");
  runtime.Step();
  TapUntilClosed();
  runtime.Step(3);
  EXPECT_FALSE(read) << "the line behind it is still to be read";
  TapUntilClosed();
  runtime.Step(2);
  EXPECT_TRUE(read);
  EXPECT_TRUE(task.IsDone());
}

TEST_F(TalkBoxTest, AScriptAwaitsItsLinesOneAfterAnother) {
  std::vector<std::string> said;
  auto script = [&]() -> Task<> {
    co_await box->AddOtherTalkAwait("Welcome!");
    said.push_back("welcome");
    co_await box->AddMyTalkAwait("Thanks.");
    said.push_back("thanks");
  };
  Task<> task = script();
  runtime.Step();
  TapUntilClosed();
  // Time for the script to resume after its first line and queue the second.
  runtime.Step(2);
  EXPECT_EQ(said, std::vector<std::string>{"welcome"});
  runtime.Step();
  TapUntilClosed();
  runtime.Step(2);
  EXPECT_EQ(said, (std::vector<std::string>{"welcome", "thanks"}));
  // The second line is queued only after the first conversation has ended. Each line is therefore
  // a conversation of its own, with a reset after each.
  EXPECT_EQ(plays, (std::vector<std::string>{"guide", "reset", "player", "reset"}));
}

// A box destroyed while a line is awaited can never call the line's callback: the awaiting task
// is cancelled instead of waiting for ever, and nothing after its wait runs.
TEST_F(TalkBoxTest, DestroyingTheBoxCancelsTheTasksAwaitingItsLines) {
  bool afterwards = false;
  auto script = [&]() -> Task<> {
    co_await box->AddOtherTalkAwait("Wait for me");
    afterwards = true;
  };
  Task<> task = script();
  box->AddMyTalk("queued behind");
  // Stops in the middle of typing, so that the box goes while its line is unfinished, the script
  // is waiting and another line is queued.
  runtime.Step(S + 2 * T);
  ASSERT_TRUE(box->IsTalking());
  Destroy(box);
  runtime.Step(3);
  EXPECT_TRUE(task.IsCancelled());
  EXPECT_FALSE(afterwards);
  // Nothing may stay behind in the scheduler, neither the script's wait nor one of the typing.
  EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
}

// Length is the number of bytes, counted from Index, that are typed together as one character.
struct CharacterCase {
  const char* Name;
  const char* Text;
  size_t Index;
  size_t Length;
};

void PrintTo(const CharacterCase& c, std::ostream* os) { *os << c.Name << " at " << c.Index; }

// CharacterLength is called without a box, so these cases need no fixture or frame loop.
class TalkCharacters : public ::testing::TestWithParam<CharacterCase> {};

TEST_P(TalkCharacters, AreTypedAsWholeUtf8Sequences) {
  const CharacterCase& c = GetParam();
  EXPECT_EQ(Vorlen::Tutorial::TalkAgent::CharacterLength(c.Text, c.Index), c.Length) << c.Name << " at " << c.Index;
}

// The lead byte says how long a sequence should be, and the bytes present limit it: 0xEC announces
// three, but gives 2 when the text ends after one continuation byte and 1 when "a" follows. Bytes
// that can't start a character count as 1, so no row gives 0, which would keep typing on the same
// spot. The literal "\xEC" "a" is split because "a" would otherwise be read as another hex digit.
INSTANTIATE_TEST_SUITE_P(
    Bytes, TalkCharacters,
    ::testing::Values(CharacterCase{"Ascii", "a", 0, 1}, CharacterCase{"AccentedLetter", "\xC3\xA9", 0, 2},
                      CharacterCase{"KoreanSyllable", "\xEC\x95\x88", 0, 3},
                      CharacterCase{"Emoji", "\xF0\x9F\x8E\x92", 0, 4},
                      CharacterCase{"CutShortAtTheEndOfTheText", "\xEC\x95", 0, 2},
                      CharacterCase{"LeadByteWithoutItsContinuation", "\xEC" "a", 0, 1},
                      CharacterCase{"StrayContinuationByte", "\x95x", 0, 1},
                      CharacterCase{"ByteThatStartsNothing", "\xFF", 0, 1}),
    [](const ::testing::TestParamInfo<CharacterCase>& info) { return std::string(info.param.Name); });

}  // namespace
