// The splash start-up on the fixed 1/60 s clock with the wall clock fixed: the attribution
// wait in each of its outcomes with the login it reports, the route and its 2 s pause, the
// default language, the daily notifications, missing references that keep the player on the
// splash screen, and a splash destroyed while it waits.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Core/Character/BackpackDataAsset.h"
#include "Core/Character/MonsterDataAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/Attribution/AttributionSetting.h"
#include "Engine/Util/SceneChange.h"
#include "Engine/Util/SceneInitializer.h"
#include "Global/Notification/LocalPushAgent.h"
#include "Services/ServicesTestSupport.h"
#include "Splash/SplashLogic.h"
#include "StateChannels/StoredVariables.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/core/SceneManager.h"
#include "platform/core/Time.h"
#include "platform/core/World.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"

namespace {

using platform::Node;
using platform::SystemLanguage;
using platform::WallClock;
using Tesk::Engine::AttributionManager;
using Tesk::Engine::SceneChange;
using Vorlen::Splash::SplashLogic;

constexpr float Frame = 1.f / 60.f;
const std::string kToken = "apptoken1234";

// How the attribution manager of a test scene behaves.
struct AttributionSetup {
  std::string AppToken = kToken;
  bool HasSettings = true;
  // Seconds after the start-up began at which the manager's node is activated (and so wakes);
  // negative keeps it asleep for good.
  float WakeAfter = 0;
};

// A scene change asked for: the target, and the seconds of game time from the frame the
// start-up began in to the frame that asked.
struct Request {
  std::string Scene;
  float Seconds = -1;
};

class SplashLogicTest : public servicestest::ServicesTest {
 protected:
  SplashLogicTest() {
    platform::SceneManager::ClearRegistry();
    for (const char* name : {SceneChange::LoadingSceneName, "Tutorial", "Lobby"})
      platform::SceneManager::Register(name, [](platform::Scene& scene) {
        scene.CreateRoot("Root");
        Tesk::Engine::SceneInitializer::AddToScene(scene).SetInitialize(true);
      });
    platform::AppServices::SetDeviceLanguage(SystemLanguage::English);
    attributionDev = Add<Tesk::Engine::AttributionSetting>(
        "Settings/AttributionDev", R"({"type": "AttributionSetting", "environment": "Sandbox", "logLevel": "Verbose"})");
    // A one-floor stage: the splash reads nothing of it but its clear flag.
    Add<Vorlen::GameAssets::BackpackDataAsset>(
        "Backpacks/Empty",
        R"({"type": "BackpackDataAsset", "slots": ["........", "........", "........", "........", "........", "........"]})");
    Add<Vorlen::Core::MonsterDataAsset>("Monsters/Slime", R"({"type": "MonsterDataAsset", "category": "Normal",
        "visualType": "GoblinSword", "hp": 50, "role": "Attack", "backpack": "Backpacks/Empty"})");
    db.AddMemoryAsset("Floors/F1", R"({"type": "FloorDataAsset", "monsters": ["Monsters/Slime"]})");
    stage = Add<Vorlen::Core::StageDataAsset>(
        "Stages/Tutorial", R"({"type": "StageDataAsset", "stageKey": 0, "floorInfo": {"keys": [1], "values": ["Floors/F1"]},
                               "stageFloorData": {"keys": [1], "values": [{"coinEarnOnEnter": 3}]}})");
    language = Add<Tesk::Tools::StoredVariableString>(
        "Channels/GameLanguage", R"({"type": "StoredVariableString", "key": "GameLanguage", "value": "none"})");
    tutorialFlag.SetValue(true);
    lobbyFlag.SetValue(true);
  }
  ~SplashLogicTest() override {
    platform::SceneManager::ClearRegistry();
    platform::AppServices::ResetForTests();
  }

  void ClearTutorial() { platform::KeyValueStore::Current().SetInt(stage->SaveKey(), 1); }

  // The splash scene's start-up with every reference set; `tweak` may unset some before any of
  // it wakes.
  SplashLogic& Build(const AttributionSetup& setup = {}, const std::function<void(SplashLogic&)>& tweak = {}) {
    platform::ActivationBatch batch;
    attributionNode = Node::Create("Attribution");
    if (setup.WakeAfter != 0) attributionNode->SetActive(false);
    wakeAfter = setup.WakeAfter;
    auto& attribution = attributionNode->AddComponent<AttributionManager>();
    attribution._globalSetting = devSetting;
    if (setup.HasSettings) attribution.DevSetting = attributionDev;
    attribution.APP_TOKEN = setup.AppToken;
    attribution._eventTokenDictionary.Add("login", "lgn001");

    Node* root = Node::Create("SplashLogic");
    auto& push = root->CreateChild("LocalPush")->AddComponent<Vorlen::LocalPushAgent>();
    push._repeatedCount = 2;
    push._localPushDataList = {{.ChannelId = "daily", .TitleKey = "T", .MessageKey = "M", .Hour = 19, .Minute = 30}};
    auto change = [&](const char* name, const char* target, Tesk::Tools::RuntimeVariableBool& flag) {
      auto& c = root->CreateChild(name)->AddComponent<SceneChange>();
      c._isLoadingCompleted = &flag;
      c._targetScene = target;
      return &c;
    };
    auto& analytics = root->CreateChild("Analytics")->AddComponent<Tesk::Engine::Globals::ServiceAnalyticsManager>();
    analytics._globalSetting = devSetting;

    auto& logic = root->AddComponent<SplashLogic>();
    logic._sceneChangeTutorial = change("ToTutorial", "Tutorial", tutorialFlag);
    logic._sceneChangeLobby = change("ToLobby", "Lobby", lobbyFlag);
    logic._tutorialStage = stage;
    logic._localPushAgent = &push;
    logic._attributionManager = &attribution;
    logic._serviceAnalyticsManager = &analytics;
    logic._language = language;
    if (tweak) tweak(logic);
    return logic;
  }

  // Steps frames until a scene change is asked for, for at most `seconds`. The sleeping
  // attribution manager wakes between frames at its time.
  Request Run(float seconds = 6, const std::function<void(int frame)>& beforeFrame = {}) {
    for (int frame = 0; frame * Frame < seconds; ++frame) {
      if (wakeAfter > 0 && attributionNode != nullptr && frame == static_cast<int>(wakeAfter / Frame + 0.5f))
        attributionNode->SetActive(true);
      if (beforeFrame) beforeFrame(frame);
      runtime.Step();
      if (!tutorialFlag.Value()) return {"Tutorial", frame * Frame};
      if (!lobbyFlag.Value()) return {"Lobby", frame * Frame};
    }
    return {};
  }

  int LoginsTracked() {
    int logins = 0;
    for (const auto& event : Attribution().TrackedEvents()) logins += event.Token == "lgn001";
    return logins;
  }

  const Tesk::Engine::AttributionSetting* attributionDev = nullptr;
  const Vorlen::Core::StageDataAsset* stage = nullptr;
  Tesk::Tools::StoredVariableString* language = nullptr;
  Tesk::Tools::RuntimeVariableBool tutorialFlag;
  Tesk::Tools::RuntimeVariableBool lobbyFlag;
  Node* attributionNode = nullptr;
  float wakeAfter = 0;
};

