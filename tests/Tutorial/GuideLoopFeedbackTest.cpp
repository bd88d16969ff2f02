// The loop step of a guide gesture at 64 frames per second: the gesture plays again after its
// pause and counts as playing through it, a longer pause set between rounds is kept, and a stop
// during the pause or the move ends it for good.
#include <gtest/gtest.h>

#include <vector>

#include "Tutorial/GuideLoopFeedback.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace platform;
using Vorlen::Tutorial::GuideLoopFeedback;

namespace {

constexpr int Fps = 64;

class GuideLoopFeedbackTest : public ::testing::Test {
 protected:
  GuideLoopFeedbackTest() {
    from->SetPosition({0, 0});
    to->SetPosition({640, 0});
    // Rest 0.25 s, move for 0.5 s, pause 0.25 s: one round is a second.
    auto& move = gesture.Add<MoveToDestinationFeedback>();
    move.Origin = from;
    move.Destination = to;
    move.Delay = 0.25f;
    move.Duration = 0.5f;
    move.MoveEase = Ease::Linear;
    auto& starts = gesture.Add<CallbackFeedback>();
    starts.Action = [this] { roundStarts.push_back(Time::FrameCount()); };
    auto& loop = gesture.Add<GuideLoopFeedback>();
    loop.Player = &gesture;
    loop.Delay = 0.75f;
    loop.Duration = 0.25f;
  }

  Runtime runtime{RuntimeOptions{1.f / Fps, 1}};
  Node* from = Node::Create("From");
  Node* to = Node::Create("To");
  Node* finger = Node::Create("Finger");
  FeedbackPlayer& gesture = finger->AddComponent<FeedbackPlayer>();
  std::vector<int64_t> roundStarts;
};

TEST_F(GuideLoopFeedbackTest, PlaysAgainAfterItsPauseAndCountsAsPlayingThroughIt) {
  gesture.Play();
  const int64_t first = Time::FrameCount();
  runtime.Step(Fps * 7 / 8);  // in the pause
  EXPECT_TRUE(gesture.IsPlaying());
  EXPECT_FLOAT_EQ(finger->Position().x, 640) << "the finger waits at the end of its move";
  runtime.Step(Fps / 2);  // a quarter into the second round's move
  EXPECT_NEAR(finger->Position().x, 160, 1) << "the second round starts again from the origin";
  runtime.Step(Fps * 3 / 2);
  EXPECT_TRUE(gesture.IsPlaying());
  ASSERT_EQ(roundStarts.size(), 3u);
  EXPECT_EQ(roundStarts[0], first);
  EXPECT_EQ(roundStarts[1] - roundStarts[0], Fps);
  EXPECT_EQ(roundStarts[2] - roundStarts[1], Fps);
}

TEST_F(GuideLoopFeedbackTest, ALongerPauseSetBetweenRoundsIsKept) {
  gesture.Play();
  gesture.GetFeedbackOfType<GuideLoopFeedback>()->Duration = 2;
  runtime.Step(Fps * 4);
  ASSERT_EQ(roundStarts.size(), 2u) << "rounds of 2.75 s";
  EXPECT_EQ(roundStarts[1] - roundStarts[0], Fps * 11 / 4);
}

TEST_F(GuideLoopFeedbackTest, AStopEndsItInThePauseOrTheMove) {
  for (float stopAt : {0.5f, 0.875f}) {
    SCOPED_TRACE(stopAt);
    roundStarts.clear();
    gesture.Play();
    runtime.Step(static_cast<int>(stopAt * Fps));
    gesture.Stop();
    runtime.Step(Fps * 3);
    EXPECT_FALSE(gesture.IsPlaying());
    EXPECT_EQ(roundStarts.size(), 1u);
  }
}

}  // namespace
