// Target choice through the battle: the side a target type names, the role an attack order looks
// in first and the fallback in role order past dying and empty slots, the listing of a side, and
// a real attack routed by it from one side's agent to the other's.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Core/Container/ContainerTestSupport.h"

namespace {

using namespace containertest;
using Strings = std::vector<std::string>;

class TargetingTest : public ContainerTest {
 protected:
  // The player's side, role order Defence, Attack, Support:
  //   Defence: knight (alive), squire (alive)   Attack: player (alive)
  //   Support: fallen pet (dying), pet (alive)
  // The monsters' side, role order Support, Attack, Defence:
  //   Support: empty   Attack: brute (alive), archer (alive)   Defence: wall (dying), warden (alive)
  void SetUp() override {
    players = &MakeSide("Players", {{UnitRole::Defence, 2}, {UnitRole::Attack, 1}, {UnitRole::Support, 2}}, 5);
    monsters = &MakeSide("Monsters", {{UnitRole::Support, 1}, {UnitRole::Attack, 2}, {UnitRole::Defence, 2}}, 5);
    targeting.SetSides(players, monsters);
    for (auto unit : {Ally("knight", UnitRole::Defence), Ally("squire", UnitRole::Defence), Ally("player", UnitRole::Attack),
                      Ally("fallen pet", UnitRole::Support), Ally("pet", UnitRole::Support)}) {
      players->RegisterUnit(unit);
      kept.push_back(unit);
    }
    for (auto unit : {Monster("wall", UnitRole::Defence), Monster("brute", UnitRole::Attack), Monster("archer", UnitRole::Attack),
                      Monster("warden", UnitRole::Defence)}) {
      monsters->RegisterUnit(unit);
      kept.push_back(unit);
    }
    Kill(*Find("fallen pet"));
    Kill(*Find("wall"));
  }

  Unit* Find(const std::string& name) {
    for (const auto& unit : kept)
      if (names.at(unit.get()) == name) return unit.get();
    return nullptr;
  }

