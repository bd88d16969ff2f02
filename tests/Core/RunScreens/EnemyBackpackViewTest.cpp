// The enemy backpack overlay over the battle: published on its channel while enabled, opened
// once for the first monster, closed by a tap with its jump back to the monster played in real
// time while the game stays paused, back in place for the next opening; and the two pauses of
// the run's screens, the overlay's and the settings popup's, held apart so that closing one in
// either order never lets the game run while the other is open.
#include <string>

#include "Core/Character/MonsterDataAsset.h"
#include "Core/RunScreens/RunScreenFixture.h"
#include "platform/core/Time.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::Time;
using runscreens::FramesPerSecond;
using runscreens::PopupType;
using Vorlen::Core::MonsterDataAsset;

class EnemyBackpackViewTest : public runscreens::RunScreenTest {
 protected:
  static constexpr const char* Dimmer = "Canvas/EnemyBackpackView/View/Dimmer";

  const MonsterDataAsset* Monster(const std::string& name) { return db.Load<MonsterDataAsset>("Monsters/" + name); }
  // A monster's body on the battle field, where the overlay jumps back to.
  platform::Node* Body() {
    platform::Node* body = platform::Node::Create("Body");
    body->SetPosition({1.5f, -2.f});
    return body;
  }
  platform::Node& View() const { return *overlay->_view; }
  // The battle's clock, running.
  void StartBattleClock() {
    timer->ResetTimer();
    timer->StartTimer();
    runtime.Step(FramesPerSecond);
  }
  int hides = 0;
};

TEST_F(EnemyBackpackViewTest, IsPublishedWhileEnabled) {
  Build();
  EXPECT_EQ(overlayChannel->Value().Get(), overlay);
  overlay->GetNode().SetActive(false);
  EXPECT_EQ(overlayChannel->Value().Get(), nullptr);
  overlay->GetNode().SetActive(true);
  EXPECT_EQ(overlayChannel->Value().Get(), overlay);
}

TEST_F(EnemyBackpackViewTest, ShowsTheFirstMonsterAndJumpsBackToItOnATapInRealTime) {
  Build();
  overlay->_hideEvent.Bind([this] { ++hides; });
  StartBattleClock();
  const float clock = timer->RemainTime();
  platform::Node* body = Body();
  const platform::Vec2 resting = platform::RectTransform::Of(View()).AnchoredPosition();

  // The battle's preview opens the first monster; a second opening while it shows changes nothing.
  overlay->ShowDisplay(Monster("GoblinScout"), body);
  const Vorlen::Core::Backpack* first = overlay->ShownBackpack();
  overlay->ShowDisplay(Monster("OgreBrute"), body);
  EXPECT_EQ(overlay->ShownBackpack(), first);
  EXPECT_TRUE(overlay->IsDisplay());
  EXPECT_TRUE(View().ActiveSelf());
  EXPECT_EQ(overlay->_monsterImage->GetSprite(), &visuals->Find(Monster("GoblinScout")->VisualType)->Sprite->Sprite());
  EXPECT_EQ(Time::TimeScale(), 0.f);
  ASSERT_TRUE(
      player.WaitUntil("the monster's items on the board", [&] { return overlay->_backpackAgent->Initialized(); }));
  EXPECT_EQ(overlay->_backpackAgent->ItemViews().size(), first->EquipItems().size());

  // A tap closes it: the jump runs on real time while the game stays paused, and a second tap
  // during the jump does nothing.
  ASSERT_TRUE(player.Tap(Dimmer));
  EXPECT_TRUE(overlay->IsClosing());
  EXPECT_TRUE(overlay->IsDisplay());
  EXPECT_EQ(hides, 1);
  player.Tap(player.CenterOf(View()));
  EXPECT_EQ(hides, 1);
  EXPECT_EQ(Time::TimeScale(), 0.f);
  EXPECT_LT(View().LocalScale().x, 1.f);
  EXPECT_FLOAT_EQ(timer->RemainTime(), clock);
  ASSERT_TRUE(player.WaitUntil(
      "the jump to end", [&] { return !overlay->IsDisplay(); }, FramesPerSecond));
  EXPECT_FALSE(View().ActiveSelf());
  EXPECT_EQ(Time::TimeScale(), 1.f);

  // Opened again: in place and at full size, showing the new monster.
  overlay->ShowDisplay(Monster("OgreBrute"), body);
  EXPECT_NE(overlay->ShownBackpack(), first);
  EXPECT_EQ(View().LocalScale(), (platform::Vec2{1, 1}));
  EXPECT_EQ(platform::RectTransform::Of(View()).AnchoredPosition(), resting);
  overlay->HideDisplay();
  runtime.Step(FramesPerSecond);
  EXPECT_FALSE(overlay->IsDisplay());
  runtime.Step(FramesPerSecond);
  EXPECT_LT(timer->RemainTime(), clock) << "the battle's clock runs again";
}

