// The animator on the real frame loop at 60 frames per second: clip sampling, transitions on
// each parameter kind, triggers, Play, override controllers, state behaviours and clip events.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/AnimatorOverrideController.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/Image.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

using Journal = std::vector<std::string>;

// A clip that parks the Body child at a fixed x, so the playing state can be read off the node.
std::shared_ptr<AnimationClip> MarkerClip(const std::string& name, float x, float length, bool loop) {
  // The clip's name matters as well as its movement: the override controller looks clips up by it.
  auto clip = std::make_shared<AnimationClip>(name, length, loop);
  // Two keys with the same x at both ends make every sample between them return x, so BodyX() does
  // not depend on how far the clip has played.
  clip->AddPosition("Body", {{0, {x, 0}}, {length, {x, 0}}});
  return clip;
}

// Shared rig: a Unit node with a Body child and one controller. Tests fill the controller, call
// Start, then step the runtime and read the result through State and BodyX.
class AnimatorTest : public ::testing::Test {
 protected:
  // Members are built in the order they are declared, so the runtime exists before the nodes and
  // outlives them. Body also needs unit to be set first, so keep this order.
  Runtime runtime;
  Node* unit = Node::Create("Unit");
  Node* body = unit->CreateChild("Body");
  std::shared_ptr<AnimatorController> controller = std::make_shared<AnimatorController>("Unit");
  Animator* animator = nullptr;

  // Idle (x = 1, looping) is the default; Run (x = 2) while the Run flag holds; Attack (x = 3,
  // 0.5 s) from any state on the Attack trigger, back to Idle when its clip has played.
  void BuildUnitGraph() {
    // The order of these four calls is the order Parameters() reports.
    // UnknownOrMistypedParametersChangeNothing reads Attack at index 1 and Hp at index 2, so a new
    // parameter belongs at the end.
    controller->AddBool("Run");
    controller->AddTrigger("Attack");
    controller->AddInt("Hp", 10);
    controller->AddFloat("Speed");
    // Idle has to be added first: nothing here names a default state, and the tests expect the
    // first one to be entered. The override test also relies on this order when it indexes the
    // clip pairs.
    controller->AddState("Idle", MarkerClip("IdleClip", 1, 1, true));
    controller->AddState("Run", MarkerClip("RunClip", 2, 1, true));
    controller->AddState("Attack", MarkerClip("AttackClip", 3, 0.5f, false));
    controller->AddState("Dead", MarkerClip("DeadClip", 4, 1, false));
    controller->AddTransition("Idle", "Run").If("Run");
    controller->AddTransition("Run", "Idle").IfNot("Run");
    controller->AddAnyStateTransition("Attack").If("Attack");
    // The exit time is in lengths of the clip, not seconds: 1 means one full play, which is 0.5 s
    // or 30 frames for AttackClip.
    controller->AddTransition("Attack", "Idle").ExitAt(1);
    // Hp starts at 10, so this stays quiet until a test lowers it. Unlike a trigger, the condition
    // is not used up and remains true for as long as Hp is below 1.
    controller->AddAnyStateTransition("Dead").Less("Hp", 1).CanTransitionToSelf = false;
  }
  // Kept apart from BuildUnitGraph so that a test can add states or behaviours to the controller
  // before an animator receives it.
  void Start() {
    animator = &unit->AddComponent<Animator>();
    animator->SetController(controller);
  }
  // Gives an empty name until the first update has entered a state.
  std::string State() const { return animator->GetCurrentAnimatorStateInfo().Name; }
  float BodyX() const { return body->LocalPosition().x; }
};

TEST(AnimationHashTest, IsFnv1aAndStableAcrossRuns) {
  // Pinned values: hashes are kept in data, so they must never change.
  EXPECT_EQ(StringToHash(""), static_cast<int>(2166136261u));
  // The constant is larger than the biggest 32-bit int, so the hash is a negative number once
  // cast. Code that keeps hashes must not treat negative values as invalid.
  EXPECT_EQ(StringToHash("a"), static_cast<int>(0xe40c292cu));
  EXPECT_EQ(Animator::StringToHash("Attack"), StringToHash("Attack"));
  // Hashing is case sensitive, so a name must be spelled exactly as it was added.
  EXPECT_NE(StringToHash("Attack"), StringToHash("attack"));
}

