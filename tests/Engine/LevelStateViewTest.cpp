// The level-state view's choice of action per state, and the three small app components.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Util/ApplicationFocusEvent.h"
#include "Engine/Util/LevelStateView.h"
#include "Engine/Util/ScreenWakeLock.h"
#include "Engine/Util/UpdateAfterRenderCamera.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/util/AppServices.h"

using namespace platform;
using Tesk::Engine::LevelStateView;
using Tesk::Tools::InspectorEvent;

namespace {

// Checks which actions a level-state view runs for each change of level, and how three small
// components react to the runtime. The bound actions write their names into a shared list, which
// the tests clear before a change and compare afterwards, so both the choice and the order of
// actions count. The table-driven cases replay several changes on one view, since what a change
// does depends on the level before it. The component tests build their own Runtime and step or
// notify it by hand.
class LevelStateViewTest : public ::testing::Test {
 protected:
  // The levels cover each combination: 0 has only a state action, 1 has both kinds, 2 has only a
  // default, 3 has a state entry with nothing bound, and any other number has no entry.
  void SetUp() override {
    view = &Node::Create("Cell")->AddComponent<LevelStateView>();
    view->_actInitialize.Bind([this] { calls.push_back("init"); });
    for (int level : {0, 1}) view->_stateEvent.Add(level, Action("state " + std::to_string(level)));
    for (int level : {1, 2}) view->_defaultStateEvent.Add(level, Action("default " + std::to_string(level)));
    view->_stateEvent.Add(3, InspectorEvent<>());
  }
  // The name is captured by value because the action runs after this call has returned.
  InspectorEvent<> Action(std::string name) {
    InspectorEvent<> action;
    action.Bind([this, name] { calls.push_back(name); });
    return action;
  }

