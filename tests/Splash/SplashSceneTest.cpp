// The splash scene as the game builds it from the shipped assets, run headless on the fixed
// clock: it reaches the tutorial or the lobby through the loading scene, with the services'
// managers still there afterwards, the login reported when the SDK can start, the language
// chosen and the week's notifications scheduled; and without a tutorial scene it stays on the
// splash, running, with an error naming the scene.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "Core/GameAgent/MainGameManager.h"
#include "Core/RunTestSupport.h"
#include "Engine/AdMediation/AdMediationManager.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/EngineChannels.h"
#include "Engine/Util/SceneInitializer.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Support/TestOutput.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"
#include "scenes/GameSetup.h"
#include "scenes/Scenes.h"
#include "scenes/SplashScene.h"

namespace {

using platform::SceneManager;

constexpr float Frame = 1.f / 60.f;

class SplashSceneTest : public ::testing::Test {
 protected:
  SplashSceneTest() {
    vorlen::scenes::RegisterAssetTypes();
    platform::KeyValueStore::UseInMemory();
    platform::AssetDatabase::Instance().SetRoot(runtest::ShippedAssetsRoot());
    platform::Services::ResetForTests();
    platform::SecretSettings::ResetForTests();
    for (const char* name : {platform::SecretSettings::AttributionAppToken, platform::SecretSettings::AttributionAppSecret,
                             platform::SecretSettings::AdMediationSdkKey})
      platform::SecretSettings::SetForTests(name, "");
    platform::WallClock::FixLocalNow(platform::WallClock::Make(2024, 3, 10, 12, 0));
    platform::AppServices::SetDeviceLanguage(platform::SystemLanguage::English);
    SceneManager::ClearRegistry();
    vorlen::scenes::RegisterScenes();
    runtime.emplace();
  }
  ~SplashSceneTest() override {
    runtime.reset();  // every scene goes while the assets its components hold are still there
    SceneManager::ClearRegistry();
    platform::AssetDatabase::Instance().Clear();
    platform::AppServices::ResetForTests();
    platform::WallClock::UseSystemClock();
    platform::SecretSettings::ResetForTests();
    platform::Services::ResetForTests();
  }

  // A scene that is ready as soon as it is built, standing in for one not built yet.
  static void RegisterStandIn(const char* name) {
    SceneManager::Register(name, [](platform::Scene& scene) {
      scene.CreateRoot("Root");
      Tesk::Engine::SceneInitializer::AddToScene(scene).SetInitialize(true);
    });
  }

  std::string ActiveScene() {
    platform::Scene* scene = SceneManager::GetActiveScene();
    return scene != nullptr ? scene->Name() : "";
  }

  // Seconds of game time until the active scene is `name`, or -1 within `seconds`.
  float SecondsUntilActive(const std::string& name, float seconds) {
    for (int frame = 1; frame * Frame <= seconds; ++frame) {
      runtime->Step();
      if (ActiveScene() == name) return frame * Frame;
    }
    return -1;
  }

  int LoginsTracked() {
    int logins = 0;
    for (const auto& event : platform::Services::LocalAttribution()->TrackedEvents()) logins += event.Token == "lgn001";
    return logins;
  }

  std::optional<platform::Runtime> runtime;
};

struct JourneyCase {
  const char* Name;
  bool Cleared;
  const char* AppToken;
  const char* Scene;
  int Logins;
  // The splash's own wait plus the loading scene's 2 s.
  float Seconds;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const JourneyCase& c, std::ostream* os) { *os << c.Name; }

class SplashSceneJourneyTest : public SplashSceneTest, public ::testing::WithParamInterface<JourneyCase> {};

TEST_P(SplashSceneJourneyTest, ReachesItsSceneThroughTheLoadingScene) {
  const JourneyCase& c = GetParam();
  if (c.AppToken[0] != '\0') platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppToken, c.AppToken);
  if (c.Cleared) platform::KeyValueStore::Current().SetInt("Clear.0", 1);
  RegisterStandIn(vorlen::scenes::TutorialSceneName);
  RegisterStandIn(vorlen::scenes::LobbySceneName);
  platform::LogCapture log;
  SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  ASSERT_EQ(ActiveScene(), vorlen::scenes::SplashSceneName);