// Test names from the cases' own names.
template <class Case>
std::string NameOf(const ::testing::TestParamInfo<Case>& info) {
  return info.param.Name;
}

struct AttributionCase {
  const char* Name;
  AttributionSetup Setup;
  bool Login;
  float Seconds;  // when the lobby is asked for (the tutorial stage is cleared: no pause)
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const AttributionCase& c, std::ostream* os) { *os << c.Name; }

class SplashAttributionWaitTest : public SplashLogicTest, public ::testing::WithParamInterface<AttributionCase> {};

TEST_P(SplashAttributionWaitTest, EndsWhenTheManagerHasDecidedOrAfterThreeSeconds) {
  const AttributionCase& c = GetParam();
  ClearTutorial();
  Build(c.Setup);
  Request request = Run();
  // The login goes out in the frame the wait ends, before the lobby is asked for.
  EXPECT_EQ(LoginsTracked(), c.Login ? 1 : 0);
  EXPECT_EQ(request.Scene, "Lobby");
  EXPECT_GE(request.Seconds, c.Seconds - 1e-4f);
  EXPECT_LE(request.Seconds, c.Seconds + 2 * Frame);
  Run(1);
  EXPECT_EQ(LoginsTracked(), c.Login ? 1 : 0) << "one login per start";
}

