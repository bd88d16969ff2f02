// The scene change through a loading scene, on the fixed 1/60 s clock: the whole timeline, the
// ready mark's cases, two changes in one frame, failures that must hand the flag back, and a
// pause hold that must not keep the player on the loading screen.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "Engine/Util/KeepOnSceneLoad.h"
#include "Engine/Util/SceneAgent.h"
#include "Engine/Util/SceneChange.h"
#include "Engine/Util/SceneInitializer.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Task.h"
#include "platform/core/Time.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"

using namespace platform;
using Tesk::Engine::SceneAgent;
using Tesk::Engine::SceneChange;
using Tesk::Engine::SceneInitializer;
using Tesk::Tools::RuntimeVariableBool;

namespace {

constexpr float Frame = 1.f / 60.f;

// Marks its scene's initializer ready once this much real time has passed since it started.
class ReadyAfter : public Component {
 public:
  Handle<SceneInitializer> Mark;
  float Seconds = 0;

 protected:
  void Update() override {
    _elapsed += Time::UnscaledDeltaTime();
    if (Mark && _elapsed >= Seconds) Mark->SetInitialize(true);
  }

 private:
  float _elapsed = 0;
};

class SceneChangeTest : public ::testing::Test {
 protected:
  void SetUp() override {
    flag.SetValue(true);
    SceneManager::Register("Loading_Default", [this](Scene& s) {
      ++loadingBuilds;
      s.CreateRoot("Loading screen");
      SceneInitializer::AddToScene(s).SetInitialize(true);
    });
  }

  // A scene holding one SceneChange towards `target`; returns nothing, the change is found by
  // ChangeIn().
  void RegisterStart(const std::string& name, const std::string& target, const std::string& loading = "") {
    SceneManager::Register(name, [this, target, loading](Scene& s) {
      auto& change = s.CreateRoot("Change")->AddComponent<SceneChange>();
      change._isLoadingCompleted = &flag;
      change._targetScene = target;
      change._loadingScene = loading;
    });
  }

  // A target whose ready mark is set by its builder, with a component that listens to the flag.
  void RegisterTarget(const std::string& name) {
    SceneManager::Register(name, [this, name](Scene& s) {
      ++targetBuilds[name];
      auto& journal = s.CreateRoot("Journal")->AddComponent<enginetest::FlagJournal>();
      journal.Flag = &flag;
      journal.Heard = &heard;
      SceneInitializer::AddToScene(s).SetInitialize(true);
    });
  }

  static SceneChange* ChangeIn(const std::string& scene) {
    Scene* s = SceneManager::GetSceneByName(scene);
    return s != nullptr ? s->GetRoot(0)->GetComponent<SceneChange>() : nullptr;
  }

  static std::vector<std::string> LoadedScenes() {
    std::vector<std::string> names;
    for (int i = 0; i < SceneManager::SceneCount(); ++i) names.push_back(SceneManager::GetSceneAt(i)->Name());
    return names;
  }

  // Steps until the flag reads true again; false if that takes more than `seconds`.
  bool StepUntilIdle(float seconds = 10) {
    return runtime.StepUntil([this] { return flag.Value(); }, static_cast<int>(seconds * 60));
  }

  // Declared before the runtime, so the runtime's shutdown finds it alive.
  RuntimeVariableBool flag;
  std::vector<bool> heard;
  int loadingBuilds = 0;
  std::map<std::string, int> targetBuilds;
  enginetest::SceneRegistryGuard registry;
  Runtime runtime{RuntimeOptions{.FixedDelta = Frame}};
};

// Starts the change of its scene and keeps the task, as a caller awaiting the change would; it
// goes with the leaving scene, and the task with it.
class KeepsTheChangeTask : public Component {
 public:
  Handle<SceneChange> Change;
  Task<> Kept;
  void Begin() { Kept = Change->ChangeSceneAsync(); }
};

// Awaits the change to its end and notes when that was.
Task<> AwaitChange(SceneChange& change, bool* ended) {
  Task<> transition = change.ChangeSceneAsync();
  co_await transition;
  *ended = true;
}

TEST_F(SceneChangeTest, TheTransitionRunsToItsEndWhoeverHoldsOrDropsItsTask) {
  RegisterStart("Start", "Target");
  RegisterTarget("Target");
  SceneManager::Register("Holder", [this](Scene& s) {
    auto& change = s.CreateRoot("Change")->AddComponent<SceneChange>();
    change._isLoadingCompleted = &flag;
    change._targetScene = std::string("Target");
    s.CreateRoot("Caller")->AddComponent<KeepsTheChangeTask>().Change = &change;
  });

  // A caller of the leaving scene that keeps the task.
  SceneManager::LoadScene("Holder");
  SceneManager::GetSceneByName("Holder")->GetRoot(1)->GetComponent<KeepsTheChangeTask>()->Begin();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
  EXPECT_EQ(heard, std::vector<bool>{true});

  // A caller that drops the task at once, and one that awaits it to the end.
  heard.clear();
  SceneManager::LoadScene("Start");
  ChangeIn("Start")->ChangeSceneAsync() = Task<>();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});

  heard.clear();
  SceneManager::LoadScene("Start");
  bool ended = false;
  Task<> awaiting = AwaitChange(*ChangeIn("Start"), &ended);
  ASSERT_TRUE(StepUntilIdle());
  runtime.Step();
  EXPECT_TRUE(ended) << "the awaiting caller resumes once the transition has ended";
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
}

