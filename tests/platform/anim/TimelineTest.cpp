// Timeline signals reaching their receivers on the right frame at 60 frames per second, the
// three ways a timeline ends, and position constraints following their sources.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/PlayableDirector.h"
#include "platform/anim/PositionConstraint.h"
#include "platform/anim/SignalReceiver.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// A director on "Stage" plays a timeline that each test fills with tracks. Receivers write what
// they hear, with label and frame, into one journal, so order across nodes is checked too.
class TimelineTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Node* stage = Node::Create("Stage");
  PlayableDirector& director = stage->AddComponent<PlayableDirector>();
  std::shared_ptr<TimelineAsset> timeline = std::make_shared<TimelineAsset>("Intro");
  Journal heard;

  // Notes each signal with the frame it arrived in.
  void Listen(Node* node, const std::string& label, std::initializer_list<const char*> signals) {
    // An existing receiver is reused, so a second call for the same node adds reactions to the one
    // component.
    auto* receiver = node->GetComponent<SignalReceiver>();
    if (receiver == nullptr) receiver = &node->AddComponent<SignalReceiver>();
    for (const char* s : signals)
      receiver->AddReaction(s, [this, label, s] {
        heard.push_back(label + ":" + s + "@" + std::to_string(Time::FrameCount()));
      });
  }
};

TEST_F(TimelineTest, SignalsArriveOnTheFrameTheirTimeIsReached) {
  // The signals are added out of time order; delivery goes by their times.
  timeline->AddSignalTrack("Main").Add(0.5, "Mid").Add(0, "Begin").Add(1.0, "End");
  timeline->Duration = 1.0;
  Listen(stage, "stage", {"Begin", "Mid", "End"});
  int stopped = 0;
  director.Stopped.Add([&](PlayableDirector&) { heard.push_back("stopped@" + std::to_string(Time::FrameCount())); ++stopped; });

  director.Play(timeline);  // before frame 1
  // The first frame already advances the time by 1/60 s, so 0.5 s is reached on frame 30. "End"
  // lies exactly on the duration and still goes out, before Stopped in the same frame. The ten
  // extra frames show that nothing repeats.
  runtime.Step(70);
  EXPECT_EQ(heard, (Journal{"stage:Begin@1", "stage:Mid@30", "stage:End@60", "stopped@60"}));
  EXPECT_EQ(stopped, 1);
  EXPECT_FALSE(director.IsPlaying());
  // Running to the end rewinds the director to 0.
  EXPECT_EQ(director.Time(), 0.0);
}

TEST_F(TimelineTest, NoTimePassesInTheFramePlayIsCalled) {
  timeline->AddSignalTrack("Main").Add(0.05, "Early");
  timeline->Duration = 1.0;
  Listen(stage, "stage", {"Early"});
  runtime.Step(10);
  director.Play(timeline);  // between frames 10 and 11
  // Frames 11, 12 and 13 add up to 3/60 = 0.05 s. Had the Play call itself counted as a frame,
  // "Early" would arrive on frame 12.
  runtime.Step(3);
  EXPECT_EQ(heard, (Journal{"stage:Early@13"}));
}

TEST_F(TimelineTest, TracksReachTheNodesTheyAreBoundTo) {
  Node* units = Node::Create("Units");
  Node* camera = Node::Create("Camera");
  timeline->AddSignalTrack("Units").Add(0.1, "Run");
  timeline->AddSignalTrack("Camera").Add(0.1, "Shake");
  timeline->AddSignalTrack("Unbound").Add(0.2, "Done");
  director.SetGenericBinding("Units", units);
  director.SetGenericBinding("Camera", camera);
  // Each node listens for all three signals, so one sent to the wrong node would appear in the
  // journal.
  Listen(units, "units", {"Run", "Shake", "Done"});
  Listen(camera, "camera", {"Run", "Shake", "Done"});
  Listen(stage, "stage", {"Run", "Shake", "Done"});
  director.Play(timeline);
  runtime.Step(30);
  // Equal times go out in track order; the unbound track speaks to the director's own node.
  EXPECT_EQ(heard, (Journal{"units:Run@6", "camera:Shake@6", "stage:Done@12"}));
}

TEST_F(TimelineTest, LoopRepeatsSignalsAndHoldKeepsPlaying) {
  timeline->AddSignalTrack("Main").Add(0, "Tick").Add(0.25, "Tock");
  timeline->Duration = 0.5;
  Listen(stage, "stage", {"Tick", "Tock"});

  director.ExtrapolationMode = DirectorWrapMode::Loop;
  director.Play(timeline);
  // A pass is 30 frames. "Tick" at time 0 goes out on the first frame and again on each wrap,
  // frames 30 and 60, while "Tock" follows 15 frames after the pass began.
  runtime.Step(60);
  EXPECT_EQ(heard, (Journal{"stage:Tick@1", "stage:Tock@15", "stage:Tick@30", "stage:Tock@45", "stage:Tick@60"}));
  EXPECT_TRUE(director.IsPlaying());

  heard.clear();
  director.Stop();
  director.ExtrapolationMode = DirectorWrapMode::Hold;
  // Play without an argument starts the same timeline again from 0, so "Tick" is heard once more
  // on frame 61.
  director.Play();
  runtime.Step(90);
  EXPECT_EQ(heard, (Journal{"stage:Tick@61", "stage:Tock@75"}));
  EXPECT_TRUE(director.IsPlaying());
  // Hold pins the time at the duration: the director keeps playing, but neither a wrap nor a
  // repeated signal follows.
  EXPECT_DOUBLE_EQ(director.Time(), 0.5);
}

