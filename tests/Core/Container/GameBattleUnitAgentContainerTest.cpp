// A battle side: units entering their role's slots up to the cap, the waiting list and the
// reinforcements that follow a release, what counts as alive, the listing and the item moments
// in role order, a new battle's release, and the faults a side guards against (a unit queued
// twice, a unit no template can build, agents destroyed or replaced under it, a unit registered
// while another is being placed).
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "Core/Container/ContainerTestSupport.h"
#include "platform/util/Log.h"

namespace {

using namespace containertest;
using Strings = std::vector<std::string>;

class SideTest : public ContainerTest {};

TEST_F(SideTest, AFourthMonsterWaitsUntilAReleaseFreesASlotOfItsRole) {
  auto& side = MakeSide("Monsters", {{UnitRole::Defence, 1}, {UnitRole::Attack, 1}, {UnitRole::Support, 1}});
  auto guard = Monster("guard", UnitRole::Defence);
  auto brute = Monster("brute", UnitRole::Attack);
  auto shaman = Monster("shaman", UnitRole::Support);
  auto second = Monster("second brute", UnitRole::Attack);
  for (const auto& unit : {guard, brute, shaman, second}) side.RegisterUnit(unit);

  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"guard", "brute", "shaman"}));
  EXPECT_EQ(Waiting(side), Strings{"second brute"});
  runtime.Step();

  // The guard's Defence slot frees, but the waiting unit fights in the Attack slots only.
  Kill(*guard);
  runtime.Step(FramesPastRelease);
  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"brute", "shaman"}));
  EXPECT_EQ(Waiting(side), Strings{"second brute"});

  // The brute is listed while it dies and keeps its slot for 2 s.
  Kill(*brute);
  runtime.Step(FramesBeforeRelease);
  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"brute", "shaman"}));
  EXPECT_EQ(Waiting(side), Strings{"second brute"});
  runtime.Step(FramesPastRelease - FramesBeforeRelease);
  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"second brute", "shaman"}));
  EXPECT_TRUE(side.WaitingUnits().empty());

  UnitAgent* entered = side.GetTargetAgent(second.get());
  ASSERT_NE(entered, nullptr);
  EXPECT_EQ(entered->GameBattleEvent(), &targeting);
  EXPECT_EQ(entered->GetNode().Parent()->Name(), "Attack0");
  EXPECT_EQ(entered->GetNode().LocalPosition().x, 0.f);
  EXPECT_EQ(entered->GetNode().LocalPosition().y, 0.f);
}

TEST_F(SideTest, TheCapStopsThePassSoOnlyTheFirstWaitingUnitEntersPerRelease) {
  auto& side = MakeSide("Monsters", {{UnitRole::Defence, 2}, {UnitRole::Attack, 1}, {UnitRole::Support, 2}});
  auto guard = Monster("guard", UnitRole::Defence);
  auto brute = Monster("brute", UnitRole::Attack);
  auto shaman = Monster("shaman", UnitRole::Support);
  auto lateGuard = Monster("late guard", UnitRole::Defence);
  auto lateShaman = Monster("late shaman", UnitRole::Support);
  for (const auto& unit : {guard, brute, shaman, lateGuard, lateShaman}) side.RegisterUnit(unit);
  EXPECT_EQ(Waiting(side), (Strings{"late guard", "late shaman"}));
  runtime.Step();

  // Two alive, both waiting units have a free slot of their role: the first takes the last place.
  Kill(*brute);
  runtime.Step(FramesPastRelease);
  EXPECT_EQ(side.LivingAgentCount(), 3);
  EXPECT_EQ(Waiting(side), Strings{"late shaman"});
  EXPECT_NE(side.GetTargetAgent(lateGuard.get()), nullptr);

  Kill(*guard);
  runtime.Step(FramesPastRelease);
  EXPECT_TRUE(side.WaitingUnits().empty());
  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"late guard", "shaman", "late shaman"}));
}

