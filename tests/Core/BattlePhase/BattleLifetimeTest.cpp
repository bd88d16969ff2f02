// The battle's lifetime: leaving the battle releases both sides, destroying the battle mid-fight
// ends it quietly (under ASan nothing of it is touched again), and the next battle of the run
// starts from nothing the last one left: flags, agents, waiting lists, clock and listeners.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/BattlePhase/BattlePhaseSupport.h"
#include "Core/Battle/Unit/ThrowingWeaponEventPool.h"
#include "platform/ui/Text.h"

namespace {

using namespace battlephasetest;

TEST_F(BattlePhaseTest, LeavingTheBattleReleasesBothSides) {
  // The sword's 100 damage would kill a 10 HP monster in one hit, but its first hit comes only
  // after a 1 s cooldown. Stopping as play begins therefore still finds all four alive: two on the
  // field, two waiting.
  w.Weapon("Sword", 100, 1);
  w.Monster("Rat", 10);
  w.Monster("Bat", 10);
  w.Monster("Owl", 10);
  w.Monster("Elk", 10);
  w.Floors({{"Rat", "Bat", "Owl", "Elk"}, {"Rat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 0);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  // Handles, not raw pointers: the agents are destroyed further down, and a handle can still be
  // asked afterwards whether its object exists.
  std::vector<platform::Handle<UnitAgent>> agents;
  for (auto* side : {&w.PlayerSide(), &w.EnemySide()})
    for (UnitAgent* agent : side->GetActiveAgents()) agents.emplace_back(agent);
  ASSERT_EQ(agents.size(), 3u) << "the player and the two monsters of the two Attack slots";

  // The run manager switches back while monsters still wait.
  ASSERT_FALSE(w.EnemySide().WaitingUnits().empty());
  ASSERT_TRUE(w.run->LeaveBattle(*w.runtime));
  for (const auto& agent : agents) EXPECT_FALSE(agent) << "destroyed with its side";
  EXPECT_TRUE(w.EnemySide().WaitingUnits().empty());
  EXPECT_TRUE(w.PlayerSide().GetActiveAgents().empty());
  EXPECT_EQ(w.Battle().State(), State::Disabled);
  EXPECT_GT(w.Player().RemainHp(), 0) << "the player's unit outlives its agent";
}

TEST_F(BattlePhaseTest, DestroyingTheBattleMidFightEndsItQuietly) {
  // With 100000 HP against 5 damage every 0.2 s, the rat cannot die before the battle is
  // destroyed.
  w.Weapon("Sword", 5, 0.2f);
  w.Weapon("Claw", 5, 0.2f);
  w.Monster("Rat", 100000, "Attack", {"Claw"});
  w.Floors({{"Rat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 0);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  // Cooldowns of 0.2 s fire at 2.0 s and next at 2.2 s, so 2.1 s falls just after a throw has
  // left.
  w.StepSeconds(2.1f);
  auto* throws = w.Battle().PlayerAgent()->GetNode().GetComponentInChildren<ThrowingWeaponEventPool>();
  ASSERT_NE(throws, nullptr);
  ASSERT_GT(throws->InFlightCount(), 0) << "throws in flight";

  const int hp = w.Player().RemainHp();
  platform::Destroy(&w.run->BattlePhase());
  w.StepSeconds(5);
  // A hit may still land while the battle goes down, so HP may drop here; only the second wait
  // demands that it stays the same.
  EXPECT_LE(w.Player().RemainHp(), hp);
  const int after = w.Player().RemainHp();
  w.StepSeconds(5);
  EXPECT_EQ(w.Player().RemainHp(), after) << "nothing hits any more";
  EXPECT_EQ(w.ResultRequests(), 0);
}

TEST_F(BattlePhaseTest, DestroyingTheBattleDuringThePreviewStillClosesTheOverlay) {
  w.Monster("Rat", 100);
  w.Floors({{"Rat"}});
  w.Start();
  w.EnterBattle();
  ASSERT_TRUE(w.runtime->StepUntil([&] { return w.overlay->IsDisplay(); }, 20 * FramesPerSecond));
  platform::Destroy(&w.run->BattlePhase());
  // StepSeconds counts frames, so it advances even while game time is held: 2 s is 120 frames,
  // longer than the 1.5 s of real time a backpack stays open.
  w.StepSeconds(2);
  EXPECT_FALSE(w.overlay->IsDisplay()) << "game time would stand still for good";
  // The overlay's hold is a counted one, so a single hold left behind would keep this above zero.
  EXPECT_EQ(platform::Time::PauseHoldCount(), 0);
  EXPECT_EQ(w.overlay->Shown.size(), 1u);
}

// Both battles are won late, after their emergency, by a heavy blow that needs the opening
// strike of the ready moment to have landed as well.
TEST_F(BattlePhaseTest, TheNextBattleStartsFromNothingTheLastOneLeft) {
  w.Item("Opener", {{"cooldown", 0}, {"lowDamage", 5}, {"highDamage", 5},
                    {"abilities", {{{"type", "AbilityAttack"}, {"attackOrder", "Front"}, {"behaviourType", "BattleReady"}}}}});
  // The numbers leave no slack: 1005 - 5 - 1000 = 0. Without the opener the first blow would leave
  // the ogre at 5 HP.
  w.Weapon("Maul", 1000, 31);
  w.Monster("Ogre", 1005);
  w.Monster("Ogre2", 1005);
  w.Floors({{"Ogre"}, {"Ogre2"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Opener"), 0);
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Maul"), 1);
  const BattleScreenParts& parts = w.run->Parts();
  std::vector<float> pitches;
  std::function<void(const float&)> onPitch = [&](const float& pitch) { pitches.push_back(pitch); };
  parts.ChangeMusicPitch->AddListener(Tesk::Tools::Listener<float>::Of(onPitch));

  // Empty during the first battle, so the check in the loop has something to look at only in the
  // second.
  std::vector<platform::Handle<UnitAgent>> firstAgents;
  for (int battle = 1; battle <= 2; ++battle) {
    SCOPED_TRACE("battle " + std::to_string(battle));
    w.EnterBattle();
    EXPECT_EQ(w.run->Manager().Floor(), battle);
    ASSERT_TRUE(w.StepUntilState(State::Ready));
    for (const auto& agent : firstAgents) EXPECT_FALSE(agent) << "the last battle's agents are gone";
    EXPECT_FALSE(parts.IsEmergencyTime->Value());
    EXPECT_FALSE(parts.IsBattleEnd->Value()) << "hits of the ready moment must land";
    EXPECT_FALSE(w.run->Screen().Warning->ActiveSelf());
    EXPECT_EQ(w.Timer()._timerText->GetText(), "00:30");
    // A listener left behind by the first battle would make this 2 in the second.
    EXPECT_EQ(parts.BattleLoseRequest->ListenerCount(), 1u);
    EXPECT_EQ(BattleWorld::Agents(w.EnemySide()).size(), 1u);
    EXPECT_TRUE(w.EnemySide().WaitingUnits().empty());

    ASSERT_TRUE(w.StepUntilResult());
    EXPECT_TRUE(w.IsWin()) << "the opener and the blow both landed";
    // The list is never cleared between battles, so it must hold 1 entry after the first and 2
    // after the second.
    EXPECT_EQ(pitches.size(), static_cast<size_t>(battle)) << "one emergency per battle";
    for (auto* side : {&w.PlayerSide(), &w.EnemySide()})
      for (UnitAgent* agent : side->GetActiveAgents()) firstAgents.emplace_back(agent);
    ASSERT_TRUE(w.run->LeaveBattle(*w.runtime));
  }
  // The world is a fixture member and outlives this function's locals, so the listener has to go
  // before `onPitch` and `pitches` do.
  parts.ChangeMusicPitch->RemoveListener(Tesk::Tools::Listener<float>::Of(onPitch));
}

}  // namespace