TEST(AnimationClipTest, SamplesKeyframesOfEveryPropertyKind) {
  Runtime runtime;
  Node* root = Node::Create("Root");
  Node* icon = root->CreateChild("Icon");
  Node* flag = root->CreateChild("Flag");
  auto& image = icon->AddComponent<Image>();
  Sprite a, b;
  a.Name = "a";
  b.Name = "b";

  AnimationClip clip("Pulse", 1.f);
  // An address is a child path, then a colon, a component and a property; the empty path in
  // AddScale means the root itself. Numbers are interpolated between keys: at 0.25 s x is halfway
  // from 0 to 10, so 5, and at 0.75 s y is halfway from -4 to 0, so -2.
  clip.AddPosition("Icon", {{0, {0, 0}}, {0.5f, {10, -4}}, {1, {10, 0}}})
      .AddScale("", {{0, {1, 1}}, {1, {2, 3}}})
      .AddRotation("Icon", {{0, 0}, {1, 90}})
      .AddColor("Icon:Image.color", {{0, Color{1, 1, 1, 1}}, {1, Color{0, 0.5f, 1, 0}}})
      .AddSprite("Icon:Image.sprite", {{0, &a}, {0.75f, &b}})
      .AddActive("Flag", {{0, true}, {0.5f, false}});

  // One row is the whole expected pose at one time. Shown and FlagActive cannot be blended, so
  // they hold the last key reached: sprite a lasts until 0.75 s, and the flag turns off exactly at
  // 0.5 s.
  struct Case {
    float Time;
    Vec2 IconPosition;
    float RootScaleY, Rotation, Green, Alpha;
    const Sprite* Shown;
    bool FlagActive;
  };
  const Case cases[] = {
      {0.f, {0, 0}, 1.f, 0.f, 1.f, 1.f, &a, true},
      {0.25f, {5, -2}, 1.5f, 22.5f, 0.875f, 0.75f, &a, true},
      {0.5f, {10, -4}, 2.f, 45.f, 0.75f, 0.5f, &a, false},
      {0.75f, {10, -2}, 2.5f, 67.5f, 0.625f, 0.25f, &b, false},
      {1.f, {10, 0}, 3.f, 90.f, 0.5f, 0.f, &b, false},
      {2.f, {10, 0}, 3.f, 90.f, 0.5f, 0.f, &b, false},  // a clip that does not loop holds its end
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Time);
    // Sampling writes straight to the nodes with no animator involved. WrapTime must come first,
    // as it turns a running time into one inside the clip: 2 s becomes 1 s here.
    clip.SampleAnimation(*root, clip.WrapTime(c.Time));
    EXPECT_NEAR(icon->LocalPosition().x, c.IconPosition.x, 1e-4f);
    EXPECT_NEAR(icon->LocalPosition().y, c.IconPosition.y, 1e-4f);
    EXPECT_NEAR(root->LocalScale().y, c.RootScaleY, 1e-4f);
    EXPECT_NEAR(icon->LocalRotation(), c.Rotation, 1e-3f);
    EXPECT_NEAR(image.GetColor().g, c.Green, 1e-4f);
    EXPECT_NEAR(image.GetColor().a, c.Alpha, 1e-4f);
    EXPECT_EQ(image.GetSprite(), c.Shown);
    EXPECT_EQ(flag->ActiveSelf(), c.FlagActive);
  }

  // Loop is read at each WrapTime call, so changing it on a finished clip takes effect at once:
  // 1.25 s in a 1 s clip wraps to 0.25 s.
  clip.Loop = true;
  EXPECT_NEAR(clip.WrapTime(1.25f), 0.25f, 1e-6f);
}