TEST_F(SceneChangeTest, OneTransitionFromStartToIdle) {
  RegisterStart("Start", "Target");
  RegisterTarget("Target");
  SceneManager::LoadScene("Start");
  std::vector<bool> heardFromStart;
  Instantiate(nullptr, "Early", [&](Node& node) {
    auto& early = node.AddComponent<enginetest::FlagJournal>();
    early.Flag = &flag;
    early.Heard = &heardFromStart;
  });

  ChangeIn("Start")->ChangeScene();
  // The flag turns false before the first wait, and the leaving scene hears it.
  EXPECT_FALSE(flag.Value());
  EXPECT_EQ(heardFromStart, std::vector<bool>{false});

  runtime.Step();
  // The loading scene alone; the component that started the change went with its scene.
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Loading_Default"});
  const double loadingShown = Time::UnscaledTime();

  ASSERT_TRUE(runtime.StepUntil([] { return SceneManager::GetSceneByName("Target") != nullptr; }, 400));
  // Two seconds of pause, then the target's load in the next frame's load step.
  EXPECT_NEAR(Time::UnscaledTime() - loadingShown, 2.0, 3 * Frame);
  EXPECT_EQ(LoadedScenes(), (std::vector<std::string>{"Loading_Default", "Target"}));
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "Target");
  EXPECT_FALSE(flag.Value());

  ASSERT_TRUE(StepUntilIdle(1));
  // The ready mark was set by the builder: no 3 s wait, only the frames of the steps.
  EXPECT_LT(Time::UnscaledTime() - loadingShown, 2.0 + 5 * Frame);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
  EXPECT_EQ(heard, std::vector<bool>{true});
  EXPECT_EQ(flag.TypedListenerCount(), 0u);
  EXPECT_EQ(flag.ListenerCount(), 0u);
  EXPECT_EQ(loadingBuilds, 1);

  runtime.Step(10);
  EXPECT_EQ(heard, std::vector<bool>{true});
}

TEST_F(SceneChangeTest, NamedLoadingSceneIsUsedAndAnEmptyNameFallsBackToTheDefault) {
  SceneChange change;
  EXPECT_EQ(change.LoadingScene(), "Loading_Default");
  change._loadingScene = "Loading_Lobby";
  EXPECT_EQ(change.LoadingScene(), "Loading_Lobby");

  int lobbyLoadingBuilds = 0;
  SceneManager::Register("Loading_Lobby", [&](Scene& s) {
    ++lobbyLoadingBuilds;
    s.CreateRoot("Lobby loading");
  });
  RegisterStart("Start", "Target", "Loading_Lobby");
  RegisterTarget("Target");
  SceneManager::LoadScene("Start");
  ChangeIn("Start")->ChangeScene();
  runtime.Step();
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Loading_Lobby"});
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(lobbyLoadingBuilds, 1);
  EXPECT_EQ(loadingBuilds, 0);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
}

TEST_F(SceneChangeTest, TwoChangesInOneFrameStartOneTransition) {
  SceneManager::Register("Start", [this](Scene& s) {
    for (const char* target : {"Target", "Other"}) {
      auto& change = s.CreateRoot(target)->AddComponent<SceneChange>();
      change._isLoadingCompleted = &flag;
      change._targetScene = target;
    }
  });
  RegisterTarget("Target");
  RegisterTarget("Other");
  SceneManager::LoadScene("Start");
  Scene* start = SceneManager::GetSceneByName("Start");
  start->GetRoot(0)->GetComponent<SceneChange>()->ChangeScene();
  start->GetRoot(1)->GetComponent<SceneChange>()->ChangeScene();

  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
  EXPECT_EQ(targetBuilds["Target"], 1);
  EXPECT_EQ(targetBuilds["Other"], 0);
  EXPECT_EQ(loadingBuilds, 1);
}

