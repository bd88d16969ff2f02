// The skeleton stand-in at 60 frames per second: set and queued animations with their start,
// event, complete and end callbacks on the right frames, and the procedural motions they show
// on the unit's sprite.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/anim/SkeletonAnimation.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/scene2d/SpriteRenderer.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// Shared set-up: a skeleton on "Visual" moves the child "Body", and each callback writes a line
// with its frame number to the journal. Tests compare the whole journal, so a missing, extra or
// misordered callback fails them.
class SkeletonAnimationTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Node* visual = Node::Create("Visual");
  Node* body = visual->CreateChild("Body");
  SpriteRenderer& sprite = body->AddComponent<SpriteRenderer>();
  SkeletonAnimation* skeleton = nullptr;
  Journal journal;

  void SetUp() override {
    // The rest pose is set before the skeleton is added, since the skeleton wakes at once.
    // Position, scale and alpha are all non-default, so a motion that wrote absolute values, or a
    // reset to defaults, would show.
    body->SetLocalPosition({0, 1});
    body->SetLocalScale({2, 2});
    sprite.Color = Color{1, 1, 1, 0.8f};
    skeleton = &visual->AddComponent<SkeletonAnimation>();
    skeleton->SkeletonDataAsset = SkeletonData::CreateDefault();
    // Builds one callback per label. The label is captured as a bare pointer, which is fine for
    // string literals, as they live as long as the program.
    auto note = [this](const char* what) {
      return [this, what](TrackEntry& e) {
        journal.push_back(std::string(what) + " " + e.AnimationName() + "@" + std::to_string(Time::FrameCount()));
      };
    };
    skeleton->OnStart.Add(note("start"));
    skeleton->OnComplete.Add(note("complete"));
    skeleton->OnEnd.Add(note("end"));
    skeleton->OnEvent.Add([this](TrackEntry& e, const SkeletonEventData& ev) {
      journal.push_back("event " + ev.Name + "@" + std::to_string(Time::FrameCount()));
    });
  }
};

TEST_F(SkeletonAnimationTest, QueuedAnimationFollowsWhenTheFirstCompletes) {
  // The start callback runs inside this call, before any frame has been stepped, hence "start
  // attack@0".
  skeleton->SetAnimation(0, "attack", false);  // 0.5 s, "hit" at 0.25 s
  skeleton->AddAnimation(0, "idle", true, 0);  // 1.2 s loop
  EXPECT_EQ(skeleton->QueuedCount(0), 1u);
  // 30 frames finish the 0.5 s attack and 72 frames make one 1.2 s idle pass. Idle starts on the
  // frame the attack completes, so its passes complete on frames 30 + 72 = 102 and 102 + 72 = 174.
  runtime.Step(30 + 72 * 2);
  EXPECT_EQ(journal, (Journal{"start attack@0", "event hit@15", "complete attack@30", "end attack@30",
                              "start idle@30", "complete idle@102", "complete idle@174"}));
  EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
  EXPECT_EQ(skeleton->QueuedCount(0), 0u);
}

TEST_F(SkeletonAnimationTest, DelaysCountFromThePreviousStartOrEnd) {
  skeleton->SetAnimation(0, "attack", false);
  // A positive delay counts from the previous start: 0.2 s is 12 frames, so hit cuts the attack
  // short. That is why the journal shows neither the attack's event, due on frame 15, nor its
  // completion.
  skeleton->AddAnimation(0, "hit", false, 0.2f);   // 0.2 s after the attack started
  // A negative delay counts back from the previous end: hit lasts 0.3 s, so die starts 0.2 s after
  // it, on frame 12 + 12 = 24. Its own 0.8 s are 48 frames, which puts completion on frame 72.
  skeleton->AddAnimation(0, "die", false, -0.1f);  // 0.1 s before the hit (0.3 s) would end
  runtime.Step(60);
  EXPECT_EQ(journal, (Journal{"start attack@0", "end attack@12", "start hit@12", "end hit@24", "start die@24"}));
  runtime.Step(12);
  EXPECT_EQ(journal.back(), "complete die@72");
  // A finished animation that does not loop holds its end.
  runtime.Step(30);
  EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "die");
  EXPECT_TRUE(skeleton->GetCurrent(0)->IsComplete());
}

TEST_F(SkeletonAnimationTest, AddingToAnEmptyTrackWaitsOutTheDelay) {
  skeleton->AddAnimation(1, "move", true, 0.5f);
  // One frame short of the 0.5 s delay: no callback has run and the body still sits in its rest
  // pose.
  runtime.Step(29);
  EXPECT_EQ(journal, Journal{});
  EXPECT_EQ(body->LocalPosition(), (Vec2{0, 1}));
  runtime.Step();
  EXPECT_EQ(journal, (Journal{"start move@30"}));
}