INSTANTIATE_TEST_SUITE_P(
    Outcomes, SplashAttributionWaitTest,
    ::testing::Values(AttributionCase{"ReadyWhenItWoke", {}, true, 0},
                      AttributionCase{"ReadyAfterOneSecond", {.WakeAfter = 1}, true, 1},
                      // It chose its settings and refused to start: nothing can start it later.
                      AttributionCase{"RefusedForWantOfAnAppToken", {.AppToken = ""}, false, 0},
                      // No settings to start from: not a decision the splash can read, so the
                      // full wait.
                      AttributionCase{"NoSettings", {.HasSettings = false}, false, 3},
                      AttributionCase{"AsleepTheWholeTime", {.WakeAfter = -1}, false, 3}),
    NameOf<AttributionCase>);

struct RouteCase {
  const char* Name;
  std::optional<int> Clear;  // stored under "Clear.0"; nothing leaves the key absent
  const char* Scene;
  float Seconds;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const RouteCase& c, std::ostream* os) { *os << c.Name; }

class SplashRouteTest : public SplashLogicTest, public ::testing::WithParamInterface<RouteCase> {};

TEST_P(SplashRouteTest, FollowsTheTutorialClearAndPausesTwoSecondsOnlyBeforeTheTutorial) {
  const RouteCase& c = GetParam();
  if (c.Clear) platform::KeyValueStore::Current().SetInt(stage->SaveKey(), *c.Clear);
  Build();
  Request request = Run();
  EXPECT_EQ(request.Scene, c.Scene);
  EXPECT_GE(request.Seconds, c.Seconds - 1e-4f);
  EXPECT_LE(request.Seconds, c.Seconds + 2 * Frame);
  // One request only: the other scene change is never asked for.
  Run(3);
  EXPECT_TRUE(std::string(c.Scene) == "Lobby" ? tutorialFlag.Value() : lobbyFlag.Value());
}

INSTANTIATE_TEST_SUITE_P(Routes, SplashRouteTest,
                         ::testing::Values(RouteCase{"FirstStart", std::nullopt, "Tutorial", 2},
                                           RouteCase{"TutorialCleared", 1, "Lobby", 0},
                                           RouteCase{"ClearFlagOfZeroIsNoClear", 0, "Tutorial", 2},
                                           RouteCase{"NegativeClearFlagIsNoClear", -1, "Tutorial", 2}),
                         NameOf<RouteCase>);

TEST_F(SplashLogicTest, TheTutorialPauseCountsGameTime) {
  // A time scale of one half doubles the pause in frames: the pause is game time.
  platform::Time::SetTimeScale(0.5f);
  Build();
  Request request = Run(8);
  platform::Time::SetTimeScale(1);
  EXPECT_EQ(request.Scene, "Tutorial");
  EXPECT_GE(request.Seconds, 4 - 1e-3f);
  EXPECT_LE(request.Seconds, 4 + 3 * Frame);
}

TEST_F(SplashLogicTest, DefaultLanguageComesFromTheDeviceOnlyWhileNoneIsChosen) {
  struct Case {
    const char* Saved;
    SystemLanguage Device;
    const char* Expected;
  };
  const Case cases[] = {
      {"none", SystemLanguage::Korean, "kor"},   {"none", SystemLanguage::English, "eng"},
      {"none", SystemLanguage::Japanese, "eng"}, {"none", SystemLanguage::Unknown, "eng"},
      {"eng", SystemLanguage::Korean, "eng"},    {"kor", SystemLanguage::English, "kor"},
      {"", SystemLanguage::Korean, ""},          {"None", SystemLanguage::Korean, "None"},
      {"none ", SystemLanguage::Korean, "none "},
  };
  SplashLogic& logic = Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("saved '") + c.Saved + "'");
    language->SetValue(c.Saved);
    platform::AppServices::SetDeviceLanguage(c.Device);
    logic.SetDefaultAppLanguage();
    EXPECT_EQ(language->Value(), c.Expected);
  }
}

TEST_F(SplashLogicTest, StartUpChoosesTheLanguageAndReschedulesTheNotificationsBeforeThePause) {
  WallClock::FixLocalNow(WallClock::Make(2024, 3, 10, 20, 0));
  platform::AppServices::SetDeviceLanguage(SystemLanguage::Korean);
  platform::NotificationChannel staleChannel;
  staleChannel.Id = "stale";
  platform::Services::Notifications().RegisterChannel(staleChannel);
  platform::LocalNotification stale;
  stale.Title = "old";
  stale.FireTime = WallClock::Make(2024, 3, 11);
  platform::Services::Notifications().SendNotification(stale, "stale");
  Build({.AppToken = ""});
  runtime.Step();

  EXPECT_EQ(language->Value(), "kor");
  EXPECT_EQ(Notifications().CancelAllCount(), 1);
  // 19:30 today has passed at 20:00; tomorrow's stands. Nothing of the stale one is left.
  const auto& scheduled = Notifications().Scheduled();
  ASSERT_EQ(scheduled.size(), 1u);
  EXPECT_EQ(scheduled[0].ChannelId, "daily_1");
  EXPECT_EQ(scheduled[0].Notification.FireTime, WallClock::Make(2024, 3, 11, 19, 30));
  EXPECT_TRUE(tutorialFlag.Value()) << "the tutorial is asked for only after the pause";
}