TEST_F(SideTest, AUnitWithoutARoleTakesTheLastRolesSlotsAndARoleWithoutSlotsKeepsWaiting) {
  auto& side = MakeSide("Allies", {{UnitRole::Support, 1}, {UnitRole::Attack, 1}});
  auto drifter = Ally("drifter", UnitRole::None);
  auto guard = Ally("guard", UnitRole::Defence);
  side.RegisterUnit(drifter);
  side.RegisterUnit(guard);

  UnitAgent* placed = side.GetTargetAgent(drifter.get());
  ASSERT_NE(placed, nullptr);
  EXPECT_EQ(placed->GetNode().Parent()->Name(), "Attack0");
  EXPECT_EQ(Waiting(side), Strings{"guard"});
  EXPECT_EQ(side.GetEmptyAgentElement(UnitRole::Defence), nullptr);
  EXPECT_NE(side.GetEmptyAgentElement(UnitRole::Support), nullptr);
  EXPECT_EQ(side.GetEmptyAgentElement(UnitRole::None), nullptr);
}

TEST_F(SideTest, ASideIsAliveWhileAUnitLivesOrWaits) {
  auto& side = MakeSide("Monsters", {{UnitRole::Attack, 1}});
  EXPECT_FALSE(side.IsAliveUnit());

  auto first = Monster("first", UnitRole::Attack);
  auto second = Monster("second", UnitRole::Attack);
  side.RegisterUnit(first);
  side.RegisterUnit(second);
  runtime.Step();
  Kill(*first);
  // Nobody lives, one waits.
  EXPECT_TRUE(side.IsAliveUnit());

  runtime.Step(FramesPastRelease);
  ASSERT_TRUE(side.WaitingUnits().empty());
  EXPECT_TRUE(side.IsAliveUnit());
  Kill(*second);
  // Dying but not yet released: not alive.
  EXPECT_FALSE(side.IsAliveUnit());
  EXPECT_EQ(Names(side.GetActiveAgents()), Strings{"second"});
}

TEST_F(SideTest, ItemMomentsAndStatusesGoRoleByRoleInTheTablesOrderToTheLivingOnly) {
  auto& side = MakeSide("Allies", {{UnitRole::Support, 2}, {UnitRole::Defence, 2}}, 4);
  // One probe item per unit, its definition named after the unit.
  auto unitWithItem = [&](const std::string& name, UnitRole role) {
    auto backpack = OpenBackpack();
    VorlenItemDataAsset& data = items.Make(name);
    ItemDefinitions::AddProbe(data, "ready", Ready);
    Place(*backpack, data, 0);
    return Ally(name, role, 10, backpack);
  };
  auto guard = unitWithItem("guard", UnitRole::Defence);
  auto healer = unitWithItem("healer", UnitRole::Support);
  auto fallen = unitWithItem("fallen", UnitRole::Defence);
  auto bard = unitWithItem("bard", UnitRole::Support);
  for (const auto& unit : {guard, healer, fallen, bard}) side.RegisterUnit(unit);
  runtime.Step();
  Kill(*fallen);
  ProbeLog().clear();

  side.ProcessAgentEvent(Ready);
  EXPECT_EQ(ProbeLog(), (Strings{"ready@healer", "ready@bard", "ready@guard"}));

  auto viewsOf = [&](const std::shared_ptr<Unit>& unit) { return side.GetTargetAgent(unit.get())->GetComponent<RecordingViews>(); };
  for (const auto& unit : {guard, healer, fallen, bard}) viewsOf(unit)->Statuses.clear();
  side.UpdateUnitStatus(UnitViewStatus::Win);
  EXPECT_EQ(viewsOf(guard)->Statuses, std::vector<UnitViewStatus>{UnitViewStatus::Win});
  EXPECT_EQ(viewsOf(bard)->Statuses, std::vector<UnitViewStatus>{UnitViewStatus::Win});
  EXPECT_TRUE(viewsOf(fallen)->Statuses.empty());
}