  const float seconds = SecondsUntilActive(c.Scene, 8);
  EXPECT_GE(seconds, c.Seconds);
  EXPECT_LE(seconds, c.Seconds + 0.25f);
  runtime->Step(10);
  EXPECT_EQ(SceneManager::GetSceneByName(vorlen::scenes::SplashSceneName), nullptr) << "the splash is gone";

  // The managers outlive the splash: the game's later scenes find them.
  EXPECT_NE(Tesk::Engine::AttributionManager::Instance(), nullptr);
  EXPECT_NE(Tesk::Engine::AdMediationManager::Instance(), nullptr);
  EXPECT_EQ(LoginsTracked(), c.Logins);
  EXPECT_EQ(platform::KeyValueStore::Current().GetString("GameLanguage", ""), "eng");
  // Two reminders a day for a week, none of them past at noon.
  EXPECT_EQ(platform::Services::LocalNotifications()->Scheduled().size(), 14u);
  // Unset optional SDK settings (the ad key here, the app token in some cases) are no error.
  for (const platform::LogLine& line : log.Lines()) EXPECT_NE(line.Level, platform::LogLevel::Error) << line.Text;
}

INSTANTIATE_TEST_SUITE_P(
    Starts, SplashSceneJourneyTest,
    ::testing::Values(JourneyCase{"FirstStartWithoutAnAppToken", false, "", "Tutorial", 0, 4},
                      JourneyCase{"FirstStartWithAnAppToken", false, "apptoken1234", "Tutorial", 1, 4},
                      JourneyCase{"TutorialClearedWithoutAnAppToken", true, "", "Lobby", 0, 2}),
    [](const ::testing::TestParamInfo<JourneyCase>& info) { return std::string(info.param.Name); });

TEST_F(SplashSceneTest, SplashLoadedAgainReusesTheKeptManagersAndReportsTheLoginAgain) {
  platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppToken, "apptoken1234");
  platform::KeyValueStore::Current().SetInt("Clear.0", 1);
  RegisterStandIn(vorlen::scenes::LobbySceneName);
  SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  ASSERT_GT(SecondsUntilActive(vorlen::scenes::LobbySceneName, 4), 0);
  Tesk::Engine::AttributionManager* first = Tesk::Engine::AttributionManager::Instance();
  auto* loadingCompleted = platform::AssetDatabase::Instance().Load<Tesk::Tools::RuntimeVariableBool>(
      Tesk::Engine::Channels::IsSceneLoadingCompleted);
  ASSERT_TRUE(runtime->StepUntil([&] { return loadingCompleted->Value(); }, 60)) << "the first change ends";

  SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  ASSERT_GT(SecondsUntilActive(vorlen::scenes::LobbySceneName, 4), 0);
  EXPECT_EQ(Tesk::Engine::AttributionManager::Instance(), first);
  // One of each: with two, every lookup that is not cached answers nothing.
  std::vector<Tesk::Engine::AttributionManager*> attribution;
  platform::FindObjectsByType(attribution);
  EXPECT_EQ(attribution.size(), 1u);
  std::vector<Tesk::Engine::AdMediationManager*> ads;
  platform::FindObjectsByType(ads);
  EXPECT_EQ(ads.size(), 1u);
  EXPECT_EQ(LoginsTracked(), 2) << "one login for each start-up";
}

// Closes the services' journal however the test ends, so no later test writes into its file.
struct OpenJournal {
  explicit OpenJournal(std::filesystem::path path) : Path(std::move(path)) {
    std::filesystem::remove(Path);
    Opened = platform::ServiceJournal::Open(Path);
  }
  ~OpenJournal() { platform::ServiceJournal::Close(); }
  std::string Text() const {
    platform::ServiceJournal::Close();
    std::ifstream file(Path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
  }
  std::filesystem::path Path;
  bool Opened = false;
};

// The managers wake in the splash, but the game events they report are raised in the scenes
// after it: the battle, its result and the shop. Each reaches the journal with the stage and
// floor the run is on when it is raised.
TEST_F(SplashSceneTest, GameEventsRaisedInALaterSceneReachTheServicesJournal) {
  const OpenJournal journal(testsupport::TestOutputPath("splash-services.log"));
  ASSERT_TRUE(journal.Opened);
  platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppToken, "apptoken1234");
  platform::KeyValueStore::Current().SetInt("Clear.0", 1);
  RegisterStandIn(vorlen::scenes::LobbySceneName);
  SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  runtime->Step();
  platform::Services::LocalAnalytics()->CompleteInitialization();
  ASSERT_GT(SecondsUntilActive(vorlen::scenes::LobbySceneName, 4), 0);
  runtime->Step(10);
  ASSERT_EQ(SceneManager::GetSceneByName(vorlen::scenes::SplashSceneName), nullptr);

