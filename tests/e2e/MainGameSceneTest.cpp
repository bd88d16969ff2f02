// The main game scene as `vorlen --scene MainGame` opens it: on the active stage, floor 1, with
// the gates a tutorial may have closed opened again; the HUD's buttons open the settings (which
// hold game time still while open) and the how-to-play page; the battle button answers an empty
// backpack with its notice. Played through the input queue.
#include <gtest/gtest.h>

#include "Core/GameAgent/MainGameManager.h"
#include "Core/Stage/StageDataAsset.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "FadeSystem/FadeImage.h"
#include "e2e/GameFixture.h"
#include "e2e/RunPlayer.h"
#include "platform/core/Time.h"

namespace e2e {
namespace {

constexpr int Second = FramesPerSecond;
constexpr const char* SettingsButton = "Canvas/Hud/Settings";
constexpr const char* Settings = "Canvas/Popups/PopupSettings";
constexpr const char* InfoButton = "Canvas/Hud/Info";
constexpr const char* Info = "Canvas/Popups/PopupInfo";
constexpr const char* EmptyNotice = "Canvas/Hud/Notices/NotiEmptyItem";

Tesk::Tools::RuntimeVariableBool* Flag(const char* id) {
  return platform::AssetDatabase::Instance().Load<Tesk::Tools::RuntimeVariableBool>(id);
}

class MainGameSceneTest : public GameTest {
 protected:
  MainGameSceneTest() { ReturningPlayer(); }
  RunPlayer run{*player};
};

TEST_F(MainGameSceneTest, OpensOnTheActiveStageWithTheGatesOpen) {
  // As a tutorial left them, or a run cut short in the middle of an expansion.
  Flag("Channels/IsSellAble")->SetValue(false);
  Flag("Channels/IsEquipAble")->SetValue(false);
  Flag("Channels/IsPopupAble")->SetValue(false);
  Flag("Channels/IsInteractableItem")->SetValue(false);
  Open("MainGame");
  ASSERT_TRUE(player->WaitUntil("the run to start", [&] { return run.Manager() != nullptr && run.Manager()->Initialized(); }));
  EXPECT_EQ(run.Manager()->StageData()->StageKey, 1) << "the tutorial stage is cleared: the first stage after it";
  EXPECT_EQ(run.Floor(), 1);
  EXPECT_EQ(run.Manager()->GameMode(), MainGameMode::Manage);
  for (const char* gate : {"Channels/IsSellAble", "Channels/IsEquipAble", "Channels/IsPopupAble", "Channels/IsInteractableItem"})
    EXPECT_TRUE(Flag(gate)->Value()) << gate;
  EXPECT_NE(testsupport::ScenePlayer::FindNode(Paths::Manage), nullptr);
  EXPECT_EQ(testsupport::ScenePlayer::FindNode(Paths::Battle), nullptr);
  // Nothing covers the screen until the first fade.
  const auto* fade = testsupport::ScenePlayer::FindNode("Fade/FadeImage")->GetComponent<Tesk::Tools::FadeImage>();
  EXPECT_FALSE(fade->Enabled());
}

TEST_F(MainGameSceneTest, TheHudButtonsOpenTheSettingsWhichHoldTimeStillAndTheHowToPlayPage) {
  Open("MainGame");
  ASSERT_TRUE(run.WaitForShop());
  player->Tap(Paths::ShopClose);
  ASSERT_TRUE(player->WaitForNodeGone(Paths::Shop, Second));

  player->Tap(SettingsButton);
  ASSERT_TRUE(player->WaitForNode(Settings, Second));
  EXPECT_EQ(platform::Time::TimeScale(), 0.f);
  player->Tap(std::string(Settings) + "/Panel/Close");
  ASSERT_TRUE(player->WaitForNodeGone(Settings, Second));
  EXPECT_EQ(platform::Time::TimeScale(), 1.f);

  player->Tap(InfoButton);
  ASSERT_TRUE(player->WaitForNode(Info, Second));
  player->Tap(std::string(Info) + "/Panel/Close");
  EXPECT_TRUE(player->WaitForNodeGone(Info, Second));
}

TEST_F(MainGameSceneTest, TheBattleButtonAnswersAnEmptyBackpackWithItsNotice) {
  Open("MainGame");
  ASSERT_TRUE(run.WaitForShop());
  player->Tap(Paths::ShopClose);
  ASSERT_TRUE(player->WaitForNodeGone(Paths::Shop, Second));
  ASSERT_TRUE(run.EquippedItems().empty());
  player->Tap(Paths::BattleButton);
  ASSERT_TRUE(player->WaitForNode(EmptyNotice, Second));
  EXPECT_EQ(testsupport::ScenePlayer::FindNode(Paths::Countdown), nullptr);
  player->Tap(std::string(EmptyNotice) + "/Panel/Ok");
  EXPECT_TRUE(player->WaitForNodeGone(EmptyNotice, Second));
}

}  // namespace
}  // namespace e2e
