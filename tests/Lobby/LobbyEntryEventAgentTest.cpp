// The lobby's entry queue on the real frame loop: steps queue themselves through the shared
// event, wait for the loading flag, run one at a time by priority, and a step that fails, is
// cancelled or is gone holds nothing up.
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "Global/RunAssets.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetTypeRegistry.h"
#include "Lobby/ILobbyEntryEvent.h"
#include "Lobby/LobbyEntryEventAgent.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

using namespace platform;
using Vorlen::GameEventILobbyEvent;
using Vorlen::Lobby::ILobbyEntryEvent;
using Vorlen::Lobby::LobbyEntryEventAgent;

namespace {

// What the steps did, in order: one record per run.
struct StepRun {
  std::string Name;
  int64_t StartFrame = -1;
  int64_t EndFrame = -1;  // -1 while running, or when the run never reached its end
};

// Only Throws and CancelledWithItsComponent change what OnLobbyEntryEvent does. The latter merely
// ties the wait to the component, so the cancellation happens only if the test also destroys the
// node while the step runs.
enum class Ending { Normally, Throws, CancelledWithItsComponent };

// A step that lasts a number of frames and writes down when it started and ended.
class JournalStep : public Component, public ILobbyEntryEvent {
 public:
  std::string Name;
  int StepPriority = 0;
  int Frames = 3;
  Ending End = Ending::Normally;
  // Journal and Channel are borrowed from the fixture. AddStep sets both, and Queue and
  // OnLobbyEntryEvent use them without a null check.
  std::vector<StepRun>* Journal = nullptr;
  GameEventILobbyEvent* Channel = nullptr;

  bool IsEventProgress() const override { return _progress; }
  int Priority() const override { return StepPriority; }
  void Queue() { Channel->RaiseEvent(this); }

  Task<> OnLobbyEntryEvent() override {
    _progress = true;
    // The record is remembered by index, not by reference, because a later run's push_back may
    // reallocate the vector while this one is still waiting.
    size_t run = Journal->size();
    Journal->push_back({Name, Time::FrameCount(), -1});
    // A default token is never cancelled, so in the other two cases the wait runs its full length.
    // The code after the wait uses the step's own fields, so a test that destroys a step in
    // mid-run has to pick CancelledWithItsComponent.
    CancellationToken token = End == Ending::CancelledWithItsComponent ? GetCancellationTokenOnDestroy()
                                                                         : CancellationToken{};
    // The journal outlives every step; the step itself may be gone once the wait ends.
    std::vector<StepRun>* journal = Journal;
    co_await DelayFrame(Frames, token);
    (*journal)[run].EndFrame = Time::FrameCount();
    _progress = false;
    // The throw comes after EndFrame is written and _progress cleared, so a failing run still
    // looks finished in the journal. The text, such as "broken broke", is what the failure test
    // searches for in the log.
    if (End == Ending::Throws) throw std::runtime_error(Name + " broke");
  }

 private:
  bool _progress = false;
};

class LobbyEntryQueueTest : public ::testing::Test {
 protected:
  LobbyEntryQueueTest() {
    // The flag and the channel are assigned inside the callback so that they are in place when the
    // agent starts listening; ListensOnlyWhileEnabled expects it on the channel before a single
    // frame has run.
    Instantiate(nullptr, "EntryEvents", [&](Node& node) {
      agent = &node.AddComponent<LobbyEntryEventAgent>();
      agent->_sceneLoadingCompleted = &loaded;
      agent->_registerEntryEvent = &channel;
    });
  }

  // Creates the step on a node of its own but doesn't queue it; the caller does that with Queue().
  // The reference is good only until that node is destroyed.
  JournalStep& AddStep(const std::string& name, int priority, int frames = 3, Ending end = Ending::Normally) {
    JournalStep* step = nullptr;
    Instantiate(nullptr, name, [&](Node& node) {
      step = &node.AddComponent<JournalStep>();
      step->Name = name;
      step->StepPriority = priority;
      step->Frames = frames;
      step->End = end;
      step->Journal = &journal;
      step->Channel = &channel;
    });
    return *step;
  }

