// The game as a returning player starts it: the splash, the lobby, the play button, a run in the
// main game scene, and back to the lobby through the loading scene. A run lost on the first
// floor earns nothing, and the lobby shows nothing arriving; the next run clears the first
// floor and is lost on the second, and the lobby, on the way back, counts the first floor's
// experience and gold up from what it showed before to what is stored.
#include <gtest/gtest.h>

#include "Core/Item/VorlenItemDataAsset.h"
#include "e2e/GameFixture.h"
#include "e2e/RunPlayer.h"
#include "platform/ui/Text.h"

namespace e2e {
namespace {

constexpr const char* Play = "Canvas/Lobby/Panels/BattlePanel/View/Play";
constexpr const char* LobbyCover = "Canvas/TouchBlock/Cover";
constexpr const char* GoldCounter = "Canvas/Lobby/TopBar/Gold/Amount";
constexpr int Second = FramesPerSecond;
constexpr int FirstFloorGold = 12;
constexpr int FirstFloorExp = 25;

std::string TextAt(const char* path) {
  platform::Node* node = testsupport::ScenePlayer::FindNode(path);
  const platform::Text* text = node != nullptr ? node->GetComponent<platform::Text>() : nullptr;
  return text != nullptr ? text->GetText() : std::string("<nothing at ") + path + ">";
}

class SplashToRun : public GameTest {
 protected:
  SplashToRun() { ReturningPlayer(); }

  void IntoTheRun() {
    ASSERT_TRUE(player->WaitForNode(Play, 30 * Second));
    player->Frames(Second);
    ASSERT_TRUE(player->WaitUntil("the lobby to let go of touch", [] { return !testsupport::ScenePlayer::FindNode(LobbyCover); },
                                  20 * Second));
    player->Tap(Play);
    ASSERT_TRUE(player->WaitForScene("Loading_Default", 5 * Second)) << "the run is reached through the loading scene";
    ASSERT_TRUE(player->WaitForScene("MainGame", 20 * Second));
  }

  // Only the starting sword, nothing bought but a reroll: too weak for the floor's monsters.
  static int Nothing(const Vorlen::GameAssets::VorlenItemDataAsset&, RunPlayer&) { return 0; }
};

TEST_F(SplashToRun, ALostRunEndsInTheLobbyWhichShowsWhatTheRunsEarnedArriving) {
  Open("Splash");
  ASSERT_TRUE(player->WaitForScene("Lobby", 30 * Second)) << "a returning player's start goes to the lobby";

  // First run: lost on floor 1 with the starting sword alone.
  IntoTheRun();
  {
    RunPlayer run(*player);
    ASSERT_TRUE(run.WaitForShop());
    player->Tap(Paths::ShopClose);
    run.PlaceStoredItems();
    ASSERT_EQ(run.Fight(Nothing), Outcome::Lose) << run.JournalText();
    ASSERT_TRUE(run.LeaveToLobby());
  }
  ASSERT_TRUE(player->WaitForNode(Play, 20 * Second));
  player->Frames(3 * Second);
  EXPECT_EQ(Saved(Keys::Gold), 0) << "a loss on the first floor earns nothing";
  EXPECT_EQ(Saved(Keys::DisplayGold), 0);
  EXPECT_EQ(TextAt(GoldCounter), "0");

  // Second run: the first floor cleared, lost on the second.
  IntoTheRun();
  {
    RunPlayer run(*player);
    ASSERT_EQ(run.PlayFloor(RunPlayer::Sensible), Outcome::FloorClear) << run.JournalText();
    ASSERT_TRUE(run.ContinueFromFloorClear()) << run.JournalText();
    ASSERT_TRUE(run.WaitForShop());
    player->Tap(Paths::ShopClose);
    // Back to one wooden sword, as at the start: everything else is sold.
    bool kept = false;
    for (auto* item : run.EquippedItems()) {
      if (!kept && item->ItemData()->Id == "01_Wooden Sword") {
        kept = true;
        continue;
      }
      run.Sell(*item);
    }
    ASSERT_TRUE(kept) << run.JournalText();
    for (auto* item : run.StoredItems()) run.Sell(*item);
    ASSERT_EQ(run.Fight(Nothing), Outcome::Lose) << run.JournalText();
    EXPECT_EQ(Saved(Keys::Gold), FirstFloorGold) << "the floors before the lost one pay";
    EXPECT_EQ(Saved(Keys::Exp), FirstFloorExp);
    EXPECT_EQ(Saved(Keys::DisplayGold), 0) << "the lobby has not shown them yet";
    ASSERT_TRUE(run.LeaveToLobby());
  }

  // The lobby counts the gold up from what it showed to what the run stored.
  ASSERT_TRUE(player->WaitForNode(Play, 20 * Second));
  std::vector<std::string> shown;
  ASSERT_TRUE(player->WaitUntil("the gold counter to reach the stored gold", [&] {
    const std::string now = TextAt(GoldCounter);
    if (shown.empty() || shown.back() != now) shown.push_back(now);
    return now == std::to_string(FirstFloorGold);
  }, 20 * Second));
  EXPECT_EQ(shown.front(), "0") << "the counter starts from what the lobby showed before the run";
  EXPECT_GE(shown.size(), 2u);
  EXPECT_EQ(Saved(Keys::DisplayGold), FirstFloorGold);
  EXPECT_TRUE(player->WaitUntil("the experience to arrive", [] { return Saved(Keys::DisplayExp) == FirstFloorExp; }, 20 * Second));
  EXPECT_EQ(Saved(Keys::Gold), FirstFloorGold);
  EXPECT_EQ(Saved(Keys::Exp), FirstFloorExp);
}

}  // namespace
}  // namespace e2e