struct MissingCase {
  const char* Name;
  const char* Field;
  std::function<void(SplashLogic&)> Unset;
  bool Cleared;
  bool LanguageSet;
  bool Scheduled;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const MissingCase& c, std::ostream* os) { *os << c.Name; }

class SplashMissingReferenceTest : public SplashLogicTest, public ::testing::WithParamInterface<MissingCase> {};

TEST_P(SplashMissingReferenceTest, StopsTheStartUpAtItsStepAndKeepsTheSplash) {
  const MissingCase& c = GetParam();
  if (c.Cleared) ClearTutorial();
  platform::LogCapture log;
  Build({.AppToken = ""}, c.Unset);
  Request request = Run(5);
  EXPECT_EQ(request.Scene, "") << "no scene change is asked for";
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, c.Field));
  EXPECT_EQ(language->Value(), c.LanguageSet ? "eng" : "none");
  EXPECT_EQ(Notifications().CancelAllCount(), c.Scheduled ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    References, SplashMissingReferenceTest,
    ::testing::Values(
        MissingCase{"AttributionManager", "_attributionManager",
                    [](SplashLogic& l) { l._attributionManager = nullptr; }, false, false, false},
        MissingCase{"Language", "_language", [](SplashLogic& l) { l._language = nullptr; }, false, false, false},
        MissingCase{"LocalPushAgent", "_localPushAgent", [](SplashLogic& l) { l._localPushAgent = nullptr; }, false,
                    true, false},
        MissingCase{"TutorialStage", "_tutorialStage", [](SplashLogic& l) { l._tutorialStage = nullptr; }, false, true,
                    true},
        MissingCase{"TutorialSceneChange", "_sceneChangeTutorial",
                    [](SplashLogic& l) { l._sceneChangeTutorial = nullptr; }, false, true, true},
        MissingCase{"LobbySceneChange", "_sceneChangeLobby", [](SplashLogic& l) { l._sceneChangeLobby = nullptr; },
                    true, true, true}),
    NameOf<MissingCase>);

TEST_F(SplashLogicTest, OnAFirstStartOnlyTheTutorialChangeIsNeeded) {
  Build({}, [](SplashLogic& l) {
    l._serviceAnalyticsManager = nullptr;  // no step calls it
    l._sceneChangeLobby = nullptr;
  });
  EXPECT_EQ(Run().Scene, "Tutorial");
}

TEST_F(SplashLogicTest, OnceTheTutorialIsClearedOnlyTheLobbyChangeIsNeeded) {
  ClearTutorial();
  Build({}, [](SplashLogic& l) { l._sceneChangeTutorial = nullptr; });
  EXPECT_EQ(Run().Scene, "Lobby");
}

struct DestroyedCase {
  const char* Name;
  AttributionSetup Setup;
  int Logins;  // sent before the wait the splash is destroyed in
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const DestroyedCase& c, std::ostream* os) { *os << c.Name; }

class SplashDestroyedTest : public SplashLogicTest, public ::testing::WithParamInterface<DestroyedCase> {};

TEST_P(SplashDestroyedTest, EndsTheStartUpQuietly) {
  SplashLogic& logic = Build(GetParam().Setup);
  Node* splash = logic.GetNodePtr();
  Request request = Run(6, [&](int frame) {
    if (frame == 30) platform::Destroy(splash);
  });
  EXPECT_EQ(request.Scene, "");
  EXPECT_EQ(LoginsTracked(), GetParam().Logins);
  EXPECT_EQ(language->Value(), GetParam().Logins > 0 ? "eng" : "none") << "nothing after the wait ran";
}

INSTANTIATE_TEST_SUITE_P(Waits, SplashDestroyedTest,
                         ::testing::Values(DestroyedCase{"DuringTheAttributionWait", {.WakeAfter = -1}, 0},
                                           DestroyedCase{"DuringTheTutorialPause", {}, 1}),
                         NameOf<DestroyedCase>);

}  // namespace