  // Records are added when a run starts, so this is the starting order and includes runs that
  // failed or were cancelled.
  std::vector<std::string> Order() const {
    std::vector<std::string> names;
    for (const StepRun& r : journal) names.push_back(r.Name);
    return names;
  }

  // Each step starts in a later frame than the one before it ended: never two at once.
  void ExpectOneAfterAnother() const {
    // Neighbours are compared, so an empty journal or a single run passes, and the last run's end
    // isn't checked. A run with EndFrame 35 needs the next StartFrame to be 36 or more.
    for (size_t i = 1; i < journal.size(); ++i) {
      ASSERT_GE(journal[i - 1].EndFrame, 0) << journal[i - 1].Name << " never ended";
      EXPECT_GT(journal[i].StartFrame, journal[i - 1].EndFrame) << journal[i].Name << " after " << journal[i - 1].Name;
    }
  }

  // Members are destroyed in reverse order, so the flag and the channel, declared before the
  // runtime, are still there while it is torn down.
  Tesk::Tools::RuntimeVariableBool loaded;
  GameEventILobbyEvent channel;
  Runtime runtime;
  LobbyEntryEventAgent* agent = nullptr;
  std::vector<StepRun> journal;
};

// The agent and every step ask the asset database for the same channel file.
TEST(LobbyEntryChannel, TheChannelFileLoadsAsOneSharedEventOfItsClass) {
  platform::AssetTypeRegistry types;
  Vorlen::RegisterRunAssets(types);
  // The directory doesn't exist, so the channel can come only from the memory asset added next.
  platform::AssetDatabase db("/nonexistent-vorlen-assets", types);
  db.AddMemoryAsset("Channels/Lobby/GameEventILobbyEvent", R"({"type": "GameEventILobbyEvent"})");
  auto* agentSide = db.Load<GameEventILobbyEvent>("Channels/Lobby/GameEventILobbyEvent");
  auto* stepSide = db.Load<GameEventILobbyEvent>("Channels/Lobby/GameEventILobbyEvent");
  ASSERT_NE(agentSide, nullptr);
  // The same pointer matters because listeners belong to one event object: a step raising a second
  // copy would not reach an agent listening on the first.
  EXPECT_EQ(agentSide, stepSide);
}

TEST_F(LobbyEntryQueueTest, StepsQueuedBeforeTheSceneHasLoadedWaitThenRunByPriority) {
  // Queued from the largest priority number to the smallest, so running in arrival order would
  // fail the check below.
  AddStep("tutorial", 2).Queue();
  AddStep("bottom bar", 1).Queue();
  AddStep("battle panel", 0).Queue();
  runtime.Step(30);
  EXPECT_TRUE(journal.empty());
  EXPECT_EQ(agent->QueuedCount(), 3);

  loaded.SetValue(true);
  runtime.Step(40);
  EXPECT_EQ(Order(), (std::vector<std::string>{"battle panel", "bottom bar", "tutorial"}));
  ExpectOneAfterAnother();
  EXPECT_EQ(journal.front().StartFrame, 32) << "the flag is seen in frame 31, the first step taken one frame later";
  EXPECT_EQ(agent->QueuedCount(), 0);
}

TEST_F(LobbyEntryQueueTest, ANextStepStartsOneFrameAfterThePreviousEnded) {
  loaded.SetValue(true);
  AddStep("first", 0, 5).Queue();
  AddStep("second", 0, 5).Queue();
  runtime.Step(20);
  ASSERT_EQ(journal.size(), 2u);
  // Stricter than ExpectOneAfterAnother, which accepts a gap of any length: here the next start
  // must be exactly one frame later.
  EXPECT_EQ(journal[1].StartFrame, journal[0].EndFrame + 1);
}

struct OrderCase {
  const char* Name;
  std::vector<std::pair<std::string, int>> Queued;  // in raise order; a name queued twice is one step
  std::vector<std::string> Expected;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.Name; }

class LobbyEntryOrder : public LobbyEntryQueueTest, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(LobbyEntryOrder, SmallestPriorityFirstAndArrivalOrderAmongEquals) {
  const OrderCase& c = GetParam();
  std::map<std::string, JournalStep*> steps;
  for (const auto& [name, priority] : c.Queued) {
    // A step is created at its name's first appearance and keeps that entry's priority. For a, b,
    // a, panel this makes three steps but four raises, hence four runs.
    if (!steps.count(name)) steps[name] = &AddStep(name, priority);
    steps[name]->Queue();
  }
  // The flag is set only after every raise, so the whole queue is there to be ordered before the
  // first step is picked.
  loaded.SetValue(true);
  runtime.Step(100);
  EXPECT_EQ(Order(), c.Expected);
  ExpectOneAfterAnother();
}

INSTANTIATE_TEST_SUITE_P(
    Queues, LobbyEntryOrder,
    ::testing::Values(
        OrderCase{"BottomBarBeforeBattlePanelInOneFrame", {{"bar", 1}, {"panel", 0}}, {"panel", "bar"}},
        OrderCase{"EqualPrioritiesInArrivalOrder", {{"a", 2}, {"b", 2}, {"c", 2}}, {"a", "b", "c"}},
        OrderCase{"AStepQueuedTwiceRunsTwiceInItsArrivalPlaces",
                  {{"a", 1}, {"b", 1}, {"a", 1}, {"panel", 0}},
                  {"panel", "a", "b", "a"}},
        OrderCase{"NegativePrioritiesComeFirst", {{"late", 3}, {"early", -1}}, {"early", "late"}}),
    [](const ::testing::TestParamInfo<OrderCase>& info) { return std::string(info.param.Name); });

TEST_F(LobbyEntryQueueTest, AStepQueuedWhileAnotherRunsWaitsForIt) {
  loaded.SetValue(true);
  AddStep("tutorial", 2, 10).Queue();
  JournalStep& bar = AddStep("bottom bar", 1);
  JournalStep& panel = AddStep("battle panel", 0);
  // Four frames are enough for the tutorial to start, but not to get through its ten-frame wait,
  // so both raises below arrive in mid-run. The bar is raised first, yet the panel's smaller
  // number puts it ahead.
  runtime.Step(4);
  ASSERT_EQ(Order(), std::vector<std::string>{"tutorial"});
  bar.Queue();
  panel.Queue();
  runtime.Step(40);
  EXPECT_EQ(Order(), (std::vector<std::string>{"tutorial", "battle panel", "bottom bar"}));
  ExpectOneAfterAnother();
}

TEST_F(LobbyEntryQueueTest, ListensOnlyWhileEnabled) {
  loaded.SetValue(true);
  EXPECT_EQ(channel.TypedListenerCount(), 1u);
  JournalStep& step = AddStep("panel", 0);
  agent->SetEnabled(false);
  EXPECT_EQ(channel.TypedListenerCount(), 0u);
  // A raise that nobody listens to is lost, not kept for later: the single "panel" at the end
  // comes from the second Queue().
  step.Queue();
  EXPECT_EQ(agent->QueuedCount(), 0);

  agent->SetEnabled(true);
  step.Queue();
  runtime.Step(10);
  EXPECT_EQ(Order(), std::vector<std::string>{"panel"});
}

TEST_F(LobbyEntryQueueTest, AnIdleQueueHoldsOneFrameWaitAndNothingMore) {
  loaded.SetValue(true);
  runtime.Step(3);
  // The baseline is taken once the loop has settled. Comparing every later frame with it would
  // reveal an idle loop that piles up frames.
  size_t frames = Scheduler::Instance().LiveFrameCount();
  for (int i = 0; i < 50; ++i) {
    runtime.Step();
    ASSERT_EQ(Scheduler::Instance().WaitingCount(), 1u);
    ASSERT_EQ(Scheduler::Instance().LiveFrameCount(), frames);
  }
}

TEST_F(LobbyEntryQueueTest, WithoutALoadingFlagTheQueueRunsAtOnce) {
  // The fixture's own flag stays false, so the step can run only if a missing flag counts as
  // loaded.
  agent->_sceneLoadingCompleted = nullptr;
  AddStep("panel", 0).Queue();
  runtime.Step(10);
  EXPECT_EQ(Order(), std::vector<std::string>{"panel"});
}

// A step that fails ends the queue for this visit: the steps queued after it never run, and the
// failure is logged. A step whose task is cancelled is no failure: the queue goes on.
struct FailureCase {
  const char* Name;
  Ending End;
  // Covers the steps already queued behind the broken one as well as one queued long afterwards.
  bool LaterStepsRun;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class LobbyEntryFailures : public LobbyEntryQueueTest, public ::testing::WithParamInterface<FailureCase> {};

TEST_P(LobbyEntryFailures, OnlyAFailureEndsTheVisitsQueue) {
  const FailureCase& c = GetParam();
  LogCapture log;
  loaded.SetValue(true);
  // Queued last but with the smallest priority number, so it runs first. Its five frames keep it
  // waiting after the three stepped below, which lets Destroy hit it in mid-run.
  JournalStep& broken = AddStep("broken", 0, 5, c.End);
  AddStep("bar", 1).Queue();
  AddStep("tutorial", 2).Queue();
  broken.Queue();
  runtime.Step(3);
  ASSERT_EQ(Order(), std::vector<std::string>{"broken"});
  if (c.End == Ending::CancelledWithItsComponent) Destroy(&broken.GetNode());

  runtime.Step(30);
  AddStep("later", 0).Queue();
  runtime.Step(10);
  const std::vector<std::string> expected = c.LaterStepsRun ? std::vector<std::string>{"broken", "bar", "tutorial", "later"}
                                                            : std::vector<std::string>{"broken"};
  EXPECT_EQ(Order(), expected);
  const bool failed = c.End == Ending::Throws;
  EXPECT_EQ(log.Contains(LogLevel::Error, "broken broke"), failed);
  EXPECT_EQ(log.Count(LogLevel::Error), failed ? 1 : 0);
  if (failed) {
    // A living idle loop would show one wait here, as in
    // AnIdleQueueHoldsOneFrameWaitAndNothingMore.
    EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u) << "the loop waits no more";
  }
}

INSTANTIATE_TEST_SUITE_P(Steps, LobbyEntryFailures,
                         ::testing::Values(FailureCase{"Throws", Ending::Throws, false},
                                           FailureCase{"CancelledWithItsComponent", Ending::CancelledWithItsComponent,
                                                       true}),
                         [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

TEST_F(LobbyEntryQueueTest, AStepDestroyedWhileQueuedIsSkipped) {
  loaded.SetValue(true);
  JournalStep& gone = AddStep("gone", 0);
  gone.Queue();
  AddStep("bar", 1).Queue();
  // No frame has run yet, so the step is destroyed while queued and would have been picked first
  // by its priority.
  Destroy(&gone.GetNode());
  runtime.Step(10);
  EXPECT_EQ(Order(), std::vector<std::string>{"bar"});
}

TEST_F(LobbyEntryQueueTest, DestroyingTheAgentLetsTheRunningStepFinishAndRunsNothingAfter) {
  loaded.SetValue(true);
  AddStep("panel", 0, 10).Queue();
  AddStep("bar", 1).Queue();
  runtime.Step(3);
  ASSERT_EQ(Order(), std::vector<std::string>{"panel"});
  Destroy(&agent->GetNode());
  runtime.Step(30);
  ASSERT_EQ(Order(), std::vector<std::string>{"panel"});
  // An end frame shows that the panel's wait completed although the agent was destroyed in the
  // middle of it.
  EXPECT_GE(journal[0].EndFrame, 0);
  EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
}

TEST_F(LobbyEntryQueueTest, DestroyingTheAgentBeforeTheSceneHasLoadedLeavesNoWaitBehind) {
  AddStep("panel", 0).Queue();
  // Lets the agent begin waiting for the flag, so that destroying it has a pending wait to end.
  // Setting the flag afterwards checks that nothing is left to wake up and run the panel.
  runtime.Step(2);
  Destroy(&agent->GetNode());
  runtime.Step(2);
  EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
  loaded.SetValue(true);
  runtime.Step(5);
  EXPECT_TRUE(journal.empty());
}

}  // namespace