TEST_F(EnemyBackpackViewTest, WithoutATargetItClosesAtOnceAndAnOverlaySwitchedOffLetsTheGameRun) {
  Build();
  overlay->ShowDisplay(Monster("GoblinScout"), nullptr);
  ASSERT_TRUE(overlay->IsDisplay());
  ASSERT_TRUE(player.Tap(Dimmer));
  EXPECT_FALSE(overlay->IsDisplay());
  EXPECT_EQ(Time::TimeScale(), 1.f);

  // No monster shows nothing.
  overlay->ShowDisplay(nullptr, Body());
  EXPECT_FALSE(overlay->IsDisplay());

  // Switched off while shown, or mid-jump: the pause goes with it.
  for (bool midJump : {false, true}) {
    overlay->ShowDisplay(Monster("GoblinScout"), Body());
    if (midJump) overlay->HideDisplay();
    ASSERT_EQ(Time::TimeScale(), 0.f);
    overlay->GetNode().SetActive(false);
    EXPECT_EQ(Time::TimeScale(), 1.f) << (midJump ? "mid-jump" : "shown");
    EXPECT_FALSE(overlay->IsDisplay());
    overlay->GetNode().SetActive(true);
    runtime.Step(FramesPerSecond);
    EXPECT_EQ(Time::TimeScale(), 1.f);
  }
}

TEST_F(EnemyBackpackViewTest, TheOverlayFirstThenTheSettings) {
  Build();
  StartBattleClock();
  const float clock = timer->RemainTime();
  overlay->ShowDisplay(Monster("GoblinScout"), Body());
  // The settings open over the overlay (as the HUD's settings button asks for them).
  openPopup->RaiseEvent(PopupType::Setting);
  runtime.Step();
  ASSERT_TRUE(settings->IsActivated());
  EXPECT_EQ(Time::PauseHoldCount(), 2);

  // The settings closed: the overlay still holds the game.
  ASSERT_TRUE(player.Tap("Canvas/PopupSettings/Panel/Close"));
  ASSERT_FALSE(settings->IsActivated());
  EXPECT_EQ(Time::TimeScale(), 0.f);
  runtime.Step(FramesPerSecond);
  EXPECT_FLOAT_EQ(timer->RemainTime(), clock);

  // The overlay closed: the game runs.
  ASSERT_TRUE(player.Tap(Dimmer));
  ASSERT_TRUE(player.WaitUntil(
      "the overlay to close", [&] { return !overlay->IsDisplay(); }, FramesPerSecond));
  EXPECT_EQ(Time::TimeScale(), 1.f);
  runtime.Step(FramesPerSecond);
  EXPECT_LT(timer->RemainTime(), clock);
}

TEST_F(EnemyBackpackViewTest, TheSettingsFirstThenTheOverlay) {
  Build();
  StartBattleClock();
  ASSERT_TRUE(player.Tap("Canvas/Hud/Settings"));
  ASSERT_TRUE(settings->IsActivated());
  EXPECT_EQ(Time::TimeScale(), 0.f);
  const float clock = timer->RemainTime();

  // The battle's preview shows a monster under the settings and closes it again: the jump plays
  // and ends, and the settings still hold the game.
  overlay->ShowDisplay(Monster("GoblinScout"), Body());
  EXPECT_EQ(Time::PauseHoldCount(), 2);
  overlay->HideDisplay();
  ASSERT_TRUE(player.WaitUntil(
      "the overlay to close", [&] { return !overlay->IsDisplay(); }, FramesPerSecond));
  EXPECT_EQ(Time::TimeScale(), 0.f);
  EXPECT_TRUE(settings->IsActivated());
  runtime.Step(FramesPerSecond);
  EXPECT_FLOAT_EQ(timer->RemainTime(), clock);

  // The settings closed: the game runs.
  ASSERT_TRUE(player.Tap("Canvas/PopupSettings/Panel/Close"));
  EXPECT_EQ(Time::TimeScale(), 1.f);
  runtime.Step(FramesPerSecond);
  EXPECT_LT(timer->RemainTime(), clock);
}

}  // namespace
