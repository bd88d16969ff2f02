// A lose request ends the battle wherever its flow waits: the run manager's IsWin turns false,
// the result popup is asked for once, and nothing of the battle goes on afterwards: no further
// step, no item, no backpack shown on the overlay (one already shown still closes), no clock.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/BattlePhase/BattlePhaseSupport.h"

namespace {

using namespace battlephasetest;

// One point of the flow at which the lose request is raised. `Reached` is polled while frames run,
// and the request follows as soon as it holds.
struct WaitingStep {
  const char* Name;
  std::function<bool(BattleWorld&)> Reached;
};

// The name becomes part of the test's name, so it must be unique and made of letters, digits or
// underscores only.
std::string StepName(const ::testing::TestParamInfo<WaitingStep>& info) { return info.param.Name; }

class BattleLoseRequest : public ::testing::TestWithParam<WaitingStep> {
 protected:
  BattleWorld w;
};

TEST_P(BattleLoseRequest, EndsTheBattleQuietly) {
  // One probe for the ready moment and one for play, carried by both sides, so an item firing in
  // either phase lengthens the probe log.
  w.Item("Tick", {{"cooldown", 1},
                  {"abilities", {{{"type", "TestProbeAbility"}, {"tag", "ready"}, {"behaviourType", "BattleReady"}},
                                 {{"type", "TestProbeAbility"}, {"tag", "play"}, {"behaviourType", "BattlePlay"}}}}});
  w.Monster("Rat", 100000, "Attack", {"Tick"});
  // A second monster gives the preview another backpack to show, so a request made during the
  // first showing has something left to stop.
  w.Monster("Bat", 100000, "Defence", {"Tick"});
  w.Floors({{"Rat", "Bat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Tick"), 0);
  w.EnterBattle();
  ASSERT_TRUE(w.runtime->StepUntil([&] { return GetParam().Reached(w); }, 30 * FramesPerSecond));

  // Counts taken just before the request; how far they have got depends on the case, so the later
  // checks compare with these and not with fixed numbers.
  const size_t probes = battletest::ProbeLog().size();
  const size_t shows = w.overlay->Shown.size();
  const float remain = w.Timer().RemainTime();
  w.run->Parts().BattleLoseRequest->RaiseEvent();
  // No frame is stepped in between: the request must take effect within RaiseEvent itself.
  EXPECT_FALSE(w.IsWin());
  EXPECT_EQ(w.ResultRequests(), 1);
  EXPECT_EQ(w.Battle().State(), State::Ended);

  // Far longer than the 1 s cooldown and the 1.5 s showing, so a step still pending would show up.
  w.StepSeconds(20);
  EXPECT_EQ(battletest::ProbeLog().size(), probes) << "no item fired after the request";
  EXPECT_EQ(w.overlay->Shown.size(), shows) << "no further backpack was shown";
  EXPECT_FALSE(w.overlay->IsDisplay()) << "a backpack already shown was closed";
  EXPECT_FLOAT_EQ(w.Timer().RemainTime(), remain) << "the clock stood";
  EXPECT_FALSE(w.run->Parts().IsEmergencyTime->Value());
  EXPECT_EQ(w.ResultRequests(), 1);
  EXPECT_EQ(w.Battle().State(), State::Ended);
  EXPECT_FALSE(w.IsWin());
}

// The cases follow the order of the flow. Some share a state and are told apart by a second
// condition: Fade is Initialising with the player's agent already present, PreviewLead is Preview
// before the first showing.
INSTANTIATE_TEST_SUITE_P(
    EachWaitingStep, BattleLoseRequest,
    ::testing::Values(
        WaitingStep{"BoardBuilding", [](BattleWorld& w) { return w.Battle().State() == State::Initialising; }},
        WaitingStep{"Fade", [](BattleWorld& w) { return w.Battle().State() == State::Initialising && w.Battle().PlayerAgent() != nullptr; }},
        WaitingStep{"Intro", [](BattleWorld& w) { return w.Battle().State() == State::Intro; }},
        WaitingStep{"PreviewLead", [](BattleWorld& w) { return w.Battle().State() == State::Preview && w.overlay->Shown.empty(); }},
        WaitingStep{"BackpackShown", [](BattleWorld& w) { return w.Battle().State() == State::Preview && w.overlay->IsDisplay(); }},
        WaitingStep{"ReadyLead", [](BattleWorld& w) { return w.Battle().State() == State::Ready && !w.overlay->IsDisplay(); }},
        WaitingStep{"Playing", [](BattleWorld& w) { return w.Battle().State() == State::Playing && w.Timer().RemainTime() < 40.f; }}),
    StepName);

TEST_F(BattlePhaseTest, ALoseRequestAfterTheResultChangesNothing) {
  // One hit of 100 against 10 HP wins the battle, so the request below meets a result that is
  // already decided.
  w.Weapon("Sword", 100, 1);
  w.Monster("Rat", 10);
  w.Floors({{"Rat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 0);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilResult());
  ASSERT_TRUE(w.IsWin());

  w.run->Parts().BattleLoseRequest->RaiseEvent();
  // One more frame, so that anything the late request might have set going would run before the
  // checks.
  w.runtime->Step();
  EXPECT_TRUE(w.IsWin());
  EXPECT_EQ(w.ResultRequests(), 1);
}

}  // namespace
