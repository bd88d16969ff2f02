// Triggers and adapters: the boolean splitter, the lifecycle trigger, the on-screen trigger's
// dwell in game time, the interval trigger's timer, and the transform binder publishing and
// withdrawing its node.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/LifecycleEventTrigger.h"
#include "StateChannels/OnScreenEventTrigger.h"
#include "StateChannels/TimeIntervalEventTrigger.h"
#include "StateChannels/TransformBinder.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

using namespace Tesk::Tools;

namespace {

using Journal = std::vector<std::string>;

TEST(BooleanEventSplitter, EachCallInvokesExactlyOneList) {
  platform::Runtime runtime;
  auto& splitter = platform::Node::Create("Splitter")->AddComponent<BooleanEventSplitter>();
  Journal journal;
  splitter.OnTrueEventTriggered.Bind([&] { journal.push_back("true"); });
  splitter.OnFalseEventTriggered.Bind([&] { journal.push_back("false"); });
  splitter.OnValueChanged(true);
  splitter.OnValueChanged(true);
  splitter.OnValueChanged(false);
  EXPECT_EQ(journal, (Journal{"true", "true", "false"}));
}

TEST(LifecycleEventTrigger, FiresOnEachStepOfItsLifecycle) {
  platform::Runtime runtime;
  Journal journal;
  LifecycleEventTrigger* trigger = nullptr;
  platform::Node* node = platform::Instantiate(nullptr, "Trigger", [&](platform::Node& n) {
    trigger = &n.AddComponent<LifecycleEventTrigger>();
    trigger->OnAwakeEvent.Bind([&] { journal.push_back("awake"); });
    trigger->OnStartEvent.Bind([&] { journal.push_back("start"); });
    trigger->OnEnableEvent.Bind([&] { journal.push_back("enable"); });
    trigger->OnDisableEvent.Bind([&] { journal.push_back("disable"); });
    trigger->OnApplicationPauseEvent.Bind([&](bool paused) { journal.push_back(paused ? "pause" : "resume"); });
    trigger->OnDestroyEvent.Bind([&] { journal.push_back("destroy"); });
  });
  runtime.Step();
  node->SetActive(false);
  node->SetActive(true);
  runtime.NotifyPause(true);
  runtime.NotifyPause(false);
  platform::Destroy(node);
  runtime.Step();
  EXPECT_EQ(journal, (Journal{"awake", "enable", "start", "disable", "enable", "pause", "resume", "disable", "destroy"}));
}

// A 1000 × 1000 viewport centred on the origin, a 100 × 100 content element inside it whose
// centre the test moves, and the trigger on a node of its own.
class OnScreenTriggerTest : public ::testing::Test {
 protected:
  OnScreenTriggerTest() {
    platform::Node* root = platform::Node::Create("Canvas");
    platform::RectTransform::Of(*root).SetSizeDelta({1000, 1000});
    platform::Node* contentNode = root->CreateChild("Card");
    content = &platform::RectTransform::Of(*contentNode);
    content->SetSizeDelta({100, 100});
    MoveContent({5000, 0});
    platform::Instantiate(root, "Trigger", [&](platform::Node& node) {
      trigger = &node.AddComponent<OnScreenEventTrigger>();
      trigger->Content = content;
      trigger->OnScreenEvent.Bind([&] { fired.push_back(platform::Time::TimeSinceStart()); });
    });
  }

  void MoveContent(platform::Vec2 centre) { content->SetAnchoredPosition(centre); }

  // Steps frames, the content outside, until the game clock reaches `seconds`; answers the time
  // of the last of them, the last frame the content was seen outside.
  double StepOutsideUntil(double seconds) {
    MoveContent({5000, 0});
    runtime.StepUntil([&] { return platform::Time::TimeSinceStart() >= seconds; });
    runtime.Step();
    return platform::Time::TimeSinceStart();
  }

  // Steps one frame at a time until the trigger fires (at most `frames`); answers the time of
  // the frame before the firing one.
  double StepUntilFired(int frames) {
    const size_t before = fired.size();
    double previous = platform::Time::TimeSinceStart();
    for (int i = 0; i < frames && fired.size() == before; ++i) {
      previous = platform::Time::TimeSinceStart();
      runtime.Step();
    }
    return previous;
  }

