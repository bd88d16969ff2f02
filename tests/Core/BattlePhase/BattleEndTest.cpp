// How a battle ends, as timelines on the fixed clock: the last monster falls with time left, the
// time runs out, both sides fall in one frame; monsters waiting for a slot keep the battle going
// and join without the ready moment; a monster joining after the emergency stays normal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/BattlePhase/BattlePhaseSupport.h"
#include "platform/anim/AnimationHash.h"
#include "platform/anim/Animator.h"

namespace {

using namespace battlephasetest;

// Looks the trigger up by hash on the agent's own node. A node without an animator answers false,
// so a missing component shows up as a failed expectation instead of a null access.
bool Triggered(UnitAgent& agent, const char* trigger) {
  const auto* animator = agent.GetNode().GetComponent<platform::Animator>();
  return animator != nullptr && animator->IsTriggerSet(platform::StringToHash(trigger));
}

// An item whose single ability runs at the BattleEnd moment, with a cooldown of 0. Equipped as
// Trophy it logs "end@Trophy", which the recorder lists as "probe:end@Trophy", so the tests can
// tell whether the end moment was reached.
nlohmann::json EndProbe() {
  return {{"cooldown", 0}, {"abilities", {{{"type", "TestProbeAbility"}, {"tag", "end"}, {"behaviourType", "BattleEnd"}}}}};
}

// Two blows of 50, one second apart, fell the Rat's 100 HP about 2 s into a 45 s battle, which
// leaves far more than the 30 s checked below.
TEST_F(BattlePhaseTest, TheLastMonsterFallingWithTimeLeftIsAWinOnTheNextFrame) {
  w.Weapon("Sword", 50, 1);
  w.Item("Trophy", EndProbe());
  w.Monster("Rat", 100);
  w.Floors({{"Rat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 0);
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Trophy"), 1);
  BattleRecorder rec(w);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilResult());

  // The fall and the end are separate steps: the state changes on the frame after the one in which
  // the last monster goes down.
  EXPECT_EQ(rec.At("state:Ended").Frame, rec.At("down:EnemySide/Attack0").Frame + 1) << rec.Dump();
  EXPECT_GT(w.Timer().RemainTime(), 30.f);
  // IsTimerEnd is true here with over 30 s left, so it can't be read as "time ran out"; RemainTime
  // tells the two endings apart.
  EXPECT_TRUE(w.Timer().IsTimerEnd()) << "stopped";
  EXPECT_TRUE(w.IsWin());
  EXPECT_TRUE(Triggered(*w.Battle().PlayerAgent(), "Win"));
  EXPECT_TRUE(rec.Happened("probe:end@Trophy"));
  EXPECT_EQ(w.ResultRequests(), 1);
}

// Twig takes 1 HP a second, so 45 s of play barely scratch the Troll's 100000 HP and only the
// clock can end the battle.
TEST_F(BattlePhaseTest, TimeRunningOutWithBothSidesStandingIsALoss) {
  w.Weapon("Twig", 1, 1);
  w.Item("Trophy", EndProbe());
  w.Monster("Troll", 100000);
  w.Floors({{"Troll"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Twig"), 0);
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Trophy"), 1);
  BattleRecorder rec(w);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  // Measured from the Playing state, because the phases before it don't use up the 45 s.
  const double playFrom = platform::Time::TimeSinceStart();
  ASSERT_TRUE(w.StepUntilResult());

  EXPECT_NEAR(platform::Time::TimeSinceStart() - playFrom, 45.0, 0.1);
  EXPECT_LE(w.Timer().RemainTime(), 0.f);
  EXPECT_FALSE(w.IsWin());
  EXPECT_GT(w.Player().RemainHp(), 0);
  // The player still has HP here: the Dead trigger marks the loss, not a fall to zero.
  EXPECT_TRUE(Triggered(*w.Battle().PlayerAgent(), "Dead"));
  ASSERT_EQ(w.Monsters().size(), 1u);
  EXPECT_TRUE(Triggered(*w.Monsters()[0], "Win"));
  EXPECT_FALSE(rec.Happened("probe:end@Trophy")) << "no end-time abilities on a loss";
}

// One run of Pact deals 100 to each side, and both have exactly 100 HP, so the same blow fells
// both. Changing any of these numbers alone breaks the tie.
TEST_F(BattlePhaseTest, ThePlayerFallingInTheFrameOfTheLastMonsterIsALoss) {
  w.Item("Pact", {{"cooldown", 2}, {"abilities", {{{"type", "TestMutualStrike"}, {"damage", 100}, {"selfDamage", 100}}}}});
  w.Item("Trophy", EndProbe());
  w.Monster("Rat", 100);
  w.Floors({{"Rat"}});
  w.Start();
  w.SetPlayerHp(100);
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Pact"), 0);
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Trophy"), 1);
  BattleRecorder rec(w);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilResult());

  // Checked first, since a player falling in an earlier frame would also lose and prove nothing
  // about the tie.
  EXPECT_EQ(rec.At("down:PlayerSide/Attack0").Frame, rec.At("down:EnemySide/Attack0").Frame);
  EXPECT_FALSE(w.IsWin());
  EXPECT_FALSE(rec.Happened("probe:end@Trophy"));
}

// Four monsters for a side that lets three live at once: the fourth waits, keeps the battle
// going while the other three lie dead, and joins 2 s after the first of them fell, in a free
// slot of its role, without the ready moment, its cooldown starting from its entry.
TEST_F(BattlePhaseTest, AFourthMonsterWaitsForASlotAndJoinsWithoutTheReadyMoment) {
  w.Item("Blast", {{"cooldown", 2}, {"lowDamage", 10}, {"highDamage", 10},
                   {"abilities", {{{"type", "AbilitySplashAttack"}, {"attackOrder", "Front"}}}}});
  // The two probes differ in tag and moment, so the log shows which moments reached Late. The 1 s
  // cooldown has to run out before Late falls, or the play probe is never logged.
  w.Item("Tick", {{"cooldown", 1},
                  {"abilities", {{{"type", "TestProbeAbility"}, {"tag", "ready"}, {"behaviourType", "BattleReady"}},
                                 {{"type", "TestProbeAbility"}, {"tag", "play"}, {"behaviourType", "BattlePlay"}}}}});
  w.Monster("Guard", 10, "Defence");
  w.Monster("Brute", 10, "Attack");
  w.Monster("Sage", 10, "Support");
  // Shares the Attack role with Brute, who holds Attack0, so Late is expected in Attack1.
  w.Monster("Late", 10, "Attack", {"Tick"});
  w.Floors({{"Guard", "Brute", "Sage", "Late"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Blast"), 0);
  BattleRecorder rec(w);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilState(State::Ready));
  EXPECT_EQ(BattleWorld::Agents(w.EnemySide()).size(), 3u);
  ASSERT_EQ(w.EnemySide().WaitingUnits().size(), 1u);
  for (EnemyAgent* monster : w.Monsters()) EXPECT_FALSE(monster->_collider->Enabled()) << "no taps before the ready moment";
  ASSERT_TRUE(w.StepUntilState(State::Playing));
  for (EnemyAgent* monster : w.Monsters()) EXPECT_TRUE(monster->_collider->Enabled());

  // All three placed monsters down; the fourth still waits and the battle goes on.
  auto threeDown = [&] {
    for (const char* slot : {"down:EnemySide/Defence0", "down:EnemySide/Attack0", "down:EnemySide/Support0"})
      if (!rec.Happened(slot)) return false;
    return true;
  };
  ASSERT_TRUE(w.runtime->StepUntil(threeDown, 10 * FramesPerSecond)) << rec.Dump();
  // A win shows one frame after the last fall, so two more frames are enough to expose a battle
  // that ended too early.
  w.runtime->Step(2);
  EXPECT_FALSE(rec.Happened("enter:EnemySide/Attack1")) << rec.Dump();
  EXPECT_EQ(w.Battle().State(), State::Playing);
  EXPECT_FALSE(w.run->Parts().IsBattleEnd->Value());

  ASSERT_TRUE(w.runtime->StepUntil([&] { return rec.Happened("enter:EnemySide/Attack1"); }, 3 * FramesPerSecond));
  for (EnemyAgent* monster : w.Monsters()) {
    if (monster->GetNode().Parent()->Name() == "Attack1") {
      EXPECT_FALSE(monster->_collider->Enabled()) << "a late monster can't be tapped";
    }
  }
  // The three may fall in different frames and the wait counts from the earliest, so take the
  // minimum, starting from a value above any game time reached here.
  double firstDown = 1e9;
  for (const char* slot : {"down:EnemySide/Defence0", "down:EnemySide/Attack0", "down:EnemySide/Support0"})
    firstDown = std::min(firstDown, rec.At(slot).GameTime);
  EXPECT_NEAR(rec.At("enter:EnemySide/Attack1").GameTime - firstDown, 2.0, 2.0 / FramesPerSecond);

  ASSERT_TRUE(w.StepUntilResult());
  EXPECT_TRUE(w.IsWin());
  EXPECT_FALSE(rec.Happened("probe:ready@Tick")) << "it joined after the ready moment";
  ASSERT_TRUE(rec.Happened("probe:play@Tick")) << rec.Dump();
  // Counted from entry: a cooldown running since the start of play would give a different gap than
  // 1 s.
  EXPECT_NEAR(rec.At("probe:play@Tick").GameTime - rec.At("enter:EnemySide/Attack1").GameTime, 1.0, 2.0 / FramesPerSecond);
}

TEST_F(BattlePhaseTest, AMonsterJoiningAfterTheEmergencyStaysNormal) {
  w.Weapon("Claw", 1, 1);
  // One heavy blow 31 s into play fells the guard after the emergency has begun.
  w.Weapon("Maul", 100, 31);
  // Guard is the only monster a blow of 100 can fell; the others outlast the test, so the one slot
  // opening is caused by Maul.
  w.Monster("Guard", 100, "Defence", {"Claw"});
  w.Monster("Brute", 100000, "Attack", {"Claw"});
  w.Monster("Sage", 100000, "Support", {"Claw"});
  w.Monster("Late", 100000, "Attack", {"Claw"});
  w.Floors({{"Guard", "Brute", "Sage", "Late"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Maul"), 0);
  BattleRecorder rec(w);
  w.EnterBattle();
  ASSERT_TRUE(w.runtime->StepUntil([&] { return rec.Happened("enter:EnemySide/Attack1"); }, 60 * FramesPerSecond)) << rec.Dump();
  // With 45 s of play, the blow at 31 s leaves 14 s and the 2 s wait about 12 s, so Late enters
  // below the 15 s checked here.
  EXPECT_LT(w.Timer().RemainTime(), 15.f);

  for (EnemyAgent* monster : w.Monsters()) {
    // Leaves out the fallen Guard, so the comparison is between the survivors placed at the start
    // and Late.
    if (!monster->IsAlive()) continue;
    const std::string slot = monster->GetNode().Parent()->Name();
    SCOPED_TRACE(slot);
    const bool late = slot == "Attack1";
    EXPECT_EQ(monster->IsBerserkMode(), !late);
    // Each monster carries just Claw, so index 0 is its whole kit. Brute and Sage run it at triple
    // rate, while Late keeps 1.
    EXPECT_FLOAT_EQ(monster->ItemEvents[0]->AccelerationRatio, late ? 1.f : 3.f);
  }
}

}  // namespace
