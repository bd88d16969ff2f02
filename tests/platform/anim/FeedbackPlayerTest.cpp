// Feedback sequences at 60 frames per second: when each step starts and ends, what it does to
// its target, how a pause hold affects scaled and unscaled players, and stopping mid-way.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/FeedbackPlayer.h"
#include "platform/anim/Feedbacks.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

class FeedbackPlayerTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Node* offer = Node::Create("Offer");
  Node* icon = offer->CreateChild("Icon");
  Node* counter = Node::Create("Counter");
  Image& image = icon->AddComponent<Image>();
  FeedbackPlayer& player = offer->AddComponent<FeedbackPlayer>();
  Journal journal;

  void SetUp() override {
    icon->SetLocalPosition({10, 0});
    counter->SetPosition({110, 200});
  }
  void TearDown() override { SoundFeedback::Output = nullptr; }

  // Marks the frame each step begins on, through a callback step beside it.
  void Mark(const std::string& label, float delay) {
    auto& mark = player.Add<CallbackFeedback>();
    mark.Delay = delay;
    mark.Action = [this, label] { journal.push_back(label + "@" + std::to_string(Time::FrameCount())); };
  }
  // Punch at 0, haptic at 0.25 s, move 0.5 to 1 s, sound at 1 s.
  void BuildBuySequence() {
    auto& punch = player.Add<ScalePunchFeedback>();
    punch.Target = icon;
    punch.Duration = 0.2f;
    auto& haptic = player.Add<HapticFeedback>();
    haptic.Delay = 0.25f;
    auto& move = player.Add<MoveToDestinationFeedback>();
    move.Target = icon;
    move.Delay = 0.5f;
    move.Duration = 0.5f;
    move.MoveEase = Ease::Linear;
    auto& sound = player.Add<SoundFeedback>();
    sound.Sound = "Coin";
    sound.Delay = 1.f;
    SoundFeedback::Output = [this](const SoundFeedback& s) {
      journal.push_back("sound " + s.Sound + "@" + std::to_string(Time::FrameCount()));
    };
  }
};

TEST_F(FeedbackPlayerTest, StepsStartAndEndOnTheirFrames) {
  BuildBuySequence();
  player.GetFeedbackOfType<MoveToDestinationFeedback>()->Destination = counter;
  Mark("start", 0);
  Mark("move", 0.5f);
  LogCapture log;
  int completes = 0;
  player.OnComplete.Add([&] { journal.push_back("complete@" + std::to_string(Time::FrameCount())); ++completes; });

  runtime.Step(5);
  player.Play();  // between frames 5 and 6
  EXPECT_EQ(journal, (Journal{"start@5"}));
  EXPECT_TRUE(player.IsPlaying());
  EXPECT_FLOAT_EQ(player.TotalDuration(), 1.f);

  runtime.Step(6);  // 0.1 s: the punch at its peak
  EXPECT_NEAR(icon->LocalScale().x, 1.2f, 1e-4f);
  runtime.Step(6);  // 0.2 s: the punch is over
  EXPECT_EQ(icon->LocalScale(), (Vec2{1, 1}));
  EXPECT_FALSE(log.Contains("Haptic"));
  runtime.Step(3);
  EXPECT_TRUE(log.Contains(LogLevel::Info, "Haptic: Light"));

  runtime.Step(30);  // 0.75 s: halfway along the move
  EXPECT_NEAR(icon->Position().x, 60.f, 1e-3f);
  EXPECT_NEAR(icon->Position().y, 100.f, 1e-3f);
  runtime.Step(15);
  EXPECT_EQ(journal, (Journal{"start@5", "move@35", "sound Coin@65", "complete@65"}));
  EXPECT_NEAR(icon->Position().x, 110.f, 1e-3f);
  EXPECT_FALSE(player.IsPlaying());
  runtime.Step(30);
  EXPECT_EQ(completes, 1);
}