  platform::Runtime runtime;
  platform::RectTransform* content = nullptr;
  OnScreenEventTrigger* trigger = nullptr;
  std::vector<double> fired;
};

TEST_F(OnScreenTriggerTest, FiresOnceTheContentStayedInsideLongerThanTheDwell) {
  ASSERT_NE(trigger->Viewport(), nullptr);
  const double lastOutside = StepOutsideUntil(10.0);
  MoveContent({0, 0});
  const double beforeFiring = StepUntilFired(200);
  ASSERT_EQ(fired.size(), 1u);
  EXPECT_GT(fired[0] - lastOutside, 0.8);
  EXPECT_LE(beforeFiring - lastOutside, 0.8);

  // Not again while it stays.
  runtime.Step(180);
  EXPECT_EQ(fired.size(), 1u);

  // Out for one frame and back: the next dwell counts from that frame.
  MoveContent({0, 480});
  runtime.Step();
  const double outAgain = platform::Time::TimeSinceStart();
  EXPECT_FALSE(trigger->IsOnScreenTriggered());
  MoveContent({0, 0});
  StepUntilFired(200);
  ASSERT_EQ(fired.size(), 2u);
  EXPECT_GT(fired[1] - outAgain, 0.8);
  EXPECT_LT(fired[1] - outAgain, 0.8 + 1.5 / 60);
}

TEST_F(OnScreenTriggerTest, TouchingTheEdgeCountsAsInside) {
  StepOutsideUntil(1.0);
  MoveContent({450, -450});  // the content's right and bottom edges lie on the viewport's
  runtime.Step(60);
  EXPECT_EQ(fired.size(), 1u);
  EXPECT_FLOAT_EQ(trigger->ContentBounds().Max().x, trigger->ViewportBounds().Max().x);
}

TEST_F(OnScreenTriggerTest, TheDwellIsGameTimeSoAPauseHoldAndTheTimeScaleStretchIt) {
  const double lastOutside = StepOutsideUntil(1.0);
  MoveContent({0, 0});
  {
    platform::PauseHold hold;
    runtime.Step(300);  // five real seconds, no game time
    EXPECT_TRUE(fired.empty());
  }
  platform::Time::SetTimeScale(0.5f);
  int frames = 0;
  while (fired.empty() && frames < 400) {
    runtime.Step();
    ++frames;
  }
  platform::Time::SetTimeScale(1);
  ASSERT_EQ(fired.size(), 1u);
  // 0.8 s of game time at half speed is 96 frames of 1/60 s, give or take the rounding of the
  // clock.
  EXPECT_NEAR(frames, 97, 1);
  EXPECT_GT(fired[0] - lastOutside, 0.8);
}

TEST_F(OnScreenTriggerTest, ContentThatNoLongerExistsIsNotOnScreen) {
  StepOutsideUntil(1.0);
  MoveContent({0, 0});
  runtime.Step(60);
  ASSERT_EQ(fired.size(), 1u);

  // The viewport's origin lies inside it, so a missing content counted as a box at the origin
  // would fire again here.
  platform::Destroy(&content->GetNode());
  runtime.Step();  // the content goes at the end of this frame
  runtime.Step();
  EXPECT_FALSE(trigger->IsOnScreenTriggered());
  runtime.Step(300);
  EXPECT_EQ(fired.size(), 1u);
}

TEST(OnScreenEventTrigger, IdleWithoutAViewport) {
  platform::Runtime runtime;
  std::vector<int> fired;
  // The content's root is a plain node, no layout rectangle.
  platform::Node* root = platform::Node::Create("World");
  platform::RectTransform& card = platform::RectTransform::Of(*root->CreateChild("Card"));
  OnScreenEventTrigger* withRootless = nullptr;
  OnScreenEventTrigger* withoutContent = nullptr;
  platform::Instantiate(nullptr, "Triggers", [&](platform::Node& node) {
    withRootless = &node.CreateChild("a")->AddComponent<OnScreenEventTrigger>();
    withRootless->Content = &card;
    withRootless->OnScreenEvent.Bind([&] { fired.push_back(1); });
    withoutContent = &node.CreateChild("b")->AddComponent<OnScreenEventTrigger>();
    withoutContent->OnScreenEvent.Bind([&] { fired.push_back(2); });
  });
  runtime.Step(120);
  EXPECT_EQ(withRootless->Viewport(), nullptr);
  EXPECT_EQ(withoutContent->Viewport(), nullptr);
  EXPECT_TRUE(fired.empty());
  // Each trigger's own node got a layout rectangle.
  EXPECT_NE(withRootless->GetNode().GetComponent<platform::RectTransform>(), nullptr);
}

class IntervalTriggerTest : public ::testing::Test {
 protected:
  TimeIntervalEventTrigger& MakeTrigger(float initial, float poll) {
    TimeIntervalEventTrigger* trigger = nullptr;
    platform::Instantiate(nullptr, "Timer", [&](platform::Node& node) {
      trigger = &node.AddComponent<TimeIntervalEventTrigger>();
      trigger->InitialTime = initial;
      trigger->PollTime = poll;
      trigger->OnInitialEvent.Bind([&] { initialAt.push_back(platform::Time::TimeSinceStart()); });
      trigger->OnPollEvent.Bind([&] { pollAt.push_back(platform::Time::TimeSinceStart()); });
    });
    return *trigger;
  }