  GameBattleUnitAgentContainer* players = nullptr;
  GameBattleUnitAgentContainer* monsters = nullptr;
  std::vector<std::shared_ptr<Unit>> kept;
};

TEST_F(TargetingTest, AnAttackOrderLooksInItsRoleThenFallsBackInRoleOrderOnTheNamedSide) {
  struct Case {
    UnitType Target;
    AttackType Order;
    const char* Expected;
  };
  const Case cases[] = {
      // The player's side answers Player, Pet and None alike.
      {UnitType::Player, AttackType::Front, "knight"},
      {UnitType::Pet, AttackType::Front, "knight"},
      {UnitType::None, AttackType::Front, "knight"},
      // Back skips the dying pet in the first Support slot.
      {UnitType::Player, AttackType::Back, "pet"},
      // All and None name no role: the first living unit in role order.
      {UnitType::Player, AttackType::All, "knight"},
      {UnitType::Player, AttackType::None, "knight"},
      // Front skips the dying wall in the first Defence slot.
      {UnitType::Enemy, AttackType::Front, "warden"},
      // Support is empty: the fallback follows the table's role order (Support, Attack,
      // Defence), not the roles' numbers, so the brute comes before the warden.
      {UnitType::Enemy, AttackType::Back, "brute"},
      {UnitType::Enemy, AttackType::All, "brute"},
      {UnitType::Enemy, AttackType::None, "brute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(platform::EnumName(c.Target).value_or("?")) + " " + std::string(platform::EnumName(c.Order).value_or("?")));
    EXPECT_EQ(NameOf(targeting.GetTargetAgent(c.Target, c.Order)), c.Expected);
  }
}

TEST_F(TargetingTest, ARoleAskedWithoutFallbackAnswersOnlyItsOwnLivingUnits) {
  struct Case {
    bool MonsterSide;
    UnitRole Role;
    const char* Expected;
  };
  const Case cases[] = {
      {false, UnitRole::Support, "pet"},
      {false, UnitRole::None, "none"},
      {true, UnitRole::Defence, "warden"},
      {true, UnitRole::Support, "none"},
      {true, UnitRole::Attack, "brute"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(platform::EnumName(c.Role).value_or("?"));
    EXPECT_EQ(NameOf((c.MonsterSide ? monsters : players)->GetTargetAgent(c.Role, false)), c.Expected);
  }
}

TEST_F(TargetingTest, AsUnitsFallTheFrontFallsBackUntilNobodyIsLeft) {
  // Defence holds only dying units now.
  Kill(*Find("warden"));
  EXPECT_EQ(NameOf(targeting.GetTargetAgent(UnitType::Enemy, AttackType::Front)), "brute");
  Kill(*Find("brute"));
  EXPECT_EQ(NameOf(targeting.GetTargetAgent(UnitType::Enemy, AttackType::Front)), "archer");
  Kill(*Find("archer"));
  for (AttackType order : {AttackType::Front, AttackType::Back, AttackType::All, AttackType::None})
    EXPECT_EQ(targeting.GetTargetAgent(UnitType::Enemy, order), nullptr);
  // Everyone is still listed while dying.
  EXPECT_EQ(Names(targeting.GetTargetAgents(UnitType::Enemy)), (Strings{"brute", "archer", "wall", "warden"}));
}

TEST_F(TargetingTest, TheListingOfASideHoldsEveryOccupiedSlotRoleByRole) {
  EXPECT_EQ(Names(targeting.GetTargetAgents(UnitType::Pet)), (Strings{"knight", "squire", "player", "fallen pet", "pet"}));
  EXPECT_EQ(Names(targeting.GetTargetAgents(UnitType::Enemy)), (Strings{"brute", "archer", "wall", "warden"}));

  runtime.Step();
  runtime.Step(FramesPastRelease);
  // Released after their 2 s, the dying are gone from the listing.
  EXPECT_EQ(Names(targeting.GetTargetAgents(UnitType::Player)), (Strings{"knight", "squire", "player", "pet"}));
  EXPECT_EQ(Names(targeting.GetTargetAgents(UnitType::Enemy)), (Strings{"brute", "archer", "warden"}));
}

TEST_F(TargetingTest, AnAgentsAttackIsRoutedToTheOpposingSidesTarget) {
  UnitAgent* player = players->GetTargetAgent(Find("player"));
  ASSERT_NE(player, nullptr);
  ASSERT_EQ(player->GameBattleEvent(), &targeting);
  UnitAgent* defender = player->GetTargetAgent(UnitType::Enemy, AttackType::Front);
  ASSERT_EQ(NameOf(defender), "warden");

  // Without a launcher the hit lands at once; no critical.
  player->Attack(defender, DamageData("sword", 4, 0.f, 2.f));
  EXPECT_EQ(Find("warden")->RemainHp(), 6);
  EXPECT_EQ(Find("brute")->RemainHp(), 10);

  // A monster's attack goes the other way.
  UnitAgent* brute = monsters->GetTargetAgent(Find("brute"));
  UnitAgent* target = brute->GetTargetAgent(UnitType::Player, AttackType::Back);
  ASSERT_EQ(NameOf(target), "pet");
  brute->Attack(target, DamageData("club", 3, 0.f, 2.f));
  EXPECT_EQ(Find("pet")->RemainHp(), 7);
}

TEST_F(TargetingTest, AMissingOrDestroyedSideAnswersNothing) {
  BattleTargeting onlyPlayers(players, nullptr);
  EXPECT_EQ(onlyPlayers.GetTargetAgent(UnitType::Enemy, AttackType::Front), nullptr);
  EXPECT_TRUE(onlyPlayers.GetTargetAgents(UnitType::Enemy).empty());
  EXPECT_EQ(NameOf(onlyPlayers.GetTargetAgent(UnitType::Player, AttackType::Back)), "pet");

  platform::Destroy(&monsters->GetNode());
  runtime.Step();
  EXPECT_EQ(targeting.GetTargetAgent(UnitType::Enemy, AttackType::All), nullptr);
  EXPECT_TRUE(targeting.GetTargetAgents(UnitType::Enemy).empty());
}

}  // namespace
