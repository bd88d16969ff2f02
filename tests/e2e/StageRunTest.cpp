// Whole runs of the first stage after the tutorial (Forest: six floors, rest events on floors 2
// and 4), played from the lobby through the input queue on a fixed clock by a scripted player
// who buys what it can afford, places what fits and fights every floor: one to the stage clear,
// with the clear and the rewards in the save, and one lost on the first floor, which pays
// nothing; both end back in the lobby.
#include <gtest/gtest.h>

#include "Core/Stage/StageDataAsset.h"
#include "e2e/GameFixture.h"
#include "e2e/RunPlayer.h"

namespace e2e {
namespace {

constexpr const char* Play = "Canvas/Lobby/Panels/BattlePanel/View/Play";
constexpr const char* LobbyCover = "Canvas/TouchBlock/Cover";
constexpr int Second = FramesPerSecond;

// The Forest's rewards: every floor's, and the first clear's.
constexpr int ForestFloorGold = 12 + 16 + 20 + 24 + 28 + 32;
constexpr int ForestFloorExp = 25 + 35 + 45 + 55 + 65 + 75;
constexpr int ForestClearGold = 100;
constexpr int ForestClearExp = 60;
constexpr int ForestClearSoul = 3;

class StageRun : public GameTest {
 protected:
  StageRun() { ReturningPlayer(); }

  // From the lobby's play button into the first floor's manage phase.
  void PlayFromLobby() {
    Open("Lobby");
    ASSERT_TRUE(player->WaitForNode(Play));
    // The lobby settles (its entry steps run once it has loaded) before the player taps.
    player->Frames(Second);
    ASSERT_TRUE(player->WaitUntil("the lobby to let go of touch", [] { return !testsupport::ScenePlayer::FindNode(LobbyCover); }, 10 * Second));
    player->Tap(Play);
    ASSERT_TRUE(player->WaitForScene("MainGame", 20 * Second));
    ASSERT_TRUE(run.WaitForShop()) << run.JournalText();
    ASSERT_EQ(run.Floor(), 1);
  }

  RunPlayer run{*player};
};

TEST_F(StageRun, TheFirstStagePlayedFromTheLobbyEndsInItsClearWithTheRewardsStored) {
  PlayFromLobby();
  Outcome outcome = Outcome::None;
  for (int floor = 1; floor <= 6; ++floor) {
    ASSERT_EQ(run.Floor(), floor) << run.JournalText();
    outcome = run.PlayFloor(RunPlayer::Sensible);
    if (outcome != Outcome::FloorClear) break;
    ASSERT_TRUE(run.ContinueFromFloorClear()) << run.JournalText();
  }
  ASSERT_EQ(outcome, Outcome::StageClear) << "the run ended in a " << OutcomeName(outcome) << " on floor " << run.Floor()
                                          << "\n" << run.JournalText();
  EXPECT_GE(run.Purchases(), 6) << run.JournalText();
  EXPECT_GE(run.Placements(), 6) << run.JournalText();
  EXPECT_GE(run.RestsTaken(), 1) << run.JournalText();

  // Paid and stored once the result shows, before the player leaves.
  EXPECT_EQ(Saved(Keys::ForestClear), 1);
  EXPECT_EQ(Saved(Keys::Gold), ForestFloorGold + ForestClearGold);
  EXPECT_EQ(Saved(Keys::Exp), ForestFloorExp + ForestClearExp);
  EXPECT_EQ(Saved(Keys::Soul), ForestClearSoul);

  ASSERT_TRUE(run.LeaveToLobby());
  // Still stored after a new start of the game.
  Restart();
  EXPECT_EQ(Saved(Keys::ForestClear), 1);
  EXPECT_EQ(Saved(Keys::Gold), ForestFloorGold + ForestClearGold);
}

TEST_F(StageRun, ARunLostOnTheFirstFloorPaysNothingAndGoesBackToTheLobby) {
  PlayFromLobby();
  // A player who goes into the first battle with the starting sword alone runs out of time:
  // 150 HP against about 3 damage a second.
  player->Tap(Paths::ShopClose);
  ASSERT_EQ(run.PlaceStoredItems(), 1) << run.JournalText();
  const auto nothing = [](const Vorlen::GameAssets::VorlenItemDataAsset&, RunPlayer&) { return 0; };
  const Outcome outcome = run.Fight(nothing);
  ASSERT_EQ(outcome, Outcome::Lose) << run.JournalText();
  EXPECT_EQ(run.Floor(), 1);

  // A loss on the first floor pays nothing and stores no clear.
  EXPECT_FALSE(Store().HasKey(Keys::ForestClear));
  EXPECT_EQ(Saved(Keys::Gold), 0);
  EXPECT_EQ(Saved(Keys::Exp), 0);
  ASSERT_TRUE(run.LeaveToLobby());
  EXPECT_TRUE(player->WaitForNode(Play, 10 * Second));
}

}  // namespace
}  // namespace e2e
