// The mastery-open tutorial on the shipped lobby scene, played through as a player would: the
// overlay leaves only the control the finger points at usable; the tutorial is done for good
// once its node is bought, and a restart in the middle starts it again. And its mended faults:
// a tutorial that ends early or with the lobby leaves no listener and no waiting task behind;
// a red dot for a node whose turn has not come starts no tutorial (which would pull the player
// back to the mastery panel after every change of panel); the finger leads to the node of its
// row that can be bought.
#include "Lobby/Scene/LobbySceneFixture.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Scheduler.h"

namespace lobbyscene {
namespace {

using Vorlen::Meta::MasteryIconState;

size_t TooltipListeners() {
  return platform::AssetDatabase::Instance()
      .Load<Vorlen::Lobby::RuntimeVariableMasteryTooltipData>("Channels/Lobby/MasteryTooltip")
      ->TypedListenerCount();
}

nlohmann::json Node(int level, const char* kind, const char* resource, int cost, const char* key) {
  return {{"level", level}, {"mastery", kind}, {"value", 10}, {"cost", {{"resource", resource}, {"value", cost}}},
          {"saveKey", key}};
}

// One level: two normal nodes, the first dearer than the second, and a special one for soul.
nlohmann::json DearFirstNode() {
  nlohmann::json level;
  level["normal"] = nlohmann::json::array(
      {Node(1, "IncreaseMaxHp", "Gold", 80, "00000000-0000-4000-8000-000000000001"), Node(1, "IncreaseDamageRatio", "Gold", 10, "00000000-0000-4000-8000-000000000002")});
  level["special"] = Node(1, "GainShieldAtStart", "Soul", 1, "00000000-0000-4000-8000-000000000003");
  nlohmann::json masteries;
  masteries["keys"] = nlohmann::json::array({1});
  masteries["values"] = nlohmann::json::array({level});
  return masteries;
}

class LobbyTutorialTest : public LobbySceneTest {
 protected:
  // A player back from the tutorial stage with gold for the first mastery, everything else shown.
  void FirstMasteryAffordable(int gold = 100) {
    ClearStage(0);
    SetBalances(0, gold, 0);
    ShownEverything();
  }
  const MasteryNode& FirstNode() { return GameData().Masteries.At(1).Normal[0]; }

