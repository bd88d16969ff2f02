// The lobby's entry on the shipped lobby scene, on the fixed clock: the first visit after a run
// counts the gains up, shows the new clear and the popups and unlocks the mastery button, in
// that order, with each save key written when its moment comes; a later visit, after a restart,
// reads all of it back and shows nothing again. The play button starts a run of the active
// stage in the main game scene.
#include "Lobby/Scene/LobbySceneFixture.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/util/Log.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/util/AppServices.h"

namespace lobbyscene {
namespace {

// Frames of the battle panel's entry wait (0.5 s).
constexpr int EntryWaitFrames = 32;

TEST_F(LobbySceneTest, FirstVisitAfterARunShowsTheGainsArrivingThenTheNewClearAndBothPopups) {
  platform::LogCapture log;
  ClearStage(0);
  SetBalances(150, 120, 2);  // level 2 from 150 experience
  EnterLobby();
  ASSERT_TRUE(player->WaitForNode(Paths::NewAvailableOk));
  EXPECT_EQ(TextAt(std::string(Paths::NewAvailable) + "/Card/Slots/Slot0/Name"), "광전사의 룬");
  player->Tap(Paths::NewAvailableOk);
  ASSERT_TRUE(player->WaitForNode(Paths::LevelUpOk));
  EXPECT_EQ(TextAt(std::string(Paths::LevelUp) + "/Card/Badge/Level"), "2");
  player->Tap(Paths::LevelUpOk);
  ASSERT_TRUE(player->WaitUntil("the mastery button to unlock", [] { return Store().HasKey(Keys::MasteryButton); }));
  player->Frames(10);

  // (The carousel moves on to the next page in the frame the popup opens.)
  EXPECT_TRUE(Saw({"page 0", "input blocked", "clear stamp on page 0", "new items popup", "page 1",
                   // the popup stores the level it showed when it opens; the lobby then stores the clear shown
                   "NewAvailablePopup.ShowUnlock.ItemLevel=0", "Lobby.DisplayClearStageLevel=0",
                   "new items popup closed", "level-up popup", "level-up popup closed", "input free",
                   // the bottom bar's step: the mastery icon flies in, then its rule answers
                   "new button flying", "MasteryButtonUnlock=1"}));
  EXPECT_GE(FrameOf("clear stamp on page 0") - FrameOf("input blocked"), EntryWaitFrames);
  EXPECT_EQ(Saved(Keys::DisplayExp), 150);
  EXPECT_EQ(Saved(Keys::DisplayGold), 120);
  EXPECT_EQ(Saved(Keys::DisplaySoul), 2);
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Gold/Amount"), "120");
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Soul/Amount"), "2");
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Level/Value"), "2");
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/ExpBar/Amount"), "50/250");
  EXPECT_FALSE(Shown("Canvas/Lobby/BottomBar/Mastery/Lock"));
  for (const platform::LogLine& line : log.Lines())
    EXPECT_EQ(line.Level, platform::LogLevel::Info) << "the shipped lobby logs no trouble: " << line.Text;
}

// A damaged lobby file is named with its field in the log; the lobby opens without that part.
TEST_F(LobbySceneTest, ADamagedChannelFileIsNamedAndTheLobbyStillOpens) {
  overrides["Channels/Lobby/DisplayGold"] = R"({"type": "StoredVariableInt", "value": 0})";
  Restart();
  platform::LogCapture log;
  ClearStage(0);
  ShownEverything();
  SetBalances(0, 70, 0);
  EnterLobby();
  player->Frames(120);
  EXPECT_TRUE(log.Contains("Channels/Lobby/DisplayGold")) << "the file is named";
  EXPECT_TRUE(log.Contains("key")) << "and the field";
  EXPECT_TRUE(Shown(Paths::Play));
  EXPECT_FALSE(Shown(Paths::Cover)) << "the entry sequence still ends";
  EXPECT_EQ(Saved(Keys::DisplayGold), 0) << "nothing is written through the damaged file";
}

TEST_F(LobbySceneTest, ALaterVisitReadsEverythingBackAndShowsNothingAgain) {
  ClearStage(0);
  SetBalances(150, 20, 0);  // nothing affordable: no tutorial either
  EnterLobby();
  ASSERT_TRUE(player->WaitForNode(Paths::NewAvailableOk));
  player->Tap(Paths::NewAvailableOk);
  ASSERT_TRUE(player->WaitForNode(Paths::LevelUpOk));
  player->Tap(Paths::LevelUpOk);
  ASSERT_TRUE(player->WaitUntil("the mastery button to unlock", [] { return Store().HasKey(Keys::MasteryButton); }));

  Restart();
  EnterLobby();
  player->Frames(240);
  EXPECT_TRUE(Saw({"page 1", "input blocked", "input free"}));
  const int blocked = FrameOf("input free") - FrameOf("input blocked");
  EXPECT_GE(blocked, EntryWaitFrames);
  EXPECT_LE(blocked, EntryWaitFrames + 4) << "nothing to count up, no clear to show, no popup";
  for (const char* absent : {"new items popup", "level-up popup", "new button flying", "overlay"})
    EXPECT_FALSE(Noticed(absent)) << absent << "\n" << JournalText();
  for (const std::string& entry : journal) EXPECT_EQ(entry.find('='), std::string::npos) << "a key written again: " << entry;
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Gold/Amount"), "20");
  EXPECT_FALSE(Shown("Canvas/Lobby/BottomBar/Mastery/Lock")) << "unlocked at once";
  EXPECT_TRUE(Shown("Canvas/Lobby/BottomBar/Shop/Lock"));
}

TEST_F(LobbySceneTest, GainsOfALaterRunArriveOnTheNextVisitAndSpendingShowsAtOnce) {
  ClearStage(0);
  SetBalances(0, 0, 0);
  ShownEverything();
  EnterLobby();
  player->Frames(60);
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Gold/Amount"), "0");

  // A run ends with gold and soul earned; the next visit counts them up from what was shown.
  Restart();
  SetBalances(0, 1234, 3);
  EnterLobby();
  std::vector<int> shownGold;
  ASSERT_TRUE(player->WaitUntil("the counters to reach the balances", [&] {
    const int gold = Saved(Keys::DisplayGold);
    if (shownGold.empty() || shownGold.back() != gold) shownGold.push_back(gold);
    return gold == 1234 && Saved(Keys::DisplaySoul) == 3 && !Shown(Paths::Cover);
  }));
  EXPECT_GT(shownGold.size(), 3u) << "the gold arrives in steps";
  EXPECT_TRUE(std::is_sorted(shownGold.begin(), shownGold.end()));
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Gold/Amount"), "1,234");
  EXPECT_FALSE(Noticed("level-up popup"));

  // Buying a mastery: the counter drops at once, without a flight.
  ASSERT_TRUE(player->WaitForNode(Paths::FingerButton)) << "the mastery-open tutorial is due";
  player->Tap(Paths::MasteryTab);
  const MasteryNode& first = GameData().Masteries.At(1).Normal[0];
  ASSERT_TRUE(player->WaitForNode(Paths::FingerNode));
  TapIcon(first);
  ASSERT_TRUE(player->WaitForNode(Paths::Buy));
  player->Tap(Paths::Buy);
  player->Frames(1);
  EXPECT_EQ(Saved(Keys::Gold), 1234 - first.Cost.Value);
  EXPECT_EQ(Saved(Keys::DisplayGold), 1234 - first.Cost.Value);
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Gold/Amount"), "1,194");
}

TEST_F(LobbySceneTest, ThePlayButtonStartsARunOfTheActiveStageInTheMainGame) {
  ClearStage(0);
  ShownEverything();
  EnterLobby();
  player->Frames(60);
  ASSERT_TRUE(Shown(Paths::Play)) << "the first stage not cleared is selected, with its play button";
  EXPECT_EQ(Carousel()->SelectStageIndex(), 1);

  player->Tap(Paths::LeftArrow);
  ASSERT_TRUE(player->WaitForNodeGone(Paths::Play)) << "a cleared stage can't be played again from here";
  EXPECT_EQ(Carousel()->SelectStageIndex(), 0);
  player->Drag(testsupport::ScenePlayer::CenterOf("Canvas/Lobby/Panels/BattlePanel/View/StageScroll"),
               testsupport::ScenePlayer::CenterOf("Canvas/Lobby/Panels/BattlePanel/View/StageScroll") +
                   platform::Vec2{-500, 0});
  ASSERT_TRUE(player->WaitForNode(Paths::Play)) << "a drag to the left brings the next stage";

  player->Tap(Paths::Play);
  ASSERT_TRUE(player->WaitForScene(vorlen::scenes::MainGameSceneName));
}

// The game started from its first scene, as a player starts it.
class SplashToLobbyTest : public LobbySceneTest {
 protected:
  SplashToLobbyTest() {
    platform::Services::ResetForTests();
    platform::SecretSettings::ResetForTests();
    for (const char* name : {platform::SecretSettings::AttributionAppToken, platform::SecretSettings::AttributionAppSecret,
                             platform::SecretSettings::AdMediationSdkKey})
      platform::SecretSettings::SetForTests(name, "");
    platform::WallClock::FixLocalNow(platform::WallClock::Make(2024, 3, 10, 12, 0));
    platform::AppServices::SetDeviceLanguage(platform::SystemLanguage::English);
  }
  ~SplashToLobbyTest() override {
    EndGame();
    platform::AppServices::ResetForTests();
    platform::WallClock::UseSystemClock();
    platform::SecretSettings::ResetForTests();
    platform::Services::ResetForTests();
  }
};

TEST_F(SplashToLobbyTest, TheSplashLeadsIntoTheLobbyWhoseEntryWaitsUntilTheSceneHasLoaded) {
  ClearStage(0);
  ShownEverything();
  SetBalances(0, 50, 0);  // the last run's gold, not shown yet
  platform::SceneManager::LoadScene(vorlen::scenes::FirstSceneName());
  ASSERT_TRUE(player->WaitForScene(vorlen::scenes::LobbySceneName));
  EXPECT_FALSE(Noticed("input blocked")) << "the lobby's entry waits while the loading screen is still up";
  auto* loaded = platform::AssetDatabase::Instance().Load<Tesk::Tools::RuntimeVariableBool>("Channels/IsSceneLoadingCompleted");
  ASSERT_TRUE(player->WaitUntil("the scene change to end", [loaded] { return loaded->Value(); }));
  ASSERT_TRUE(player->WaitUntil("the gold to arrive", [] { return Saved(Keys::DisplayGold) == 50 && !Shown(Paths::Cover); }));
  EXPECT_TRUE(Saw({"input blocked", "input free"}));
  EXPECT_EQ(TextAt("Canvas/Lobby/TopBar/Gold/Amount"), "50");
}

}  // namespace
}  // namespace lobbyscene