// How long the transition waits for the target's ready mark, for each way a target can carry one.
struct ReadyCase {
  const char* Name;
  std::function<void(Scene&)> Build;
  float ExpectedWait;  // seconds of real time from the target's load to the flag turning true
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const ReadyCase& c, std::ostream* os) { *os << c.Name; }

class SceneChangeReadyMark : public SceneChangeTest, public ::testing::WithParamInterface<ReadyCase> {};

TEST_P(SceneChangeReadyMark, WaitsAsLongAsTheFirstTaggedRootSays) {
  const ReadyCase& c = GetParam();
  RegisterStart("Start", "Target");
  SceneManager::Register("Target", c.Build);
  SceneManager::LoadScene("Start");
  ChangeIn("Start")->ChangeScene();
  ASSERT_TRUE(runtime.StepUntil([] { return SceneManager::GetSceneByName("Target") != nullptr; }, 400));
  const double loaded = Time::UnscaledTime();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_NEAR(Time::UnscaledTime() - loaded, c.ExpectedWait, 3 * Frame) << c.Name;
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
}

SceneInitializer& UnreadyMark(Scene& s) { return SceneInitializer::AddToScene(s); }

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChangeReadyMark,
    ::testing::Values(
        ReadyCase{"NoTaggedRoot", [](Scene& s) { s.CreateRoot("Plain"); }, 0},
        ReadyCase{"ReadyFromTheBuilder", [](Scene& s) { UnreadyMark(s).SetInitialize(true); }, 0},
        ReadyCase{"ReadyAfterOneSecond",
                  [](Scene& s) {
                    auto& mark = UnreadyMark(s);
                    auto& ready = s.CreateRoot("Ready")->AddComponent<ReadyAfter>();
                    ready.Mark = &mark;
                    ready.Seconds = 1;
                  },
                  1},
        ReadyCase{"NeverReadyEndsAfterThreeSeconds", [](Scene& s) { UnreadyMark(s); }, 3},
        ReadyCase{"FirstTaggedRootWithoutTheComponentIsNotWaitedFor",
                  [](Scene& s) {
                    s.CreateRoot("Tagged")->SetTag(SceneInitializer::Tag);
                    UnreadyMark(s);
                  },
                  0},
        ReadyCase{"TaggedChildIsNoRoot",
                  [](Scene& s) {
                    Node* child = s.CreateRoot("Root")->CreateChild("Child");
                    child->SetTag(SceneInitializer::Tag);
                    child->AddComponent<SceneInitializer>();
                  },
                  0},
        ReadyCase{"MarkDestroyedWhileWaiting",
                  [](Scene& s) {
                    auto& mark = UnreadyMark(s);
                    Destroy(&mark.GetNode());
                  },
                  0}),
    [](const ::testing::TestParamInfo<ReadyCase>& info) { return std::string(info.param.Name); });

TEST_F(SceneChangeTest, APauseHoldDelaysNothingBecauseThePauseAndTheLimitCountRealTime) {
  RegisterStart("Start", "Target");
  SceneManager::Register("Target", [](Scene& s) { SceneInitializer::AddToScene(s); });
  SceneManager::LoadScene("Start");
  PauseHold hold;
  ASSERT_EQ(Time::TimeScale(), 0.f);
  const double started = Time::UnscaledTime();
  ChangeIn("Start")->ChangeScene();
  // 2 s of pause and the 3 s limit of a mark that never gets ready, plus a few frames of steps.
  ASSERT_TRUE(StepUntilIdle(6));
  EXPECT_NEAR(Time::UnscaledTime() - started, 5.0, 6 * Frame);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
}

// Changes that cannot be made: each ends with an error naming the scene and the flag true, so a
// later change can start.
class SceneChangeFailure;

struct FailureCase {
  const char* Name;
  std::string Target;
  std::string Loading;
  std::function<void(SceneChangeFailure&)> Setup;
  std::string Logged;
  std::vector<std::string> ScenesLeft;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const FailureCase& c, std::ostream* os) { *os << c.Name; }

class SceneChangeFailure : public SceneChangeTest, public ::testing::WithParamInterface<FailureCase> {
 public:
  void Register(const std::string& name, SceneBuilder build) { SceneManager::Register(name, std::move(build)); }
  RuntimeVariableBool& Flag() { return flag; }
};