TEST_F(SideTest, TheActiveListIsOneScratchListOverwrittenByEachCall) {
  auto& side = MakeSide("Monsters", {{UnitRole::Defence, 2}, {UnitRole::Support, 2}}, 4);
  auto guard = Monster("guard", UnitRole::Defence);
  auto shaman = Monster("shaman", UnitRole::Support);
  side.RegisterUnit(guard);
  side.RegisterUnit(shaman);

  const std::vector<UnitAgent*>& first = side.GetActiveAgents();
  const UnitAgent* const* storage = first.data();
  EXPECT_EQ(Names(first), (Strings{"guard", "shaman"}));

  runtime.Step();
  Kill(*guard);
  runtime.Step(FramesPastRelease);
  const std::vector<UnitAgent*>& second = side.GetActiveAgents();
  EXPECT_EQ(&second, &first);
  // Refilled in place: a list that shrinks or keeps its length reuses its storage.
  EXPECT_EQ(second.data(), storage);
  EXPECT_EQ(Names(first), Strings{"shaman"});
}

TEST_F(SideTest, ANewBattleDestroysTheLastBattlesAgentsAndWaitingUnitsAndFreesTheSlotsAtOnce) {
  auto& side = MakeSide("Allies", {{UnitRole::Attack, 1}});
  auto player = Ally("player", UnitRole::Attack);
  auto extra = Ally("extra", UnitRole::Attack);
  side.RegisterUnit(player);
  side.RegisterUnit(extra);
  runtime.Step();
  platform::Handle<UnitAgent> last(side.GetTargetAgent(player.get()));
  ASSERT_TRUE(last);
  // The last battle's agent dies; its release would come after the new battle began.
  Kill(*player);
  player->IncreaseRemainHp(player->Hp);

  TestBattle nextBattle;
  side.Initialize(&nextBattle);
  EXPECT_TRUE(side.WaitingUnits().empty());
  EXPECT_TRUE(side.GetActiveAgents().empty());
  // In the same frame as the release: the slot is free for the new battle's player.
  side.RegisterUnit(player);
  UnitAgent* next = side.GetTargetAgent(player.get());
  ASSERT_NE(next, nullptr);
  EXPECT_NE(next, last.Get());
  EXPECT_EQ(next->GameBattleEvent(), &nextBattle);

  runtime.Step();
  EXPECT_FALSE(last);
  // The old agent's death sequence finds it gone and calls nobody.
  runtime.Step(FramesPastRelease);
  EXPECT_EQ(Names(side.GetActiveAgents()), Strings{"player"});
  EXPECT_TRUE(side.WaitingUnits().empty());
}

TEST_F(SideTest, AUnitRegisteredTwiceGetsOneAgent) {
  auto& side = MakeSide("Allies", {{UnitRole::Attack, 2}, {UnitRole::Support, 1}}, 1);
  auto player = Ally("player", UnitRole::Attack);
  auto pet = Ally("pet", UnitRole::Support);
  side.RegisterUnit(player);
  side.RegisterUnit(player);
  side.RegisterUnit(pet);
  side.RegisterUnit(pet);
  EXPECT_EQ(Names(side.GetActiveAgents()), Strings{"player"});
  EXPECT_EQ(Waiting(side), Strings{"pet"});
}