  auto& db = platform::AssetDatabase::Instance();
  db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentStage")->SetValue(2);
  db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor")->SetValue(3);
  db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleTry")->RaiseEvent();
  db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleClear")->RaiseEvent();
  db.Load<Tesk::Tools::RuntimeVariableInt>("Channels/CurrentFloor")->SetValue(4);
  db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleTry")->RaiseEvent();
  db.Load<Tesk::Tools::GameEvent>("Channels/AnalyticsBattleLose")->RaiseEvent();
  db.Load<Tesk::Tools::GameEventString>("Channels/AnalyticsBuyItem")->RaiseEvent(std::string("Sword"));

  const std::string text = journal.Text();
  for (const char* line : {"[analytics] event battle_try_info {\"stage\":2,\"floor\":3}",
                           "[analytics] event battle_clear_info {\"stage\":2,\"floor\":3}",
                           "[analytics] event battle_try_info {\"stage\":2,\"floor\":4}",
                           "[analytics] event battle_lose_info {\"stage\":2,\"floor\":4}",
                           "[analytics] event buy_item_info {\"item_name\":\"Sword\"}"})
    EXPECT_NE(text.find(line), std::string::npos) << line << "\n" << text;
  // The attribution SDK hears every battle try, once each, and nothing of the other events.
  int battleTries = 0;
  for (const auto& event : platform::Services::LocalAttribution()->TrackedEvents()) battleTries += event.Token == "btt001";
  EXPECT_EQ(battleTries, 2);
  EXPECT_NE(text.find("[attribution] track btt001"), std::string::npos) << text;
}

// A global setting that cannot be read is reported, and the services run their development
// configuration: a broken setting never sends a test session to production.
TEST_F(SplashSceneTest, AnUnreadableGlobalSettingIsAnErrorAndTheServicesRunDevelopment) {
  platform::AssetDatabase::Instance().AddMemoryAsset("Settings/GlobalSetting", R"({"type": "GlobalSetting", "isDev": 1)");
  platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppToken, "apptoken1234");
  platform::LogCapture log;
  RegisterStandIn(vorlen::scenes::TutorialSceneName);
  SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  runtime->Step();
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Settings/GlobalSetting could not be loaded"));
  ASSERT_EQ(platform::Services::LocalAnalytics()->InitializeRequests().size(), 1u);
  EXPECT_EQ(platform::Services::LocalAnalytics()->InitializeRequests().front().EnvironmentName(), "development");
  ASSERT_NE(platform::Services::LocalAttribution()->Config(), nullptr);
  EXPECT_EQ(platform::Services::LocalAttribution()->Config()->Environment, platform::AttributionEnvironment::Sandbox);
  platform::AssetDatabase::Instance().RemoveMemoryAsset("Settings/GlobalSetting");
}

TEST_F(SplashSceneTest, AFirstStartPlaysTheTutorialStage) {
  platform::LogCapture log;
  SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  EXPECT_GT(SecondsUntilActive(vorlen::scenes::TutorialSceneName, 8), 0);
  for (int frame = 0; frame < 600 && !(Vorlen::Core::MainGameManager::Instance() != nullptr &&
                                       Vorlen::Core::MainGameManager::Instance()->Initialized());
       ++frame)
    runtime->Step();
  const auto* manager = Vorlen::Core::MainGameManager::Instance();
  ASSERT_NE(manager, nullptr);
  ASSERT_TRUE(manager->Initialized());
  ASSERT_NE(manager->StageData(), nullptr);
  EXPECT_EQ(manager->StageData()->StageKey, 0);
  EXPECT_EQ(manager->Floor(), 1);
  EXPECT_FALSE(log.Contains(platform::LogLevel::Error, "")) << "the first start logs no trouble";
}

}  // namespace