TEST(AnimationClipTest, AddressesThatNameNothingAreSkippedWithAWarning) {
  Runtime runtime;
  // Created before the tracks are added, because one of the warnings can come from adding and the
  // others from sampling.
  LogCapture log;
  Node* root = Node::Create("Root");
  AnimationClip clip("Broken", 1);
  clip.AddLinear("not an address", {{0, 1}});
  clip.AddLinear("Missing:Node.position.x", {{0, 1}});
  clip.AddLinear("Image.color.a", {{0, 1}});  // the root has no Image
  // Text that cannot be parsed never becomes a track. The other two addresses are well formed and
  // are kept, since whether their target exists is only known once there is a root to sample.
  EXPECT_EQ(clip.FloatTracks().size(), 2u);
  clip.SampleAnimation(*root, 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "not an address"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Missing:Node.position.x"));
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Image.color.a"));
}

TEST_F(AnimatorTest, DefaultStateIsEnteredOnTheFirstFrame) {
  BuildUnitGraph();
  Start();
  EXPECT_EQ(State(), "");
  runtime.Step();
  EXPECT_EQ(State(), "Idle");
  // The state is entered and its clip sampled in the same update, so the body is already in place
  // after one step.
  EXPECT_EQ(BodyX(), 1.f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.f);
  // The entering frame counts as time 0, so 30 more frames are 0.5 s, half of the one second clip.
  runtime.Step(30);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f, 1e-4f);
  EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo().IsName("Idle"));
}

TEST_F(AnimatorTest, BoolConditionMovesBothWays) {
  BuildUnitGraph();
  Start();
  runtime.Step();
  animator->SetBool("Run", true);
  runtime.Step();
  EXPECT_EQ(State(), "Run");
  EXPECT_EQ(BodyX(), 2.f);
  EXPECT_TRUE(animator->GetBool(Animator::StringToHash("Run")));
  animator->SetBool("Run", false);
  runtime.Step();
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerIsConsumedByTheTransitionThatTakesIt) {
  BuildUnitGraph();
  Start();
  runtime.Step();
  animator->SetTrigger("Attack");
  runtime.Step();
  EXPECT_EQ(State(), "Attack");
  // The any-state transition may also re-enter Attack, so a trigger left set would start the
  // attack again.
  EXPECT_FALSE(animator->IsTriggerSet(StringToHash("Attack")));
  // Attack plays its 0.5 s and returns to Idle; the consumed trigger does not fire it again.
  EXPECT_TRUE(runtime.StepUntil([&] { return State() == "Idle"; }, 60));
  runtime.Step(60);
  EXPECT_EQ(State(), "Idle");
}

TEST_F(AnimatorTest, TriggerWaitsUntilATransitionCanTakeItOrItIsReset) {
  controller->AddTrigger("Go");
  controller->AddBool("Ready");
  controller->AddState("A");
  controller->AddState("B");
  // Conditions chained on one transition must all hold.
  controller->AddTransition("A", "B").If("Go").If("Ready");
  Start();
  runtime.Step();
  animator->SetTrigger("Go");
  runtime.Step(5);
  EXPECT_EQ(State(), "A");
  // Five updates have looked at the trigger without using it up: only a transition that is taken
  // clears it.
  EXPECT_TRUE(animator->IsTriggerSet(StringToHash("Go")));
  animator->ResetTrigger("Go");
  animator->SetBool("Ready", true);
  runtime.Step(5);
  // Ready now holds, but the reset removed the earlier request, so nothing moves until Go is set
  // again.
  EXPECT_EQ(State(), "A");
  animator->SetTrigger("Go");
  runtime.Step();
  EXPECT_EQ(State(), "B");
}