TEST_F(SkeletonAnimationTest, SettingInterruptsAndDropsTheQueue) {
  auto attack = skeleton->SetAnimation(0, "attack", false);
  int attackCompletes = 0;
  // A callback on the entry itself, separate from the skeleton-wide OnComplete. An interrupted
  // entry raises end but not complete, so the count has to stay 0.
  attack->Complete.Add([&](TrackEntry&) { ++attackCompletes; });
  skeleton->AddAnimation(0, "idle", true, 0);
  runtime.Step(10);
  // Replaces the running attack and also discards the queued idle. Hit lasts 18 frames and
  // completes on frame 28, and no idle start follows it in the journal.
  skeleton->SetAnimation(0, "hit", false);
  runtime.Step(60);
  EXPECT_EQ(attackCompletes, 0);
  EXPECT_TRUE(attack->HasEnded());
  EXPECT_EQ(journal, (Journal{"start attack@0", "end attack@10", "start hit@10", "complete hit@28"}));
}

TEST_F(SkeletonAnimationTest, ACompleteCallbackMaySetTheNextAnimation) {
  skeleton->SetAnimation(0, "attack", false);
  // Added after the journal's own callback, so "complete attack" is noted first. The nested
  // SetAnimation then ends the attack and starts idle within the same frame, while the completion
  // is still being reported.
  skeleton->OnComplete.Add([&](TrackEntry& e) {
    if (e.AnimationName() == "attack") skeleton->SetAnimation(0, "idle", true);
  });
  runtime.Step(31);
  EXPECT_EQ(journal, (Journal{"start attack@0", "event hit@15", "complete attack@30", "end attack@30",
                              "start idle@30"}));
  EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
}

TEST_F(SkeletonAnimationTest, LoopsRaiseEventsEveryPassAndTimeScaleSpeedsThemUp) {
  auto data = std::make_shared<SkeletonData>("Slime");
  data->Add("Idle", 0.5f, SkeletonMotion::Idle).AddEvent(0, "blink");
  skeleton->SkeletonDataAsset = data;
  skeleton->TimeScale = 2;
  skeleton->SetAnimation(0, "Idle", true);
  // At twice the speed the 0.5 s loop takes 15 frames. The event at time 0 waits for the first
  // update, so it arrives on frame 1. On later passes it comes on the wrap frame, right after that
  // pass's complete.
  runtime.Step(30);
  EXPECT_EQ(journal, (Journal{"start Idle@0", "event blink@1", "complete Idle@15", "event blink@15",
                              "complete Idle@30", "event blink@30"}));
}

TEST_F(SkeletonAnimationTest, UnscaledSkeletonKeepsMovingUnderAPauseHold) {
  skeleton->SetAnimation(0, "idle", true);
  // Scaled time stands still while this object lives, so ten frames add nothing to the track time.
  PauseHold hold;
  runtime.Step(10);
  EXPECT_EQ(skeleton->GetCurrent(0)->TrackTime(), 0.f);
  // Switching to unscaled time does not catch up on the held frames: just the next ten count,
  // 10/60 s.
  skeleton->UnscaledTime = true;
  runtime.Step(10);
  EXPECT_NEAR(skeleton->GetCurrent(0)->TrackTime(), 10.f / 60.f, 1e-5f);
}

TEST_F(SkeletonAnimationTest, AttackLungesTowardsTheFacingSideAndReturns) {
  for (float facing : {1.f, -1.f}) {
    SCOPED_TRACE(facing);
    skeleton->Facing = facing;
    skeleton->SetAnimation(0, "attack", false);
    runtime.Step(9);  // 0.15 s: the peak of the reach, 30 % of 0.5 s
    EXPECT_NEAR(body->LocalPosition().x, 0.5f * facing, 1e-4f);
    EXPECT_NEAR(body->LocalPosition().y, 1.f, 1e-6f);
    // 9 + 21 = 30 frames, the full attack, so the body is back at x = 0 before the loop repeats
    // with the other facing.
    runtime.Step(21);
    EXPECT_NEAR(body->LocalPosition().x, 0.f, 1e-4f);
  }
}