  platform::Runtime runtime;
  std::vector<double> initialAt, pollAt;
};

constexpr double OneFrame = 1.0 / 60;

TEST_F(IntervalTriggerTest, WithoutPollTimeItFiresTheInitialEventOnce) {
  MakeTrigger(2, 0);
  runtime.Step();  // starts
  const double start = platform::Time::TimeSinceStart();
  runtime.Step(60 * 6);
  ASSERT_EQ(initialAt.size(), 1u);
  EXPECT_NEAR(initialAt[0] - start, 2.0, 1.5 * OneFrame);
  EXPECT_TRUE(pollAt.empty());
}

TEST_F(IntervalTriggerTest, WithPollTimeItRepeatsUntilTheNodeIsDeactivated) {
  TimeIntervalEventTrigger& trigger = MakeTrigger(2, 1);
  runtime.Step();
  const double start = platform::Time::TimeSinceStart();
  runtime.Step(60 * 5 + 30);  // to 5.5 s after the start
  ASSERT_EQ(initialAt.size(), 1u);
  ASSERT_EQ(pollAt.size(), 3u);
  EXPECT_NEAR(pollAt[0] - start, 3.0, 3 * OneFrame);
  for (size_t i = 1; i < pollAt.size(); ++i) EXPECT_NEAR(pollAt[i] - pollAt[i - 1], 1.0, 1.5 * OneFrame);

  // Disabling the component alone does not stop the timer.
  trigger.SetEnabled(false);
  runtime.Step(60);
  EXPECT_EQ(pollAt.size(), 4u);

  // Deactivating the node ends it for good.
  trigger.GetNode().SetActive(false);
  runtime.Step(120);
  trigger.GetNode().SetActive(true);
  trigger.SetEnabled(true);
  runtime.Step(180);
  EXPECT_EQ(pollAt.size(), 4u);
  EXPECT_FALSE(trigger.IsRunning());
}

TEST_F(IntervalTriggerTest, APollTimeSetToZeroWhileRunningFiresOnceAFrame) {
  TimeIntervalEventTrigger& trigger = MakeTrigger(0, 1);
  runtime.Step(2);  // start, then the initial event one frame later
  ASSERT_EQ(initialAt.size(), 1u);
  trigger.PollTime = 0;
  runtime.Step(70);  // the one-second wait under way ends first, then one event per frame
  EXPECT_GE(pollAt.size(), 2u);
  EXPECT_LE(pollAt.size(), 12u);
  const size_t before = pollAt.size();
  runtime.Step(10);
  EXPECT_EQ(pollAt.size(), before + 10);
}

TEST(TransformBinder, PublishesItsNodeWhileEnabled) {
  RuntimeVariableTransform selected;
  platform::Runtime runtime;
  std::vector<platform::Node*> heard;
  auto record = [&](const platform::Handle<platform::Node>& node) { heard.push_back(node.Get()); };
  selected.AddListener(Listener<platform::Handle<platform::Node>>::Of(record));

  TransformBinder* binder = nullptr;
  platform::Node* node = platform::Instantiate(nullptr, "Hero", [&](platform::Node& n) {
    binder = &n.AddComponent<TransformBinder>();
    binder->ReferenceComponent.SetVariable(&selected);
  });
  EXPECT_EQ(selected.Value().Get(), node);
  binder->SetEnabled(false);
  EXPECT_FALSE(selected.Value());
  binder->SetEnabled(true);
  EXPECT_EQ(selected.Value().Get(), node);
  EXPECT_EQ(heard, (std::vector<platform::Node*>{node, nullptr, node}));

  // Destroyed, it withdraws itself before it goes.
  platform::Destroy(node);
  runtime.Step();
  EXPECT_EQ(selected.Value().RawPointer(), nullptr);
  selected.RemoveListener(Listener<platform::Handle<platform::Node>>::Of(record));
}

TEST(TransformBinder, AConstantReferenceKeepsTheNodeAndRaisesItsOwnListeners) {
  platform::Runtime runtime;
  TransformBinder* binder = nullptr;
  int raises = 0;
  auto count = [&] { ++raises; };
  platform::Node* node = platform::Instantiate(nullptr, "Hero", [&](platform::Node& n) {
    binder = &n.AddComponent<TransformBinder>();
    binder->ReferenceComponent.AddListener(Listener<>::Of(count));
  });
  EXPECT_EQ(binder->ReferenceComponent.Value().Get(), node);
  node->SetActive(false);
  EXPECT_FALSE(binder->ReferenceComponent.Value());
  EXPECT_EQ(raises, 2);
  binder->ReferenceComponent.RemoveListener(Listener<>::Of(count));
}

}  // namespace
