// A first start killed at any point of the tutorial never leaves a save the game cannot start
// from. A child process plays the tutorial from the splash to a point, tells the parent over a
// pipe, and is killed there with SIGKILL; the next start over the same save then goes back to
// the tutorial at its first step (nothing of it is stored before its end), or, killed after
// the tutorial was finished, to the tutorial stage with no guide left to show, or, once the
// stage is cleared, to the lobby.
#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>

#include "Tutorial/TutorialPlayer.h"
#include "e2e/GameFixture.h"
#include "e2e/KilledChild.h"
#include "e2e/RunPlayer.h"
#include "platform/core/SceneManager.h"
#include "scenes/TutorialScene.h"

namespace e2e {
namespace {

using tutorialtest::Gates;
constexpr int Second = FramesPerSecond;

enum class KillPoint { InStep0, InStep1, InStep2, Finished, StageCleared };

struct KillCase {
  const char* Name;
  KillPoint At;
};

void PrintTo(const KillCase& c, std::ostream* os) { *os << c.Name; }

int Nothing(const Vorlen::GameAssets::VorlenItemDataAsset&, RunPlayer&) { return 0; }

// Plays a first start up to the point. False when the play went wrong before it.
bool PlayTo(KillPoint at, GameSession& game, vorlen::scenes::TutorialSceneParts& parts, tutorialtest::TutorialPlayer& tutorial) {
  game.Open("Splash");
  if (!game.player->WaitForScene("Tutorial", 30 * Second)) return false;
  tutorial.Bind(*game.player, parts, FramesPerSecond);
  if (!game.player->WaitUntil("the run to be ready", [&] { return tutorial.manager->Initialized(); }, 10 * Second)) return false;
  if (at == KillPoint::InStep0) {
    // The sword in: the popups open again, the equip page on its way.
    if (!tutorial.WaitUntil("the drag finger", [&] { return tutorial.FingerShown("Drag"); })) return false;
    tutorial.WaitForTouch();
    tutorial.Equip(Vorlen::Tutorial::IngameTutorial::SellItemId, tutorialtest::Cells::Sword);
    return !::testing::Test::HasFailure();
  }
  tutorial.PlayStep0();
  if (at == KillPoint::InStep1) {
    tutorial.GuidedBuy(0);
    return !::testing::Test::HasFailure() && tutorial.Step() == 1;
  }
  tutorial.PlayStep1();
  tutorial.PlayExpansion();
  tutorial.PlayRotation();
  if (at == KillPoint::InStep2) return !::testing::Test::HasFailure() && tutorial.Step() == 2;
  tutorial.PlaySale();
  tutorial.PlayLastPurchase();
  if (!tutorial.WaitUntil("the tutorial to finish", [&] { return tutorial.tutorial->IsTutorialDone(); })) return false;
  if (at == KillPoint::Finished) return true;
  RunPlayer run(*game.player);
  return run.Fight(Nothing) == Outcome::StageClear;
}

// The child: a first start over the save, played to the point; there it signals and waits to be
// killed. Exit codes name where it stopped.
[[noreturn]] void PlayUntilKilled(KillPoint at, const std::filesystem::path& save, int signalFd) {
  {
    GameSession game(save, DefaultSeed);
    GameSession::Store().SetString(Keys::Language, "eng");
    vorlen::scenes::TutorialSceneParts parts;
    platform::SceneManager::Register(vorlen::scenes::TutorialSceneName,
                                     [&parts](platform::Scene& scene) { parts = vorlen::scenes::BuildTutorialScene(scene); });
    tutorialtest::TutorialPlayer tutorial;
    if (!PlayTo(at, game, parts, tutorial)) _exit(5);
    // Killed here, between two frames of the game.
    ReachedAndWait(signalFd);
  }
}

class TutorialKill : public ::testing::TestWithParam<KillCase> {};

TEST_P(TutorialKill, TheNextStartResumesAtTheTutorialOrReachesTheLobby) {
  const KillCase& c = GetParam();
  platform::testing::TempDir dir;
  const std::filesystem::path save = dir / "save.db";
  const KilledChild child = RunUntilKilled([&](int signalFd) { PlayUntilKilled(c.At, save, signalFd); });
  ASSERT_TRUE(child.KilledThere()) << "the child never reached the point; its wait status is " << child.Status
                                   << " (exit 5: the play went wrong)";

  GameSession game(save, DefaultSeed);
  vorlen::scenes::TutorialSceneParts parts;
  platform::SceneManager::Register(vorlen::scenes::TutorialSceneName,
                                   [&parts](platform::Scene& scene) { parts = vorlen::scenes::BuildTutorialScene(scene); });
  const bool finished = c.At == KillPoint::Finished || c.At == KillPoint::StageCleared;
  EXPECT_EQ(GameSession::Saved("IsIngameTutorialDone"), finished ? 1 : 0);
  game.Open("Splash");
  if (c.At == KillPoint::StageCleared) {
    ASSERT_TRUE(game.player->WaitForScene("Lobby", 30 * Second));
    return;
  }
  ASSERT_TRUE(game.player->WaitForScene("Tutorial", 30 * Second));
  tutorialtest::TutorialPlayer tutorial;
  tutorial.Bind(*game.player, parts, FramesPerSecond);
  ASSERT_TRUE(game.player->WaitUntil("the run to be ready", [&] { return tutorial.manager->Initialized(); }, 10 * Second));
  EXPECT_EQ(tutorial.Floor(), 1);
  if (finished) {
    // No guide left to show: the tutorial stage plays as a plain run, its shop open on floor 1.
    ASSERT_TRUE(tutorial.WaitUntil("the shop", [&] { return tutorial.ShopOpen(); }));
    EXPECT_EQ(tutorial.Step(), -1);
    EXPECT_EQ(tutorial.GateValues(), (Gates{true, true, true}));
    return;
  }
  // Back at step 0: the sword waits in storage and the finger shows the way, from the start.
  ASSERT_TRUE(tutorial.WaitUntil("the drag finger", [&] { return tutorial.FingerShown("Drag"); }));
  EXPECT_EQ(tutorial.Step(), 0);
  EXPECT_EQ(tutorial.Equipped(), 0);
  EXPECT_EQ(tutorial.GateValues(), (Gates{false, true, false}));
  tutorial.PlayStep0();
  EXPECT_EQ(tutorial.Step(), 1);
}

INSTANTIATE_TEST_SUITE_P(Points, TutorialKill,
                         ::testing::Values(KillCase{"InStep0", KillPoint::InStep0}, KillCase{"InStep1", KillPoint::InStep1},
                                           KillCase{"InStep2", KillPoint::InStep2}, KillCase{"Finished", KillPoint::Finished},
                                           KillCase{"StageCleared", KillPoint::StageCleared}),
                         ::testing::PrintToStringParamName());

}  // namespace
}  // namespace e2e
