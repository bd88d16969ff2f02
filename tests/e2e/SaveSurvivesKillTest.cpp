// Progress survives a kill: a child process plays a stage to its clear, tells the parent over a
// pipe as soon as the result popup has paid, and is killed with SIGKILL at once. The save then
// holds the clear and the rewards exactly once, and a new start of the game over it pays
// nothing again: the lobby shows the run's gains arriving, up to the stored amounts.
//
// The stage is the shipped first stage cut to its first floor, so one battle ends it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>

#include "e2e/GameFixture.h"
#include "e2e/KilledChild.h"
#include "e2e/RunPlayer.h"

namespace e2e {
namespace {

constexpr int Second = FramesPerSecond;
// The first floor's rewards and the first clear's.
constexpr int ExpectedGold = 12 + 100;
constexpr int ExpectedExp = 25 + 60;
constexpr int ExpectedSoul = 3;

// The first stage with its first floor only.
std::string OneFloorForest() {
  std::ifstream file(runtest::ShippedAssetsRoot() / "Stages/Forest.json");
  nlohmann::json stage = nlohmann::json::parse(file);
  for (const char* table : {"floorInfo", "stageFloorData"}) {
    stage[table]["keys"] = nlohmann::json::array({1});
    stage[table]["values"] = nlohmann::json::array({stage[table]["values"][0]});
  }
  return stage.dump();
}

// The child: the game over the save, straight into the main game, played to the result; once
// the clear is stored it signals and waits to be killed. Exit codes name where it stopped.
[[noreturn]] void PlayUntilPaid(const std::filesystem::path& save, int signalFd) {
  {
    GameSession game(save, DefaultSeed);
    GameSession::ReturningPlayer();
    game.Override("Stages/Forest", OneFloorForest());
    game.runtime->AddHook(platform::FramePhase::Render, [signalFd] {
      static bool sent = false;
      if (sent || !GameSession::Store().HasKey(Keys::ForestClear)) return;
      sent = true;
      // Killed here, with the result popup on screen.
      ReachedAndWait(signalFd);
    });
    game.Open("MainGame");
    RunPlayer run(*game.player);
    const Outcome outcome = run.PlayFloor(RunPlayer::Sensible);
    game.player->Frames(10 * Second);
    _exit(outcome == Outcome::StageClear ? 5 : 6);
  }
}

TEST(SaveSurvivesKill, TheStageClearAndItsRewardsAreStoredOnceWhenTheGameIsKilledRightAfterPaying) {
  platform::testing::TempDir dir;
  const std::filesystem::path save = dir / "save.db";
  const KilledChild child = RunUntilKilled([&save](int signalFd) { PlayUntilPaid(save, signalFd); });
  ASSERT_TRUE(child.KilledThere()) << "the child never saw the clear stored; its wait status is " << child.Status
                                   << " (exit 5: a clear it never stored, 6: no clear)";

  {
    GameSession game(save, DefaultSeed);
    EXPECT_EQ(GameSession::Saved(Keys::ForestClear), 1);
    EXPECT_EQ(GameSession::Saved(Keys::Gold), ExpectedGold);
    EXPECT_EQ(GameSession::Saved(Keys::Exp), ExpectedExp);
    EXPECT_EQ(GameSession::Saved(Keys::Soul), ExpectedSoul);

    // A new start: the splash goes to the lobby, which counts the gains up to what is stored.
    game.Open("Splash");
    ASSERT_TRUE(game.player->WaitForScene("Lobby", 30 * Second));
    ASSERT_TRUE(game.player->WaitUntil("the lobby to show the gold earned",
                                       [] { return GameSession::Saved(Keys::DisplayGold) == ExpectedGold; }, 30 * Second));
    game.player->Frames(5 * Second);
    EXPECT_EQ(GameSession::Saved(Keys::Gold), ExpectedGold) << "paid again";
    EXPECT_EQ(GameSession::Saved(Keys::Exp), ExpectedExp);
    EXPECT_EQ(GameSession::Saved(Keys::DisplayExp), ExpectedExp);
  }
}

}  // namespace
}  // namespace e2e