TEST_F(AnimatorTest, NumericConditionsCompareWithTheThreshold) {
  controller->AddInt("I", 0);
  controller->AddFloat("F", 0);
  controller->AddState("Start");
  controller->AddState("IGreater");
  controller->AddState("IEquals");
  controller->AddState("INotEqual");
  controller->AddState("FLess");
  controller->AddTransition("Start", "IGreater").Greater("I", 5);
  controller->AddTransition("Start", "IEquals").Equals("I", 3);
  controller->AddTransition("Start", "FLess").Less("F", -0.5f);
  // Added last on purpose. Transitions are tried in the order they were added, and I = 6 and I = 3
  // satisfy this one too, so placed earlier it would hide IGreater and IEquals.
  controller->AddTransition("Start", "INotEqual").NotEqual("I", 0);

  struct Case {
    int I;
    float F;
    const char* Expected;
  };
  // The rows sit on the thresholds: 5 is not greater than 5 and falls through to INotEqual, and
  // -0.5 is not less than -0.5, so the state stays at Start.
  const Case cases[] = {
      {0, 0, "Start"}, {6, 0, "IGreater"}, {5, 0, "INotEqual"}, {3, 0, "IEquals"}, {0, -1, "FLess"}, {0, -0.5f, "Start"},
  };
  Start();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Expected);
    // The explicit time forces a fresh entry even if the last row ended in Start. The previous
    // row's values are still set during this step, so the table relies on a played state not being
    // left in the update that enters it.
    animator->Play("Start", 0);
    runtime.Step();
    animator->SetInteger("I", c.I);
    animator->SetFloat("F", c.F);
    runtime.Step();
    EXPECT_EQ(State(), c.Expected);
    EXPECT_EQ(animator->GetInteger("I"), c.I);
    EXPECT_EQ(animator->GetFloat("F"), c.F);
  }
}

TEST_F(AnimatorTest, AnyStateTransitionCanRefuseItsOwnState) {
  BuildUnitGraph();
  Start();
  runtime.Step();
  animator->SetInteger("Hp", 0);
  runtime.Step();
  EXPECT_EQ(State(), "Dead");
  // Twenty frames are a third of the one second clip, just above the 0.3 checked below.
  runtime.Step(20);
  // Without CanTransitionToSelf = false the Dead state would restart every frame.
  EXPECT_GT(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.3f);
}

TEST_F(AnimatorTest, PlayByNameEntersOnTheNextUpdate) {
  BuildUnitGraph();
  Start();
  runtime.Step(10);
  animator->Play("Attack");
  // Play only records the request; the state changes in the next update.
  EXPECT_EQ(State(), "Idle");
  runtime.Step();
  EXPECT_EQ(State(), "Attack");
  EXPECT_EQ(BodyX(), 3.f);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.f);

  runtime.Step(15);  // a quarter of a second: half the attack clip
  animator->Play("Attack");  // the current state carries on
  runtime.Step();
  // The 15 frames before the call plus this one make 16, so the repeated Play neither restarted
  // the clip nor cost it a frame.
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 16.f / 60.f / 0.5f, 1e-4f);
  animator->Play("Attack", 0.5f);  // an explicit time restarts there
  runtime.Step();
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f);

  LogCapture log;
  animator->Play("Nowhere");
  runtime.Step();
  EXPECT_EQ(State(), "Attack");
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Nowhere"));
}

// Run is entered although its flag is false, so IfNot("Run") would lead back to Idle on the
// following update. That is why only one step is taken before the check.
TEST_F(AnimatorTest, PlayBeforeTheFirstUpdateSkipsTheDefaultState) {
  BuildUnitGraph();
  Start();
  animator->Play("Run");
  runtime.Step();
  EXPECT_EQ(State(), "Run");
}