  // The steps a player takes once the first finger shows.
  void OpenPanelTapNodeAndBuy(const MasteryNode& node) {
    ASSERT_TRUE(player->WaitForNode(Paths::FingerButton));
    player->Tap(Paths::MasteryTab);
    ASSERT_TRUE(player->WaitForNode(Paths::FingerNode));
    TapIcon(node);
    ASSERT_TRUE(player->WaitForNode(Paths::FingerBuy));
    player->Tap(Paths::Buy);
    ASSERT_TRUE(player->WaitUntil("the tutorial to be stored done", [] { return Store().HasKey(Keys::Tutorial); }));
  }
};

TEST_F(LobbyTutorialTest, LeadsThePlayerToBuyTheFirstMasteryOnlyThroughTheHoleAndIsDoneForGood) {
  FirstMasteryAffordable();
  const MasteryNode& first = FirstNode();
  WatchMastery(first);
  EnterLobby();
  ASSERT_TRUE(player->WaitForNode(Paths::FingerButton));
  EXPECT_EQ(HoleTarget(), RectAt(Paths::MasteryTab));

  // Beside the hole nothing takes the touch: the play button stays where it is.
  player->Tap(Paths::Play);
  player->Frames(10);
  EXPECT_EQ(platform::SceneManager::GetActiveScene()->Name(), vorlen::scenes::LobbySceneName);
  EXPECT_TRUE(Shown(Paths::FingerButton));

  player->Tap(Paths::MasteryTab);
  ASSERT_TRUE(player->WaitForNode(Paths::FingerNode));
  EXPECT_EQ(HoleTarget(), IconOf(first)->OutlineLayoutRect.Get());
  EXPECT_FALSE(Shown(Paths::FingerButton));
  TapIcon(first);
  ASSERT_TRUE(player->WaitForNode(Paths::FingerBuy));
  EXPECT_EQ(HoleTarget(), RectAt(Paths::Buy));
  EXPECT_EQ(TooltipListeners(), 2u) << "the tooltip and the tutorial";
  player->Tap(Paths::Buy);
  player->Frames(5);

  EXPECT_TRUE(Saw({"overlay", "finger on mastery button", "mastery panel", "finger on mastery node",
                   "finger on buy button", "mastery IncreaseMaxHp=1", "LobbyMasteryOpenEvent=1"}));
  EXPECT_FALSE(Shown(Paths::FingerBuy));
  EXPECT_FALSE(Shown(Paths::Overlay));
  EXPECT_EQ(Saved(Keys::Gold), 100 - first.Cost.Value);
  EXPECT_EQ(TooltipListeners(), 1u) << "the tutorial's listener went with it";

  // After a restart: the node is still bought, and the tutorial never shows again.
  const int cost = first.Cost.Value;
  Restart();
  EnterLobby();
  player->Frames(120);
  player->Tap(Paths::MasteryTab);
  player->Frames(60);
  EXPECT_FALSE(Noticed("overlay")) << JournalText();
  const MasteryNode& reloaded = FirstNode();
  ASSERT_NE(IconOf(reloaded), nullptr);
  EXPECT_EQ(IconOf(reloaded)->State(), MasteryIconState::Get);
  EXPECT_EQ(Saved(Keys::Gold), 100 - cost);
}

TEST_F(LobbyTutorialTest, ARestartInTheMiddleStartsItAgainFromTheMasteryButton) {
  FirstMasteryAffordable();
  EnterLobby();
  ASSERT_TRUE(player->WaitForNode(Paths::FingerButton));
  player->Tap(Paths::MasteryTab);
  ASSERT_TRUE(player->WaitForNode(Paths::FingerNode));

  Restart();
  EXPECT_FALSE(Store().HasKey(Keys::Tutorial));
  EnterLobby();
  OpenPanelTapNodeAndBuy(FirstNode());
  EXPECT_TRUE(Saw({"battle panel", "overlay", "finger on mastery button", "mastery panel", "finger on mastery node",
                   "finger on buy button", "LobbyMasteryOpenEvent=1"}));
}

TEST_F(LobbyTutorialTest, LeavingTheLobbyMidTutorialEndsItsWaitsAndTakesItsListenerAway) {
  FirstMasteryAffordable();
  EnterLobby();
  ASSERT_TRUE(player->WaitForNode(Paths::FingerButton));
  player->Tap(Paths::MasteryTab);
  ASSERT_TRUE(player->WaitForNode(Paths::FingerNode));
  ASSERT_EQ(TooltipListeners(), 2u);

  platform::SceneManager::LoadScene(vorlen::scenes::MainGameSceneName);
  player->Frames(10);
  EXPECT_EQ(TooltipListeners(), 0u);
  EXPECT_EQ(platform::Scheduler::Instance().WaitingCount(), 0u) << "no wait of the lobby is left polling";
  EXPECT_FALSE(Store().HasKey(Keys::Tutorial));
}

TEST_F(LobbyTutorialTest, ATutorialThatEndsEarlyTakesItsOverlayAndListenerAwayAndStoresNothing) {
  FirstMasteryAffordable();
  EnterLobby();
  ASSERT_TRUE(player->WaitForNode(Paths::FingerButton));
  // The gold is gone before the panel opens (spent elsewhere): no node can be bought any more.
  platform::AssetDatabase::Instance().Load<Tesk::Tools::StoredVariableInt>("Channels/ResourceGold")->SetValue(0);
  player->Tap(Paths::MasteryTab);
  ASSERT_TRUE(player->WaitForNodeGone(Paths::Overlay));
  player->Frames(30);
  EXPECT_FALSE(Shown(Paths::FingerNode));
  EXPECT_FALSE(Store().HasKey(Keys::Tutorial)) << "offered again later";
  EXPECT_EQ(TooltipListeners(), 1u);
  EXPECT_TRUE(Shown(Paths::MasteryPanel));
}

TEST_F(LobbyTutorialTest, ARedDotForANodeWhoseTurnHasNotComeStartsNoTutorialAndPanelChangesStay) {
  UseMasteries(DearFirstNode());
  FirstMasteryAffordable(50);  // the second node is affordable, the first (its predecessor) is not
  EnterLobby();
  player->Frames(120);
  ASSERT_TRUE(Shown("Canvas/Lobby/BottomBar/Mastery/RedDot"));
  for (int round = 0; round < 2; ++round) {
    player->Tap(Paths::MasteryTab);
    player->Frames(90);
    EXPECT_TRUE(Shown(Paths::MasteryPanel));
    player->Tap(Paths::BattleTab);
    player->Frames(90);
    EXPECT_TRUE(Shown(Paths::BattleView)) << "round " << round;
  }
  EXPECT_FALSE(Noticed("overlay")) << JournalText();
  EXPECT_FALSE(Store().HasKey(Keys::Tutorial));
  // Nothing holds the player back from a run.
  player->Tap(Paths::Play);
  EXPECT_TRUE(player->WaitForScene(vorlen::scenes::MainGameSceneName));

  // Once the first node is affordable the tutorial is offered on the next visit.
  Restart();
  SetBalances(0, 100, 0);
  EnterLobby();
  EXPECT_TRUE(player->WaitForNode(Paths::FingerButton));
}

TEST_F(LobbyTutorialTest, TheFingerLeadsToTheNodeOfItsRowThatCanBeBoughtNow) {
  UseMasteries(DearFirstNode());
  ClearStage(0);
  SetBalances(0, 50, 1);  // the soul buys the special node; neither normal node can be bought
  ShownEverything();
  EnterLobby();
  const MasteryNode& special = *GameData().Masteries.At(1).Special;
  OpenPanelTapNodeAndBuy(special);
  EXPECT_TRUE(special.IsUnlocked());
  EXPECT_EQ(Saved(Keys::Soul), 0);
}

}  // namespace
}  // namespace lobbyscene