TEST_F(SideTest, AUnitNoTemplateCanBuildIsDroppedWithAnErrorInsteadOfWaitingForever) {
  struct Case {
    const char* Name;
    bool WithFactory;
    const char* Logged;
  };
  const Case cases[] = {
      {"template missing", true, "no agent template for a Enemy unit"},
      {"factory missing", false, "no agent factory"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    factory->_monsterUnitAgentTemplate = nullptr;
    auto& side = MakeSide(c.Name, {{UnitRole::Attack, 2}});
    if (!c.WithFactory) side._unitAgentFactory = nullptr;
    platform::LogCapture log;
    auto ghost = Monster("ghost", UnitRole::Attack);
    side.RegisterUnit(ghost);

    EXPECT_TRUE(side.WaitingUnits().empty());
    EXPECT_TRUE(side.GetActiveAgents().empty());
    EXPECT_FALSE(side.IsAliveUnit());
    bool found = false;
    for (const platform::LogLine& line : log.Lines())
      found |= line.Level == platform::LogLevel::Error && line.Text.find(c.Logged) != std::string::npos;
    EXPECT_TRUE(found);
  }
}

TEST_F(SideTest, AReleasedAgentIsDestroyedWhenItsSlotTakesTheNextUnit) {
  auto& side = MakeSide("Monsters", {{UnitRole::Attack, 1}});
  auto first = Monster("first", UnitRole::Attack);
  auto second = Monster("second", UnitRole::Attack);
  side.RegisterUnit(first);
  side.RegisterUnit(second);
  platform::Handle<UnitAgent> firstAgent(side.GetTargetAgent(first.get()));
  runtime.Step();
  Kill(*first);
  runtime.Step(FramesPastRelease);

  EXPECT_EQ(Names(side.GetActiveAgents()), Strings{"second"});
  EXPECT_FALSE(firstAgent);
}

TEST_F(SideTest, AnAgentDestroyedByAnotherHandLeavesItsSlotEmpty) {
  auto& side = MakeSide("Monsters", {{UnitRole::Defence, 1}, {UnitRole::Attack, 1}});
  auto guard = Monster("guard", UnitRole::Defence);
  auto brute = Monster("brute", UnitRole::Attack);
  side.RegisterUnit(guard);
  side.RegisterUnit(brute);
  platform::Destroy(&side.GetTargetAgent(guard.get())->GetNode());
  runtime.Step();

  EXPECT_EQ(Names(side.GetActiveAgents()), Strings{"brute"});
  EXPECT_EQ(NameOf(side.GetTargetAgent(UnitRole::Defence, true)), "brute");
  side.ProcessAgentEvent(Play);
  side.UpdateUnitStatus(UnitViewStatus::Idle);
  auto nextGuard = Monster("next guard", UnitRole::Defence);
  side.RegisterUnit(nextGuard);
  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"next guard", "brute"}));
}

TEST_F(SideTest, AnAgentDyingAfterItsSideIsGoneCallsNobody) {
  auto& side = MakeSide("Monsters", {{UnitRole::Attack, 1}});
  // The slot's node lives apart from the side, so the agent outlives it.
  platform::Node* field = platform::Node::Create("Field");
  side._unitAgentElements.Find(UnitRole::Attack)->Elements[0]._agentParent = field;
  auto brute = Monster("brute", UnitRole::Attack);
  side.RegisterUnit(brute);
  platform::Handle<UnitAgent> agent(side.GetTargetAgent(brute.get()));
  runtime.Step();
  Kill(*brute);
  platform::Destroy(&side.GetNode());
  runtime.Step(FramesPastRelease);
  ASSERT_TRUE(agent);
  EXPECT_FALSE(agent->IsInitialized());
}

// An agent that tells the test when it has been set up with its unit, as a summon would hook in.
class HookedAgent : public UnitAgent {
 public:
  std::function<void(const Unit&)> AfterInitialize;
  void Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* battle) override {
    UnitAgent::Initialize(unit, battle);
    if (AfterInitialize && unit != nullptr) AfterInitialize(*unit);
  }
};

TEST_F(SideTest, AUnitRegisteredWhileThePassPlacesAnotherEntersAfterItAndNoUnitIsPlacedTwice) {
  auto& side = MakeSide("Allies", {{UnitRole::Attack, 1}, {UnitRole::Support, 3}}, 0);
  auto helper = Ally("helper", UnitRole::Support);
  auto summoner = Ally("summoner", UnitRole::Attack);
  auto companion = Ally("companion", UnitRole::Support);
  factory->_playerUnitAgentTemplate = [&](platform::Node& root) {
    auto& agent = root.AddComponent<HookedAgent>();
    agent._isBattleEnd = &battleEnd;
    agent.AfterInitialize = [&](const Unit& unit) {
      if (&unit == summoner.get()) side.RegisterUnit(companion);
    };
  };
  // Both wait behind a cap of 0; then one pass places the two of them.
  side.RegisterUnit(helper);
  side.RegisterUnit(summoner);
  ASSERT_EQ(Waiting(side), (Strings{"helper", "summoner"}));
  side._maxActiveUnitCount = 4;
  side.SetupActiveUnit();

  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"summoner", "helper", "companion"}));
  EXPECT_TRUE(side.WaitingUnits().empty());
  side.SetupActiveUnit();
  EXPECT_EQ(Names(side.GetActiveAgents()), (Strings{"summoner", "helper", "companion"}));
}

}  // namespace