TEST_F(AnimatorTest, OverrideControllerSwapsClipsByOriginalName) {
  BuildUnitGraph();
  auto slime = std::make_shared<AnimatorOverrideController>(controller);
  // The key is the name of the clip being replaced, not of the state that plays it, though the two
  // are alike here.
  slime->SetOverride("AttackClip", MarkerClip("SlimeAttack", 30, 0.25f, false));
  Start();
  // Replaces the plain controller set by Start before any update has run, so no state of it is
  // ever entered.
  animator->SetController(slime);
  runtime.Step();
  EXPECT_EQ(State(), "Idle");
  EXPECT_EQ(BodyX(), 1.f);  // not overridden: the base clip plays
  animator->SetTrigger("Attack");
  runtime.Step();
  EXPECT_EQ(State(), "Attack");
  EXPECT_EQ(BodyX(), 30.f);
  EXPECT_EQ(animator->CurrentClip()->Name, "SlimeAttack");
  // The exit time follows the override's own length (0.25 s), not the original's.
  runtime.Step(15);
  EXPECT_EQ(State(), "Idle");

  auto overrides = slime->GetOverrides();
  // One pair for each clip of the base graph, in the order its states were added: Idle, Run,
  // Attack, Dead. The second half is null where nothing was overridden.
  ASSERT_EQ(overrides.size(), 4u);
  EXPECT_EQ(overrides[2].first->Name, "AttackClip");
  EXPECT_EQ(overrides[2].second->Name, "SlimeAttack");
  EXPECT_EQ(overrides[0].second, nullptr);
  EXPECT_EQ(slime->Graph(), controller.get());
}

TEST_F(AnimatorTest, UnknownOrMistypedParametersChangeNothing) {
  BuildUnitGraph();
  Start();
  LogCapture log;
  animator->SetBool("Missing", true);
  animator->SetInteger("Run", 3);  // Run is a bool
  animator->SetTrigger("Hp");      // Hp is an int
  EXPECT_FALSE(animator->GetBool("Run"));
  EXPECT_EQ(animator->GetInteger("Hp"), 10);
  EXPECT_FALSE(animator->GetBool("Missing"));
  // Three refused writes give three warnings. The count is taken after GetBool("Missing"), so
  // reading an unknown parameter must return false without adding another.
  EXPECT_EQ(log.Count(LogLevel::Warning), 3);
  ASSERT_EQ(animator->ParameterCount(), 4);
  EXPECT_EQ(animator->Parameters()[2].Name, "Hp");
  EXPECT_EQ(animator->Parameters()[2].Type, AnimatorControllerParameterType::Int);
  // Index 1 is Attack. This pins the number behind the trigger kind, so renumbering the enum fails
  // here.
  EXPECT_EQ(static_cast<int>(animator->Parameters()[1].Type), 9);
}

TEST_F(AnimatorTest, DisablingReturnsToDefaults) {
  BuildUnitGraph();
  Start();
  runtime.Step();
  animator->SetBool("Run", true);
  runtime.Step();
  EXPECT_EQ(State(), "Run");
  unit->SetActive(false);
  unit->SetActive(true);
  // Checked before any step: the parameters go back to their defaults through the toggle itself,
  // not in a later update.
  EXPECT_FALSE(animator->GetBool("Run"));
  runtime.Step();
  EXPECT_EQ(State(), "Idle");
}

// Records its enter and exit calls into a journal shared by its copies.
struct RecordingBehaviour : StateMachineBehaviour {
  // A pointer, so every copy writes to the same journal, while Entered is a plain value that each
  // copy counts for itself.
  Journal* Out = nullptr;
  std::string Label;
  int Entered = 0;
  void OnStateEnter(Animator&, const AnimatorStateInfo& s) override {
    ++Entered;
    Out->push_back(Label + ".Enter(" + s.Name + ")");
  }
  void OnStateExit(Animator&, const AnimatorStateInfo& s) override { Out->push_back(Label + ".Exit(" + s.Name + ")"); }
};

