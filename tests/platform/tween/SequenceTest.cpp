// Sequences: placement on the timeline, callbacks at their times, chained start values,
// yoyo loops over the whole timeline, and kills that reach the tweens inside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/Tweens.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

class SequenceTest : public ::testing::Test {
 protected:
  // Declared first, so the runtime exists before the initialisers below create nodes, and it is
  // destroyed after the other members.
  Runtime runtime;
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  std::vector<std::string> journal;

  // Linear easing makes the position proportional to the time, so half the duration means half the
  // way.
  Tween MoveX(Node* n, float x, float seconds) { return DOLocalMoveX(n, x, seconds).SetEase(Ease::Linear); }
  std::function<void()> Note(std::string what) {
    // The text is captured by value because the callback runs long after Note returns. The frame
    // number is read when the callback runs, which lets tests check order and timing together.
    return [this, what] { journal.push_back(what + "@" + std::to_string(Time::FrameCount())); };
  }
};

TEST_F(SequenceTest, AppendJoinIntervalAndCallbacksFollowTheTimeline) {
  Sequence s = Sequence::Create();
  s.Append(MoveX(a, 1, 0.5f))           // 0.0 .. 0.5
      .Append(MoveX(a, 3, 0.5f))        // 0.5 .. 1.0, from where the first one left a
      .Join(MoveX(b, 2, 0.25f))         // 0.5 .. 0.75
      .AppendInterval(0.5f)             // 1.0 .. 1.5
      .AppendCallback(Note("callback"))  // 1.5
      .InsertCallback(0.25f, Note("inserted"));
  s.OnComplete(Note("complete"));
  // Only the two moves and the interval add length: 0.5 + 0.5 + 0.5. The joined move ends inside
  // its neighbour, and callbacks take no time.
  EXPECT_EQ(s.Duration(), 1.5f);

  // Sixty steps make one second here, so 15 steps reach 0.25, where the inserted callback is due.
  runtime.Step(15);
  EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-4f);
  EXPECT_EQ(journal, (std::vector<std::string>{"inserted@15"}));
  runtime.Step(15);
  EXPECT_EQ(a->LocalPosition().x, 1.f);
  EXPECT_EQ(b->LocalPosition().x, 0.f);
  runtime.Step(15);
  // At 0.75 seconds the second move is halfway from 1 to 3. Had it taken its start value when it
  // was created, it would be halfway from 0.
  EXPECT_NEAR(a->LocalPosition().x, 2.f, 1e-3f);
  EXPECT_EQ(b->LocalPosition().x, 2.f);
  runtime.Step(15);
  EXPECT_EQ(a->LocalPosition().x, 3.f);
  runtime.Step(30);
  // The last callback and the completion fall on the same frame, and the callback comes first.
  EXPECT_EQ(journal, (std::vector<std::string>{"inserted@15", "callback@90", "complete@90"}));
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(SequenceTest, TweensInsideFireTheirOwnCallbacksAndRefuseControlAlone) {
  LogCapture log;
  Tween inner = MoveX(a, 1, 0.5f).OnStart(Note("start")).OnComplete(Note("inner"));
  Sequence s = Sequence::Create();
  s.Append(inner).AppendInterval(0.5f);
  inner.Kill();  // refused: the sequence drives it
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "inside a sequence"));
  runtime.Step(60);
  // The start callback runs on the first step, and the inner completion at 0.5 seconds, halfway
  // through the sequence.
  EXPECT_EQ(journal, (std::vector<std::string>{"start@1", "inner@30"}));
  EXPECT_EQ(a->LocalPosition().x, 1.f);
}