TEST_F(TimelineTest, ScrubbingSkipsSignalsAndDisabledReceiversIgnoreThem) {
  timeline->AddSignalTrack("Main").Add(0.1, "A").Add(0.6, "B").Add(0.9, "C");
  timeline->Duration = 1;
  Listen(stage, "stage", {"A", "B", "C"});
  director.Play(timeline);
  // The jump passes over "A" at 0.1 s without sending it. From 0.5 s, "B" is 0.1 s away and
  // arrives on frame 6.
  director.SetTime(0.5);
  runtime.Step(8);  // passes B at 0.6 s
  stage->GetComponent<SignalReceiver>()->SetEnabled(false);
  runtime.Step(20);  // C goes out to a disabled receiver
  EXPECT_EQ(heard, (Journal{"stage:B@6"}));
}

TEST_F(TimelineTest, AReactionThatStopsTheDirectorEndsThePass) {
  // Both signals fall due in the same frame, "First" ahead of "Second" in the order added.
  timeline->AddSignalTrack("Main").Add(0.1, "First").Add(0.1, "Second");
  timeline->Duration = 1;
  auto& receiver = stage->AddComponent<SignalReceiver>();
  receiver.AddReaction("First", [&] {
    heard.push_back("First");
    // Stops the director while it is still handing out this frame's signals. "Second" is already
    // due, but must not go out any more.
    director.Stop();
  });
  receiver.AddReaction("Second", [&] { heard.push_back("Second"); });
  director.Play(timeline);
  runtime.Step(30);
  EXPECT_EQ(heard, (Journal{"First"}));
  // Both reactions are registered, so the silence of "Second" comes from the stop and not from a
  // missing reaction.
  EXPECT_EQ(receiver.GetRegisteredSignals(), (std::vector<std::string>{"First", "Second"}));
}

// Moves its node a step along x every Update, before constraints run in LateUpdate.
struct Mover : Component {
  Vec2 Step{1, 0};
  void Update() override { GetNode().SetLocalPosition(GetNode().LocalPosition() + Step); }
};

TEST(PositionConstraintTest, FollowsItsSourcesInTheSameFrame) {
  Runtime runtime;
  Node* a = Node::Create("A");
  a->AddComponent<Mover>();
  Node* b = Node::Create("B");
  b->SetPosition({10, 10});
  Node* parent = Node::Create("Parent");
  parent->SetPosition({100, 0});
  Node* finger = parent->CreateChild("Finger");
  auto& constraint = finger->AddComponent<PositionConstraint>();

  // Setting index 0 on an empty list creates the entry.
  constraint.SetSource(0, {a, 1});
  runtime.Step(3);
  // After three updates the source is at x = 3; a constraint running ahead of Mover would lag at
  // 2. The target is a world position, so under a parent at x = 100 the local x is -97.
  EXPECT_EQ(finger->Position(), (Vec2{3, 0}));
  EXPECT_EQ(finger->LocalPosition(), (Vec2{-97, 0}));

  constraint.SetSource(1, {b, 3});  // weighted average
  constraint.TranslationOffset = {0, 1};
  runtime.Step();
  // The source has moved on to x = 4, so x = (4 x 1 + 10 x 3) / 4 = 8.5. For y it is (0 + 30) / 4
  // = 7.5, plus the offset of 1.
  EXPECT_EQ(finger->Position(), (Vec2{(4 + 30) / 4.f, 7.5f + 1}));

  constraint.Weight = 0.5f;
  constraint.TranslationAtRest = {0, 0};
  runtime.Step();
  // Half weight blends halfway from the rest position to the constrained one (8.75, 8.5), giving
  // (4.375, 4.25). The rest point (0, 0) counts in world space here: the parent's x of 100 does
  // not enter.
  EXPECT_EQ(finger->Position(), (Vec2{(5 + 30) / 8.f, 8.5f / 2}));

  // Sources gone: the node stays where it was.
  Destroy(a);
  Destroy(b);
  runtime.Step();  // destroys happen at the end of the frame
  Vec2 before = finger->Position();
  runtime.Step(2);
  EXPECT_EQ(finger->Position(), before);
  // Entries whose node was destroyed stay in the list and keep their indices; they just no longer
  // pull.
  EXPECT_EQ(constraint.SourceCount(), 2);
}

TEST(PositionConstraintTest, PreservingTheOffsetKeepsTheNodeInPlace) {
  Runtime runtime;
  Node* source = Node::Create("Source");
  source->SetPosition({5, 5});
  Node* node = Node::Create("Node");
  node->SetPosition({7, 2});
  auto& constraint = node->AddComponent<PositionConstraint>();
  // Switched off before the source is added, so the step below cannot pull the node onto it.
  constraint.ConstraintActive = false;
  constraint.AddSource({source, 1});
  runtime.Step();
  EXPECT_EQ(node->Position(), (Vec2{7, 2}));
  // Stores the current distance, (7, 2) - (5, 5) = (2, -3), so the source at (6, 6) puts the node
  // at (8, 3).
  constraint.ActivateAndPreserveOffset();
  source->SetPosition({6, 6});
  runtime.Step();
  EXPECT_EQ(node->Position(), (Vec2{8, 3}));
  // A frozen axis keeps its present value: x goes to the source's 6 with no offset, y stays at 3.
  constraint.FreezeY = true;
  constraint.ActivateWithZeroOffset();
  runtime.Step();
  EXPECT_EQ(node->Position(), (Vec2{6, 3}));
}

}  // namespace
