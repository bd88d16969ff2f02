// A battle is a function of its backpack, its floor and the seed: at the fixed frame time the
// same seed gives the same log of hits, the same winner and the same remaining HP on every run,
// and a build by either compiler gives the log summarised below.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Core/BattlePhase/BattlePhaseSupport.h"

namespace {

using namespace battlephasetest;

struct Outcome {
  // One line per change of a unit's HP or shield: "<frame> <side>/<slot> hp=<n> shield=<n>".
  std::vector<std::string> Hits;
  bool Win = false;
  int PlayerHp = 0;
  int64_t EndFrame = 0;
};

// Damage ranges, shields and flights of random length on both sides.
Outcome PlayBattle(uint32_t seed) {
  BattleWorld w(seed);
  w.Item("Axe", {{"cooldown", 1.3}, {"lowDamage", 8}, {"highDamage", 19},
                 {"abilities", {{{"type", "AbilityAttack"}, {"attackOrder", "Front"}}}}});
  w.Item("Bow", {{"cooldown", 0.9}, {"lowDamage", 3}, {"highDamage", 11},
                 {"abilities", {{{"type", "AbilityAttack"}, {"attackOrder", "Back"}}}}});
  w.Item("Buckler", {{"cooldown", 2.5}, {"abilities", {{{"type", "AbilityIncreaseShield"}, {"behaviourType", "BattlePlay"}, {"increaseShield", 6}}}}});
  w.Item("Fang", {{"cooldown", 1.1}, {"lowDamage", 20}, {"highDamage", 45},
                  {"abilities", {{{"type", "AbilityAttack"}, {"attackOrder", "Front"}}}}});
  w.Monster("Wolf", 220, "Defence", {"Fang", "Buckler"});
  w.Monster("Archer", 160, "Support", {"Bow", "Fang"});
  w.Floors({{"Wolf", "Archer"}});
  w.Start();
  w.SetPlayerHp(1000);
  int cell = 0;
  for (const char* item : {"Axe", "Axe", "Bow", "Buckler", "Bow"}) w.Equip(w.db.Load<VorlenItemDataAsset>(std::string("Items/") + item), cell++);

  Outcome outcome;
  struct Seen {
    int Hp, Shield;
  };
  std::map<const UnitAgent*, Seen> seen;
  const int hook = w.runtime->AddHook(platform::FramePhase::Layout, [&] {
    for (auto* side : {&w.PlayerSide(), &w.EnemySide()}) {
      for (UnitAgent* agent : side->GetActiveAgents()) {
        const Seen now{agent->RemainHp(), agent->Shield()};
        auto [it, added] = seen.try_emplace(agent, now);
        if (!added && it->second.Hp == now.Hp && it->second.Shield == now.Shield) continue;
        it->second = now;
        outcome.Hits.push_back(std::to_string(platform::Time::FrameCount()) + " " + side->GetNode().Name() + "/" +
                               agent->GetNode().Parent()->Name() + " hp=" + std::to_string(now.Hp) +
                               " shield=" + std::to_string(now.Shield));
      }
    }
  });
  w.EnterBattle();
  EXPECT_TRUE(w.StepUntilResult());
  w.runtime->RemoveHook(hook);
  outcome.Win = w.IsWin();
  outcome.PlayerHp = w.Player().RemainHp();
  outcome.EndFrame = platform::Time::FrameCount();
  return outcome;
}

TEST(BattleDeterminism, TheSameSeedGivesTheSameBattle) {
  const Outcome first = PlayBattle(7);
  const Outcome second = PlayBattle(7);
  ASSERT_GT(first.Hits.size(), 20u) << "a real fight";
  EXPECT_EQ(first.Hits, second.Hits);
  EXPECT_EQ(first.Win, second.Win);
  EXPECT_EQ(first.PlayerHp, second.PlayerHp);
  EXPECT_EQ(first.EndFrame, second.EndFrame);

  const Outcome other = PlayBattle(8);
  EXPECT_NE(first.Hits, other.Hits) << "the log depends on the seed";
}

// The summary of seed 7's battle; g++ and clang++ builds must both give it. A change of the
// battle rules, the test content or the draws from the random source (the floating numbers over
// the combatants draw their offsets from it too) changes it on purpose.
TEST(BattleDeterminism, SeedSevenEndsTheSameUnderEveryCompiler) {
  const Outcome outcome = PlayBattle(7);
  const std::string summary = std::string(outcome.Win ? "win" : "loss") + " hp=" + std::to_string(outcome.PlayerHp) +
                              " frame=" + std::to_string(outcome.EndFrame) + " changes=" + std::to_string(outcome.Hits.size()) +
                              " last=" + (outcome.Hits.empty() ? "" : outcome.Hits.back());
  EXPECT_EQ(summary, "win hp=213 frame=1246 changes=85 last=1245 EnemySide/Defence0 hp=-2 shield=0");
}

}  // namespace