TEST_F(AnimatorTest, BehavioursHearExitBeforeEnterAndAreCopiedPerAnimator) {
  BuildUnitGraph();
  Journal journal;
  auto& idle = controller->FindState("Idle")->AddBehaviour<RecordingBehaviour>();
  // AddBehaviour returns the prototype held by the state. Out and Label are filled in before Start
  // so that the copies carry them; a copy with a null Out would crash on its first callback.
  idle.Out = &journal;
  idle.Label = "idle";
  auto& attack = controller->FindState("Attack")->AddBehaviour<RecordingBehaviour>();
  attack.Out = &journal;
  attack.Label = "attack";
  Start();
  Node* other = Node::Create("Other");
  // The marker clips address a child called Body, so the second node needs one as well.
  other->CreateChild("Body");
  auto& second = other->AddComponent<Animator>();
  second.SetController(controller);

  runtime.Step();
  animator->SetTrigger("Attack");
  runtime.Step();
  runtime.StepUntil([&] { return State() == "Idle"; }, 60);
  // The two opening entries are the two animators entering Idle on the same frame. Only the first
  // animator gets the trigger, so the rest is its trip to Attack and back, each exit written
  // before the enter that follows it.
  EXPECT_EQ(journal, (Journal{"idle.Enter(Idle)", "idle.Enter(Idle)", "idle.Exit(Idle)", "attack.Enter(Attack)",
                              "attack.Exit(Attack)", "idle.Enter(Idle)"}));
  // Two entries for the animator that returned to Idle and one for the other, which shows they do
  // not share an instance.
  EXPECT_EQ(animator->GetBehaviour<RecordingBehaviour>()->Entered, 2);
  EXPECT_EQ(second.GetBehaviour<RecordingBehaviour>()->Entered, 1);
  EXPECT_EQ(idle.Entered, 0);  // the prototype itself is never called
}

// Swaps the animator's controller from inside its own enter callback.
struct SwappingBehaviour : StateMachineBehaviour {
  std::shared_ptr<RuntimeAnimatorController> Next;
  // SetController runs while the animator is still in the middle of entering a state, so its
  // update must not touch the old behaviours or state after this call returns.
  void OnStateEnter(Animator& a, const AnimatorStateInfo&) override { a.SetController(Next); }
};

TEST_F(AnimatorTest, ABehaviourMayReplaceTheControllerThatHoldsIt) {
  auto next = std::make_shared<AnimatorController>("Next");
  next->AddState("Calm", MarkerClip("CalmClip", 7, 1, true));
  controller->AddState("Swap").AddBehaviour<SwappingBehaviour>().Next = next;
  Start();
  runtime.Step();  // enters Swap, whose behaviour frees the old behaviours while it runs
  // The second step gives the new controller an update in which to enter Calm, its only state.
  runtime.Step();
  EXPECT_EQ(State(), "Calm");
  EXPECT_EQ(BodyX(), 7.f);
}

TEST_F(AnimatorTest, ClipEventsFireOncePerPassAndEveryLoop) {
  auto idle = MarkerClip("IdleClip", 0, 0.5f, true);
  // In a 0.5 s loop, or 30 frames, Start is due at each wrap and Mid 15 frames later. An event at
  // time 0 must also fire on entry, and only once when the end of one pass meets the start of the
  // next.
  idle->AddEvent(0, "Start").AddEvent(0.25f, "Mid");
  controller->AddState("Idle", idle);
  Start();
  Journal heard;
  animator->OnAnimationEvent.Add([&](const AnimationEvent& e) {
    // The frame number is stored with the name, so an event that is late or fires twice shows up
    // in the comparison.
    heard.push_back(e.FunctionName + "@" + std::to_string(Time::FrameCount()));
  });
  runtime.Step(61);  // frame 1 enters at 0 s, frame 61 is 1 s in: two whole loops
  EXPECT_EQ(heard, (Journal{"Start@1", "Mid@16", "Start@31", "Mid@46", "Start@61"}));
}

TEST_F(AnimatorTest, UnscaledAnimatorRunsUnderAPauseHold) {
  BuildUnitGraph();
  Start();
  runtime.Step();
  // Holds the pause until the end of the test, so the second half runs under it too.
  PauseHold hold;
  runtime.Step(30);
  EXPECT_FLOAT_EQ(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.f);
  // Switching the mode does not make up for the paused frames: the 30 that follow bring the clip
  // to 0.5, not 1.
  animator->UpdateMode = AnimatorUpdateMode::UnscaledTime;
  runtime.Step(30);
  EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo().NormalizedTime, 0.5f, 1e-4f);
}

}  // namespace
