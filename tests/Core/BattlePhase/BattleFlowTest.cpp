// The battle of one floor from the mode change to the request for the result popup, on the real
// frame loop at a fixed 1/60 s: the order of its steps, the preview on the overlay while game
// time stands still, the ready moment, the play loop with its emergency, and the end rules.
#include <gtest/gtest.h>

#include "Core/BattlePhase/BattlePhaseSupport.h"

namespace {

using namespace battlephasetest;

TEST_F(BattlePhaseTest, SmokeWin) {
  w.Weapon("Sword", 10, 1);
  w.Monster("Rat", 30);
  w.Floors({{"Rat"}});
  w.Start();
  w.Equip(w.db.Load<VorlenItemDataAsset>("Items/Sword"), 0);
  w.EnterBattle();
  ASSERT_TRUE(w.StepUntilResult());
  EXPECT_TRUE(w.IsWin());
}

}  // namespace