TEST_F(SkeletonAnimationTest, HitFlashesAndDieFadesTheSpriteFromItsRestColour) {
  skeleton->SetAnimation(0, "hit", false);
  runtime.Step();
  EXPECT_LT(sprite.Color.g, 0.5f);  // tinted towards the flash colour
  EXPECT_NEAR(sprite.Color.a, 0.8f, 1e-6f);
  // Past the 18 frames of the hit. The colour is compared exactly, because the flash must give
  // back the stored rest colour and leave no rounding residue.
  runtime.Step(20);
  EXPECT_EQ(sprite.Color, (Color{1, 1, 1, 0.8f}));
  EXPECT_NEAR(body->LocalPosition().x, 0.f, 1e-4f);

  skeleton->SetAnimation(0, "die", false);
  runtime.Step(24);  // halfway through 0.8 s
  // The fade scales the rest alpha instead of counting down from 1: half of 0.8 is 0.4. The body
  // has also sunk 0.1 below its rest height of 1.
  EXPECT_NEAR(sprite.Color.a, 0.4f, 1e-4f);
  EXPECT_NEAR(body->LocalPosition().y, 0.9f, 1e-4f);
  runtime.Step(60);
  EXPECT_NEAR(sprite.Color.a, 0.f, 1e-6f);

  // Clearing the tracks puts the body back in its rest pose.
  skeleton->ClearTracks();
  // ClearTracks restores the pose within the call, as no frame is stepped in between.
  EXPECT_EQ(sprite.Color, (Color{1, 1, 1, 0.8f}));
  EXPECT_EQ(body->LocalPosition(), (Vec2{0, 1}));
  EXPECT_EQ(body->LocalScale(), (Vec2{2, 2}));
}

TEST_F(SkeletonAnimationTest, NamesThatWereNotAddedGuessTheirMotion) {
  struct Case {
    const char* Name;
    SkeletonMotion Motion;
    float Duration;
  };
  // None of these names is in the default data, so the motion comes from the name itself, whatever
  // its case or suffix. The duration follows the motion, for example 0.3 s for "damaged" as a Hit,
  // and an unrecognised name gets Generic with 1 s.
  const Case cases[] = {
      {"Attack_02", SkeletonMotion::Attack, 0.5f}, {"Dead", SkeletonMotion::Die, 0.8f},
      {"damaged", SkeletonMotion::Hit, 0.3f},      {"Run", SkeletonMotion::Move, 0.6f},
      {"Victory", SkeletonMotion::Generic, 1.f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto entry = skeleton->SetAnimation(0, c.Name, false);
    EXPECT_EQ(entry->Animation().Motion, c.Motion);
    EXPECT_FLOAT_EQ(entry->Duration(), c.Duration);
  }
}

TEST_F(SkeletonAnimationTest, InitializeTakesANewRestPoseAndStartsAfresh) {
  skeleton->SetAnimation(0, "attack", false);
  // Leaves the body in mid-lunge. Initialize must undo that offset before it takes the new rest
  // pose, or the lunge would become part of it; the scale set from outside has to be kept.
  runtime.Step(5);
  body->SetLocalScale({3, 3});  // new art for another monster
  skeleton->StartingAnimation = "idle";
  skeleton->Initialize();
  EXPECT_EQ(skeleton->GetCurrent(0)->AnimationName(), "idle");
  EXPECT_EQ(body->LocalPosition(), (Vec2{0, 1}));
  runtime.Step(18);  // a quarter of the idle's 1.2 s: the top of the bob
  EXPECT_NEAR(body->LocalPosition().y, 1.05f, 1e-4f);
  EXPECT_NEAR(body->LocalScale().x, 3.f, 1e-6f);
}

}  // namespace

TEST(SkeletonBodyTest, ABodySetAfterWakingIsTheOneThatMoves) {
  Runtime runtime;
  Node* visual = Node::Create("Visual");
  visual->SetLocalPosition({5, 5});
  auto& skeleton = visual->AddComponent<SkeletonAnimation>();  // wakes at once, no child yet
  Node* shadow = visual->CreateChild("Shadow");
  Node* body = visual->CreateChild("Body");
  body->SetLocalPosition({0, 2});
  skeleton.Body = body;
  skeleton.SetAnimation(0, "attack", false);
  runtime.Step(9);
  EXPECT_NEAR(body->LocalPosition().x, 0.5f, 1e-4f);
  // "Visual" and "Shadow" sit beside the chosen body as the nodes that could be moved by mistake.
  // The skeleton woke without a child and "Shadow" is the first one added, so an automatic choice
  // would show here.
  EXPECT_EQ(visual->LocalPosition(), (Vec2{5, 5}));
  EXPECT_EQ(shadow->LocalPosition(), (Vec2{0, 0}));

  // Once its body is destroyed the skeleton moves nothing else.
  Destroy(body);
  // The body really goes away at the end of this frame.
  runtime.Step();
  skeleton.SetAnimation(0, "attack", false);
  // Nine frames reach the peak of the lunge, where a fallback to another node would show an offset
  // of 0.5.
  runtime.Step(9);
  EXPECT_EQ(visual->LocalPosition(), (Vec2{5, 5}));
  EXPECT_EQ(shadow->LocalPosition(), (Vec2{0, 0}));
}