  Runtime runtime;
  LevelStateView* view = nullptr;
  std::vector<std::string> calls;
};

// Level and IsDefault go straight to SetState. Calls is the exact list expected from that one
// step, and an empty list means that no action ran.
struct StateStep {
  int Level;
  bool IsDefault;
  std::vector<std::string> Calls;
};

struct StateCase {
  const char* Name;
  bool AlwaysInitialize;
  std::vector<StateStep> Steps;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const StateCase& c, std::ostream* os) { *os << c.Name; }

class LevelStates : public LevelStateViewTest, public ::testing::WithParamInterface<StateCase> {};

TEST_P(LevelStates, RunTheActionsOfEachChange) {
  const StateCase& c = GetParam();
  view->_alwaysInitialize = c.AlwaysInitialize;
  for (const StateStep& step : c.Steps) {
    // Clearing here makes each step answer for its own actions only, while the view keeps its
    // level and its initialised state between steps.
    calls.clear();
    view->SetState(step.Level, step.IsDefault);
    EXPECT_EQ(calls, step.Calls) << c.Name << ": level " << step.Level;
    EXPECT_EQ(view->CurrentLevel(), step.Level);
  }
}

// In the first case level 0 gives init and state 0. Asking for 0 again gives nothing, even with
// the default flag, because the level has not changed; level 1 then gives state 1 without a second
// init. The fallback goes one way: level 2 without a state action runs its default, but level 0
// asked for as default runs only init and not state 0.
INSTANTIATE_TEST_SUITE_P(
    Cases, LevelStates,
    ::testing::Values(
        StateCase{"FirstChangeInitialisesThenRepeatsAreIgnored",
                  false,
                  {{0, false, {"init", "state 0"}}, {0, false, {}}, {0, true, {}}, {1, false, {"state 1"}}}},
        StateCase{"MissingStateFallsBackToTheDefault", false, {{2, false, {"init", "default 2"}}}},
        StateCase{"DefaultWinsWhenAsked", false, {{1, true, {"init", "default 1"}}}},
        StateCase{"DefaultAskedButMissing", false, {{0, true, {"init"}}}},
        StateCase{"AnEmptyEntryStopsTheFallback", false, {{3, false, {"init"}}}},
        StateCase{"UnknownLevelIsStillRecorded", false, {{7, false, {"init"}}, {7, false, {}}, {0, false, {"state 0"}}}},
        StateCase{"AlwaysInitialise", true, {{0, false, {"init", "state 0"}}, {1, false, {"init", "state 1"}}}}),
    [](const ::testing::TestParamInfo<StateCase>& info) { return std::string(info.param.Name); });

TEST_F(LevelStateViewTest, TheNoneLevelOnAFreshViewDoesNothing) {
  // A fresh view already counts as being at NoLevel, so this is no change and not even the
  // initialise action runs.
  view->SetState(LevelStateView::NoLevel, false);
  EXPECT_TRUE(calls.empty());
  EXPECT_FALSE(view->IsInitialized());
}

TEST_F(LevelStateViewTest, ReEnablingDoesNotReset) {
  view->SetState(1, false);
  view->SetEnabled(false);
  view->SetEnabled(true);
  calls.clear();
  // Level 1 is still remembered after the toggle, so it is ignored as a repeat. The change to 0
  // below then runs without init, which shows that the initialised state survived too.
  view->SetState(1, false);
  EXPECT_TRUE(calls.empty());
  view->SetState(0, false);
  EXPECT_EQ(calls, std::vector<std::string>{"state 0"});
}

TEST(AppComponents, FocusEventRunsOnlyWhenFocusIsRegained) {
  Runtime runtime;
  auto& focus = Node::Create("Focus")->AddComponent<Tesk::Engine::ApplicationFocusEvent>();
  int regained = 0;
  focus._onFocusOnEvent.Bind([&] { ++regained; });
  runtime.NotifyFocus(false);
  EXPECT_EQ(regained, 0);
  runtime.NotifyFocus(true);
  EXPECT_EQ(regained, 1);
}

TEST(AppComponents, WakeLockKeepsTheScreenOnOnceStarted) {
  Runtime runtime;
  // The sleep timeout is shared static state, so it is reset before the test and again at the end
  // to keep the tests independent.
  AppServices::ResetForTests();
  Node::Create("Wake")->AddComponent<Tesk::Engine::ScreenWakeLock>();
  // Adding the component alone leaves the timeout as it was; the first step applies it.
  EXPECT_NE(AppServices::SleepTimeout(), AppServices::NeverSleep);
  runtime.Step();
  EXPECT_EQ(AppServices::SleepTimeout(), AppServices::NeverSleep);
  AppServices::ResetForTests();
}

TEST(AppComponents, OverlayCameraFollowsTheMainCameraAndFindsANewOne) {
  Runtime runtime;
  auto makeCamera = [](const char* name, bool main, float size) {
    Node* node = Node::Create(name);
    if (main) node->SetTag(Camera::MainCameraTag);
    auto& camera = node->AddComponent<Camera>();
    camera.OrthographicSize = size;
    return &camera;
  };
  // Only the first camera carries the main tag. The sizes 7 and 2 differ, so the overlay can reach
  // 7 only by copying.
  Camera* main = makeCamera("Main", true, 7);
  Camera* overlay = makeCamera("Overlay", false, 2);
  auto& follow = Node::Create("Follow")->AddComponent<Tesk::Engine::UpdateAfterRenderCamera>();
  follow._afterRenderCamera = overlay;
  runtime.Step();
  EXPECT_EQ(follow.MainCamera(), main);
  EXPECT_FLOAT_EQ(overlay->OrthographicSize, 7);
  main->OrthographicSize = 9;
  runtime.Step();
  EXPECT_FLOAT_EQ(overlay->OrthographicSize, 9);

  // The replacement is made only after a step in which the old main camera goes. Its size of 4
  // differs from the overlay's last 9, so a follower stuck on the old value would fail.
  Destroy(&main->GetNode());
  runtime.Step();
  Camera* next = makeCamera("Next main", true, 4);
  runtime.Step();
  EXPECT_EQ(follow.MainCamera(), next);
  EXPECT_FLOAT_EQ(overlay->OrthographicSize, 4);
}

}  // namespace