TEST_F(FeedbackPlayerTest, APauseHoldFreezesScaledPlayersOnly) {
  Node* other = Node::Create("Other");
  auto& unscaled = other->AddComponent<FeedbackPlayer>();
  unscaled.PauseWithGame = false;
  for (FeedbackPlayer* p : {&player, &unscaled}) {
    auto& punch = p->Add<ScalePunchFeedback>();
    punch.Delay = 0.5f;
    punch.Duration = 0.5f;
  }
  player.Play();
  unscaled.Play();
  runtime.Step(15);
  {
    PauseHold hold;
    runtime.Step(45);  // 1 s in real time, 0.25 s in game time
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(offer->LocalScale(), (Vec2{1, 1}));  // its punch is still waiting for 0.5 s
    EXPECT_NEAR(player.ElapsedTime(), 0.25, 1e-4);
    EXPECT_FALSE(unscaled.IsPlaying());
  }
  runtime.Step(30);  // 0.75 s of game time: the scaled punch at its peak
  EXPECT_NEAR(offer->LocalScale().y, 1.2f, 1e-4f);
  runtime.Step(15);
  EXPECT_FALSE(player.IsPlaying());
}

TEST_F(FeedbackPlayerTest, StoppingPutsTransientEffectsBack) {
  BuildBuySequence();
  auto* move = player.GetFeedbackOfType<MoveToDestinationFeedback>();
  move->Destination = counter;
  auto& shake = player.Add<PositionShakeFeedback>();
  shake.Target = offer;
  shake.Duration = 1;
  player.Play();
  runtime.Step(6);
  EXPECT_NE(icon->LocalScale(), (Vec2{1, 1}));
  EXPECT_NE(offer->LocalPosition(), (Vec2{0, 0}));
  player.Stop();
  EXPECT_EQ(icon->LocalScale(), (Vec2{1, 1}));
  EXPECT_EQ(offer->LocalPosition(), (Vec2{0, 0}));
  EXPECT_FALSE(player.IsPlaying());

  // A move stopped half way stays where it got to.
  shake.Active = false;
  player.Play();
  runtime.Step(45);
  offer->SetActive(false);  // disabling the player stops it too
  EXPECT_FALSE(player.IsPlaying());
  EXPECT_NEAR(icon->Position().x, 60.f, 1e-3f);
  offer->SetActive(true);
  runtime.Step(60);
  EXPECT_NEAR(icon->Position().x, 60.f, 1e-3f);
}

TEST_F(FeedbackPlayerTest, TheDestinationCanBeSetBetweenPlaysAndMoveMidFlight) {
  BuildBuySequence();
  auto* move = player.GetFeedbackOfType<MoveToDestinationFeedback>();
  ASSERT_NE(move, nullptr);
  EXPECT_EQ(player.GetFeedbackOfType<MoveToDestinationFeedback>(1), nullptr);
  EXPECT_STREQ(player.GetFeedback(0)->Kind(), "ScalePunch");

  player.Play();  // no destination yet: the move does nothing
  runtime.Step(70);
  EXPECT_EQ(icon->LocalPosition(), (Vec2{10, 0}));

  move->Destination = counter;
  player.Play();
  runtime.Step(45);
  counter->SetPosition({-90, 200});
  runtime.Step(15);
  EXPECT_NEAR(icon->Position().x, -90.f, 1e-3f);
  EXPECT_NEAR(icon->Position().y, 200.f, 1e-3f);

  // Replaying starts again from where the target is now.
  move->Destination = offer;
  player.Play();
  runtime.Step(60);
  EXPECT_NEAR(icon->Position().x, 0.f, 1e-3f);
}

TEST_F(FeedbackPlayerTest, ColourFlashPeaksHalfWayAndRestores) {
  image.SetColor(Color{0, 0, 1, 1});
  auto& flash = player.Add<ColorFlashFeedback>();
  flash.Target = icon;
  flash.FlashColor = Color{1, 0, 0, 1};
  flash.Duration = 0.2f;
  player.Play();
  runtime.Step(6);
  EXPECT_NEAR(image.GetColor().r, 1.f, 1e-4f);
  EXPECT_NEAR(image.GetColor().b, 0.f, 1e-4f);
  runtime.Step(6);
  EXPECT_EQ(image.GetColor(), (Color{0, 0, 1, 1}));
}

TEST_F(FeedbackPlayerTest, InactiveStepsAndDestroyedTargetsAreSkipped) {
  auto& punch = player.Add<ScalePunchFeedback>();
  punch.Active = false;
  auto& shake = player.Add<PositionShakeFeedback>();
  shake.Target = icon;
  Destroy(icon);
  runtime.Step();
  player.Play();
  EXPECT_FALSE(player.IsPlaying());  // nothing left to run
  EXPECT_EQ(offer->LocalScale(), (Vec2{1, 1}));
}

}  // namespace
