// A first start as the game plays it, at 1/60 s a frame through the input queue: the splash
// sends it to the tutorial scene; the three steps are played as their guides show them, with
// the gates read after each; the stage's last battle clears it and its result leads to the
// lobby. The finished tutorial and the stage's clear are stored, and the next start of the game
// goes straight to the lobby.
#include <gtest/gtest.h>

#include "Tutorial/TutorialPlayer.h"
#include "e2e/GameFixture.h"
#include "e2e/RunPlayer.h"
#include "platform/core/SceneManager.h"
#include "scenes/TutorialScene.h"

namespace e2e {
namespace {

using tutorialtest::Gates;
constexpr int Second = FramesPerSecond;
constexpr Gates AllOpen{true, true, true};

class TutorialFirstStart : public GameTest {
 protected:
  TutorialFirstStart() {
    // The game's own tutorial scene, keeping what its builder made for the player to look at.
    platform::SceneManager::Register(vorlen::scenes::TutorialSceneName,
                                     [this](platform::Scene& scene) { parts = vorlen::scenes::BuildTutorialScene(scene); });
  }

  vorlen::scenes::TutorialSceneParts parts;
  tutorialtest::TutorialPlayer tutorial;
};

int Nothing(const Vorlen::GameAssets::VorlenItemDataAsset&, RunPlayer&) { return 0; }

TEST_F(TutorialFirstStart, FromTheSplashThroughTheThreeStepsToTheLobby) {
  Open("Splash");
  ASSERT_TRUE(player->WaitForScene("Tutorial", 30 * Second)) << "a first start goes to the tutorial";
  tutorial.Bind(*player, parts, FramesPerSecond);
  ASSERT_TRUE(player->WaitUntil("the run to be ready", [&] { return tutorial.manager->Initialized(); }, 10 * Second));
  EXPECT_EQ(tutorial.manager->StageData()->StageKey, 0) << "the tutorial stage";

  tutorial.PlayStep0();
  if (HasFatalFailure()) return;
  EXPECT_EQ(tutorial.Step(), 1);
  EXPECT_EQ(tutorial.GateValues(), (Gates{false, true, true})) << "after step 0";
  tutorial.PlayStep1();
  if (HasFatalFailure()) return;
  EXPECT_EQ(tutorial.Step(), 2);
  EXPECT_EQ(tutorial.GateValues(), (Gates{false, true, true})) << "after step 1";
  EXPECT_FALSE(tutorial.StoredDone());
  tutorial.PlayExpansion();
  tutorial.PlayRotation();
  tutorial.PlaySale();
  tutorial.PlayLastPurchase();
  if (HasFatalFailure()) return;
  ASSERT_TRUE(tutorial.WaitUntil("the tutorial to finish", [&] { return tutorial.tutorial->IsTutorialDone(); }));
  EXPECT_EQ(tutorial.GateValues(), AllOpen) << "after step 2";
  EXPECT_EQ(Saved("IsIngameTutorialDone"), 1);
  EXPECT_EQ(Saved(Keys::TutorialClear), 0) << "the stage is not cleared before its last battle";

  RunPlayer run(*player);
  ASSERT_EQ(run.Fight(Nothing), Outcome::StageClear) << run.JournalText();
  EXPECT_EQ(Saved(Keys::TutorialClear), 1);
  ASSERT_TRUE(run.LeaveToLobby()) << run.JournalText();
  EXPECT_EQ(tutorial.GateValues(), AllOpen) << "in the lobby";

  tutorial.Unbind();  // the assets it listens to go with the game
  Restart();
  Open("Splash");
  ASSERT_TRUE(player->WaitForScene("Lobby", 30 * Second)) << "the next start goes to the lobby";
  EXPECT_EQ(Saved("IsIngameTutorialDone"), 1);
}

}  // namespace
}  // namespace e2e