TEST_F(SequenceTest, KillingTheSequenceStopsWhatIsInsideOrCompletesIt) {
  for (bool complete : {false, true}) {
    SCOPED_TRACE(complete ? "complete" : "kill");
    // Both passes use the same nodes and journal, so each must begin from a clean state.
    a->SetLocalPosition({});
    b->SetLocalPosition({});
    journal.clear();
    Tween first = MoveX(a, 1, 0.5f);
    Sequence s = Sequence::Create();
    s.Append(first).Append(MoveX(b, 1, 0.5f)).AppendCallback(Note("end"));
    runtime.Step(15);
    // Comes 0.25 seconds in. A plain kill leaves a at 0.5 and b unmoved; a completing kill takes
    // both to 1 and runs the end callback.
    s.Kill(complete);
    EXPECT_FALSE(first.IsActive());
    // Steps past the original end to show that nothing keeps moving and that the callback does not
    // run again.
    runtime.Step(60);
    EXPECT_EQ(a->LocalPosition().x, complete ? 1.f : 0.5f);
    EXPECT_EQ(b->LocalPosition().x, complete ? 1.f : 0.f);
    EXPECT_EQ(journal.size(), complete ? 1u : 0u);
  }
}

TEST_F(SequenceTest, YoyoLoopsPlayTheTimelineBackwards) {
  Sequence s = Sequence::Create();
  s.Append(MoveX(a, 1, 0.5f)).Append(MoveX(b, 1, 0.5f));
  // Two loops of one second each: forwards through frame 60, then backwards through frame 120.
  s.SetLoops(2, LoopType::Yoyo);
  runtime.Step(60);
  EXPECT_EQ(a->LocalPosition().x, 1.f);
  EXPECT_EQ(b->LocalPosition().x, 1.f);
  runtime.Step(15);  // backwards: b goes back first
  EXPECT_NEAR(b->LocalPosition().x, 0.5f, 1e-3f);
  EXPECT_EQ(a->LocalPosition().x, 1.f);
  // Frame 105 corresponds to 0.25 seconds on the timeline: b is back at its start and a is
  // halfway.
  runtime.Step(30);
  EXPECT_EQ(b->LocalPosition().x, 0.f);
  EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-3f);
  runtime.Step(15);
  EXPECT_EQ(a->LocalPosition().x, 0.f);
  EXPECT_FALSE(s.IsActive());
}

TEST_F(SequenceTest, RestartLoopsRunCallbacksAgainEachLoop) {
  Sequence s = Sequence::Create();
  s.AppendCallback(Note("begin")).Append(MoveX(a, 1, 0.5f)).AppendCallback(Note("end"));
  // Without a loop type the timeline restarts. The first loop ends on frame 30 and the second
  // begins on frame 31, so both callbacks run twice.
  s.SetLoops(2);
  runtime.Step(45);
  EXPECT_NEAR(a->LocalPosition().x, 0.5f, 1e-3f);  // back at the start, then halfway again
  runtime.Step(15);
  EXPECT_EQ(journal, (std::vector<std::string>{"begin@1", "end@30", "begin@31", "end@60"}));
}

TEST_F(SequenceTest, DestroyedTargetInsideIsSkippedAndTheRestPlaysOn) {
  Sequence s = Sequence::Create();
  s.Append(MoveX(a, 1, 0.5f)).Join(MoveX(b, 1, 0.5f)).AppendCallback(Note("end"));
  runtime.Step(10);
  Destroy(a);
  // Forty frames in total pass the 0.5-second end, so b must arrive and the callback must run
  // although a is gone.
  runtime.Step(30);
  EXPECT_EQ(b->LocalPosition().x, 1.f);
  EXPECT_EQ(journal.size(), 1u);
}

TEST_F(SequenceTest, AClosedSequenceRefusesNewItems) {
  LogCapture log;
  Tween started = MoveX(b, 1, 1.f);
  // One step is enough to start the tween on its own, which makes it unacceptable to a sequence.
  runtime.Step();
  Sequence s = Sequence::Create();
  s.Append(started);  // already started on its own
  EXPECT_TRUE(started.IsPlaying());
  s.Append(MoveX(a, 1, 0.5f));
  // Starts the sequence itself, so nothing can be added after this step.
  runtime.Step();
  Tween late = MoveX(a, 5, 0.5f);
  s.Append(late);  // the sequence has started
  // Only the accepted 0.5-second move counts; the refused tweens add no length and play on by
  // themselves, with one warning for each refusal.
  EXPECT_EQ(s.Duration(), 0.5f);
  EXPECT_TRUE(late.IsPlaying());
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

}  // namespace