TEST_P(SceneChangeFailure, LogsTheSceneAndHandsTheFlagBack) {
  const FailureCase& c = GetParam();
  RegisterStart("Start", c.Target, c.Loading);
  RegisterTarget("Target");
  if (c.Setup) c.Setup(*this);
  SceneManager::LoadScene("Start");
  LogCapture log;
  ChangeIn("Start")->ChangeScene();
  ASSERT_TRUE(StepUntilIdle());
  runtime.Step(5);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Scene change to '" + c.Target + "'")) << c.Name;
  EXPECT_TRUE(log.Contains(LogLevel::Error, c.Logged)) << c.Name;
  EXPECT_TRUE(flag.Value());
  EXPECT_EQ(flag.TypedListenerCount(), 0u);
  EXPECT_EQ(LoadedScenes(), c.ScenesLeft) << c.Name;

  // A later change starts and completes, from whatever scene is left (a fresh one if none is).
  SceneManager::Register("Loading_Default", [](Scene& s) { s.CreateRoot("Loading screen"); });
  if (SceneManager::SceneCount() == 0) {
    SceneManager::Register("Empty", [](Scene& s) { s.CreateRoot("Nothing"); });
    SceneManager::LoadScene("Empty");
  }
  auto& again = SceneManager::GetSceneAt(0)->CreateRoot("Again")->AddComponent<SceneChange>();
  again._isLoadingCompleted = &flag;
  again._targetScene = "Target";
  again.ChangeScene();
  EXPECT_FALSE(flag.Value());
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneChangeFailure,
    ::testing::Values(
        // Refused before anything is unloaded: the player stays where they are.
        FailureCase{"UnknownTarget", "Nowhere", "", nullptr, "no scene named 'Nowhere'", {"Start"}},
        FailureCase{"UnknownLoadingScene", "Target", "Loading_Nowhere", nullptr, "no scene named 'Loading_Nowhere'",
                    {"Start"}},
        // Failing on the way: nothing further is unloaded.
        FailureCase{"TargetBuilderThrows", "Broken", "",
                    [](SceneChangeFailure& t) {
                      t.Register("Broken", [](Scene& s) {
                        s.CreateRoot("Half");
                        throw std::runtime_error("missing asset");
                      });
                    },
                    "the scene could not be loaded", {"Loading_Default"}},
        FailureCase{"LoadingBuilderThrows", "Target", "",
                    [](SceneChangeFailure& t) {
                      t.Register("Loading_Default", [](Scene&) { throw std::runtime_error("no font"); });
                    },
                    "the loading scene 'Loading_Default' could not be loaded", {}},
        FailureCase{"ListenerOfTheFlagThrows", "Target", "",
                    [](SceneChangeFailure& t) {
                      static auto thrower = [](const bool& value) {
                        if (!value) throw std::runtime_error("listener broke");
                      };
                      t.Flag().AddListener(Tesk::Tools::Listener<bool>::Of(thrower));
                    },
                    "listener broke", {"Start"}}),
    [](const ::testing::TestParamInfo<FailureCase>& info) { return std::string(info.param.Name); });

class TestAgent : public SceneAgent<TestAgent> {
 public:
  int Initializations = 0;
  void Initialize() override {
    ++Initializations;
    SetInitialized(true);
    if (SceneInitializer* mark = Initializer()) mark->SetInitialize(true);
  }
};

TEST_F(SceneChangeTest, SceneAgentResetsTimeAndFrameRateAndInitialisesWhenItStarts) {
  Time::SetTimeScale(0);
  Scene* scene = SceneManager::LoadScene("Loading_Default");
  ASSERT_NE(scene, nullptr);
  Node* root = scene->CreateRoot("Agent");
  auto& mark = root->AddComponent<SceneInitializer>();
  auto& agent = root->AddComponent<TestAgent>();
  agent.SetInitializer(&mark);
  agent._targetFrame = 30;
  EXPECT_FALSE(agent.Initialized());
  runtime.Step();
  EXPECT_EQ(Time::TimeScale(), 1.f);
  EXPECT_EQ(AppServices::TargetFrameRate(), 30);
  EXPECT_TRUE(agent.Initialized());
  EXPECT_TRUE(mark.IsInitialized());
  EXPECT_EQ(agent.Initializations, 1);
  EXPECT_EQ(TestAgent::Instance(), &agent);
  AppServices::ResetForTests();
}

TEST_F(SceneChangeTest, KeptObjectsSurviveTheLoadingScene) {
  RegisterStart("Start", "Target");
  RegisterTarget("Target");
  SceneManager::LoadScene("Start");
  Node* kept = SceneManager::GetSceneByName("Start")->CreateRoot("Fade");
  kept->AddComponent<Tesk::Engine::KeepOnSceneLoad>();
  Handle<Node> handle(kept);
  ChangeIn("Start")->ChangeScene();
  ASSERT_TRUE(StepUntilIdle());
  EXPECT_TRUE(handle);
  EXPECT_EQ(LoadedScenes(), std::vector<std::string>{"Target"});
}

}  // namespace
