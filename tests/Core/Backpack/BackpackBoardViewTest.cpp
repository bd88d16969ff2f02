// Boards showing a backpack: cells bound with their neighbours and looks, item views made from
// the template and snapped onto their cells once the run is ready, rebuilt for another backpack,
// dropped by a battle board that is switched off, and the manage board's coin count.
#include <gtest/gtest.h>

#include "BackpackViewFixture.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/ui/Text.h"

namespace {

using namespace boardviewtest;
using Vorlen::VorlenGameItemAgent;

// Supplies a backpack with twelve open cells and two item shapes. Each test makes its own board,
// places items in the backpack, hands it over and steps frames, since a board builds over several
// of them.
class BackpackBoardViewTest : public BoardViewTest {
 protected:
  // Cells are numbered row by row, eight to a row, so row 1, column 2 is cell 1 x 8 + 2 = 10.
  BackpackBoardViewTest() {
    // Active cells: rows 1 to 3, columns 2 to 5 (cells 10-13, 18-21, 26-29); row 4 closed.
    bag = MakeBackpack({"........", "..####..", "..####..", "..####..", "..++++..", "........"});
    sword = Def("sword", 1, 2, {"Equip", "Equip"});
    // Slots are listed row by row, which makes the top right one the chain cell. Unturned with its
    // top left on cell 19, the hook fills 19, 27 and 28 and chains to 20.
    hook = Def("hook", 2, 2, {"Equip", "Chain", "Equip", "Equip"});
  }

  // Owned here while the board gets a plain pointer, so a test that frees it early has to give the
  // board another backpack first.
  std::unique_ptr<Vorlen::Core::Backpack> bag;
  const VorlenItemDataAsset* sword = nullptr;
  const VorlenItemDataAsset* hook = nullptr;
  std::vector<Cell> cells;
};

// The run's readiness is held back first, then released, and the frames in between are watched one
// by one.
TEST_F(BackpackBoardViewTest, NothingIsBuiltUntilTheRunIsReadyThenViewsAppearOnTheirCells) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  bool ready = false;
  // The flag is captured by reference, so changing it later is enough for the waiting board to
  // notice.
  agent.RunManagerInitialized = [&ready] { return ready; };
  Place(*bag, sword, 90, {10, 11});
  Place(*bag, hook, 0, {19, 27, 28}, {20});

  agent.SetBackpack(bag.get());
  runtime.Step(5);
  EXPECT_FALSE(agent.Initialized());
  EXPECT_EQ(LiveChildren(agent), 0u);
  EXPECT_EQ(cells[10].Agent->Status(), BackpackSlotStatus::None) << "cells are bound only once the run is ready";

  ready = true;
  // Without this the checks inside the loop could pass without ever having met a view that was
  // still hidden.
  bool sawHiddenViews = false;
  // Stops at the frame in which the board reports itself built, and gives up after ten.
  for (int frame = 0; frame < 10 && !agent.Initialized(); ++frame) {
    runtime.Step();
    for (VorlenGameItemAgent* view : Views(agent)) sawHiddenViews = sawHiddenViews || !Shown(*view);
    // Views may be shown in the very frame that finishes the build, so they are required to be
    // hidden only before it.
    if (!agent.Initialized()) {
      for (VorlenGameItemAgent* view : Views(agent)) EXPECT_FALSE(Shown(*view)) << "seen before it stands on its cells";
    }
  }
  ASSERT_TRUE(agent.Initialized());
  EXPECT_TRUE(sawHiddenViews);

  const auto views = Views(agent);
  ASSERT_EQ(views.size(), 2u);
  EXPECT_EQ(LiveChildren(agent), 2u);
  // Views come in the order in which the backpack lists its equipped items.
  EXPECT_EQ(views[0]->Item()->EntityId, bag->EquipItems()[0]->EntityId);
  EXPECT_EQ(views[0]->Item()->Degree(), 90);
  EXPECT_TRUE(OnCells(*views[0], agent, {10, 11}));
  EXPECT_TRUE(OnCells(*views[1], agent, {19, 27, 28}));
  for (VorlenGameItemAgent* view : views) EXPECT_TRUE(Shown(*view));

  // The cells are bound to the backpack's cells with their grid neighbours.
  EXPECT_EQ(cells[19].Agent->EquipItem(), bag->EquipItems()[1].get());
  EXPECT_TRUE(cells[10].Agent->IsEquipment());
  // Cell 12 is open but empty, so being open alone does not count as holding equipment.
  EXPECT_FALSE(cells[12].Agent->IsEquipment());
  // The order matters, as whole lists are compared: above, below, left, right, leaving out those
  // off the grid. Cell 9 has 9 - 8 = 1 above and 9 + 8 = 17 below; cell 0 has only 8 below and 1
  // to its right.
  const std::vector<BackpackSlotAgent*> corner{cells[8].Agent, cells[1].Agent};
  const std::vector<BackpackSlotAgent*> inner{cells[1].Agent, cells[17].Agent, cells[8].Agent, cells[10].Agent};
  EXPECT_EQ(cells[0].Agent->Neighbors(), corner);
  EXPECT_EQ(cells[9].Agent->Neighbors(), inner);
}

TEST_F(BackpackBoardViewTest, WithoutARunManagerABoardWaitsForOne) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  // An empty function counts as a run that is not ready, so the board keeps waiting and makes no
  // view.
  agent.RunManagerInitialized = {};
  Place(*bag, sword, 0, {10, 18});
  agent.SetBackpack(bag.get());
  runtime.Step(6);
  EXPECT_FALSE(agent.Initialized());
  EXPECT_EQ(templatesMade, 0);
}

TEST_F(BackpackBoardViewTest, AnEmptyBackpackLeavesTheLayerEmptyAndStillBinds) {
  auto& agent = MakeBoard<BattleBackpackAgent>(cells);
  agent.SetBackpack(bag.get());
  runtime.Step(5);
  EXPECT_TRUE(agent.Initialized());
  EXPECT_EQ(LiveChildren(agent), 0u);
  EXPECT_EQ(templatesMade, 0);
  // Cells take their status from the backpack even when there is no item to build.
  EXPECT_EQ(cells[10].Agent->Status(), BackpackSlotStatus::Active);

  // Initialising a bound board again builds nothing more.
  agent.Initialize();
  runtime.Step(3);
  EXPECT_EQ(templatesMade, 0);
}

// Goes through the gap between two backpacks: the new one is set but held back, the old one is
// freed, and the board is used in that state before the rebuild may run.
TEST_F(BackpackBoardViewTest, AnotherBackpackReplacesTheViewsAndItsCellsEvenWhenTheOldOneIsGone) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  Place(*bag, sword, 0, {10, 18});
  Place(*bag, sword, 0, {13, 21});
  agent.SetBackpack(bag.get());
  runtime.Step(5);
  ASSERT_EQ(Views(agent).size(), 2u);
  VorlenGameItemAgent* oldView = Views(agent)[0];
  // A handle turns false once its object is destroyed, whereas the plain pointer could not be
  // tested after that.
  Handle<VorlenGameItemAgent> oldHandle(oldView);

  // A smaller backpack: only its first 16 cells, a monster's say.
  auto other = std::make_unique<Vorlen::Core::Backpack>(std::vector<BackpackSlotStatus>(16, BackpackSlotStatus::Active));
  // Turned by 270 degrees, the hook's chain corner moves from the top right to the bottom right,
  // cell 9, and leaves 0, 1 and 8 filled.
  Place(*other, hook, 270, {0, 1, 8}, {9});
  // Holding readiness back again keeps the rebuild from starting, which makes the gap long enough
  // to test.
  bool ready = false;
  agent.RunManagerInitialized = [&ready] { return ready; };
  agent.SetBackpack(other.get());
  EXPECT_FALSE(agent.Initialized());
  // The old backpack goes away before the new one is built: neither its views nor the cells may
  // touch it, and a drag or a drop meanwhile finds no open cell.
  bag.reset();
  runtime.Step(3);
  EXPECT_EQ(cells[10].Agent->Status(), BackpackSlotStatus::None);
  EXPECT_FALSE(cells[10].Agent->IsEquipment());
  auto& loose = View(sword, 0);
  RectTransform& looseRect = *loose.LayoutRect();
  // Shifts the view by the distance from its first Equip marker to cell 12. That cell and cell 20
  // below it were open and free in the old backpack, so a refusal comes from the lost binding and
  // not from the position.
  looseRect.SetPosition(looseRect.Position() + agent._backpackSlotAgents[12]->LayoutRect->Position() -
                        Markers(loose, ItemSlotType::Equip)[0]->LayoutRect()->WorldCenter());
  // No result to check: the call only has to get through without reaching into the freed backpack.
  agent.DisplayValidateSlot(loose);
  EXPECT_FALSE(agent.SetEquipmentItem(loose));
  Destroy(&loose.GetNode());
  ready = true;
  runtime.Step(5);
  ASSERT_TRUE(agent.Initialized());
  EXPECT_FALSE(oldHandle) << "the old views are destroyed with the rebuild";
  const auto views = Views(agent);
  ASSERT_EQ(views.size(), 1u);
  EXPECT_EQ(LiveChildren(agent), 1u);
  EXPECT_EQ(views[0]->Item()->EntityId, other->EquipItems()[0]->EntityId);
  EXPECT_TRUE(OnCells(*views[0], agent, {0, 1, 8}));
  EXPECT_EQ(cells[0].Agent->GetBackpackSlot(), other->GetSlot(0));
  // The new backpack ends at cell 15. Cell 16 is the first one past it, 20 was open in the old
  // backpack and 47 is the last on the board.
  for (int i : {16, 20, 47}) {
    SCOPED_TRACE(i);
    EXPECT_EQ(cells[static_cast<size_t>(i)].Agent->GetBackpackSlot(), nullptr) << "still bound to the old backpack's cell";
    EXPECT_EQ(cells[static_cast<size_t>(i)].Agent->Status(), BackpackSlotStatus::None);
  }
}

TEST_F(BackpackBoardViewTest, NoBackpackClearsTheBoard) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  Place(*bag, sword, 0, {10, 18});
  agent.SetBackpack(bag.get());
  runtime.Step(5);
  ASSERT_EQ(LiveChildren(agent), 1u);
  // A null backpack is a valid request to clear: views go, cells are unbound and the board no
  // longer counts as initialised.
  agent.SetBackpack(nullptr);
  runtime.Step(5);
  EXPECT_FALSE(agent.Initialized());
  EXPECT_EQ(agent._itemParent->ChildCount(), 0u);
  EXPECT_TRUE(Views(agent).empty());
  EXPECT_EQ(cells[10].Agent->GetBackpackSlot(), nullptr);
}

TEST_F(BackpackBoardViewTest, ABackpackSetMidBuildWinsOverTheOneBeingBuilt) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  Place(*bag, sword, 0, {10, 18});
  agent.SetBackpack(bag.get());
  runtime.Step();  // the build has started and waits for the layout
  auto other = std::make_unique<Vorlen::Core::Backpack>(std::vector<BackpackSlotStatus>(16, BackpackSlotStatus::Active));
  agent.SetBackpack(other.get());
  runtime.Step(6);
  EXPECT_TRUE(agent.Initialized());
  // The second backpack holds no items, so any view here would come from the first build having
  // carried on.
  EXPECT_EQ(LiveChildren(agent), 0u);
  EXPECT_TRUE(Views(agent).empty());
  EXPECT_EQ(agent.Backpack, other.get());
}

// The same board goes through both cases, switched off once after its build and once during it.
TEST_F(BackpackBoardViewTest, ASwitchedOffBattleBoardDropsItsViewsUntilShownAgain) {
  auto& agent = MakeBoard<BattleBackpackAgent>(cells);
  Place(*bag, sword, 0, {10, 18});
  Place(*bag, hook, 0, {19, 27, 28}, {20});

  struct Case {
    const char* name;
    int framesBeforeOff;  // 1: mid-build; 6: built
  };
  const Case cases[] = {{"built", 6}, {"mid-build", 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Starts a new build in each pass, as the previous one ended with the board switched off and
    // emptied.
    agent.SetBackpack(bag.get());
    runtime.Step(c.framesBeforeOff);
    agent.GetNode().SetActive(false);
    // Checked before any frame has passed: switching off takes effect at once.
    EXPECT_FALSE(agent.Initialized());
    runtime.Step(6);
    EXPECT_FALSE(agent.Initialized()) << "a build cut short must not finish later";
    EXPECT_EQ(agent._itemParent->ChildCount(), 0u);

    agent.GetNode().SetActive(true);
    // No backpack is set again here, so the board must have kept its pointer while it was off and
    // rebuilds from that.
    agent.Initialize();
    runtime.Step(6);
    EXPECT_TRUE(agent.Initialized());
    const auto views = Views(agent);
    ASSERT_EQ(views.size(), 2u);
    EXPECT_TRUE(OnCells(*views[1], agent, {19, 27, 28}));
    for (VorlenGameItemAgent* view : views) EXPECT_TRUE(Shown(*view));
    // Leaves the board on but without views for the next pass.
    agent.GetNode().SetActive(false);
    runtime.Step();
    agent.GetNode().SetActive(true);
  }
}

TEST_F(BackpackBoardViewTest, ABoardDestroyedWhileWaitingBuildsNothing) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  bool ready = false;
  agent.RunManagerInitialized = [&ready] { return ready; };
  Place(*bag, sword, 0, {10, 18});
  agent.SetBackpack(bag.get());
  // The board is already waiting for the run when it is destroyed.
  runtime.Step(2);
  Destroy(&agent.GetNode());
  // Lets the destruction complete before the run turns ready, so a wait that outlived its board
  // would show up as a template being made.
  runtime.Step();
  ready = true;
  runtime.Step(5);
  EXPECT_EQ(templatesMade, 0);
}

TEST_F(BackpackBoardViewTest, CellsShowTheirStatusAndTheExpansionTickBox) {
  auto& agent = MakeBoard<ManageBackpackAgent>(cells);
  agent.SetBackpack(bag.get());
  runtime.Step(5);
  struct Case {
    int cell;
    BackpackSlotStatus status;
    int level;
  };
  // Cells 34 and 0 look alike, level -1 under the cover, and differ only in status: one is closed,
  // the other disabled.
  const Case cases[] = {{10, BackpackSlotStatus::Active, 0}, {34, BackpackSlotStatus::InActive, -1},
                        {0, BackpackSlotStatus::Disabled, -1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const Cell& cell = cells[static_cast<size_t>(c.cell)];
    EXPECT_EQ(cell.Agent->Status(), c.status);
    EXPECT_EQ(cell.Levels->CurrentLevel(), c.level);
    EXPECT_EQ(cell.Cover->ActiveSelf(), c.level == -1);
  }

  // An opened cell shows its open look at once, without a frame.
  Cell& closed = cells[34];
  closed.Agent->SetSlotStatus(BackpackSlotStatus::Active);
  EXPECT_EQ(closed.Levels->CurrentLevel(), 0);
  closed.Agent->SetSlotStatus(BackpackSlotStatus::InActive);
  EXPECT_EQ(closed.Levels->CurrentLevel(), -1);

  // The tick box: shown by the expandable look, its changes heard only while shown.
  int refreshes = 0;
  // Kept in a named variable because the same object is needed again to remove the listener. That
  // has to happen before the test ends, since it writes to a local counter.
  auto count = [&refreshes] { ++refreshes; };
  refreshExpand->AddListener(Tesk::Tools::Listener<>::Of(count));
  EXPECT_FALSE(closed.Agent->IsExpandActivate());
  // Ticked while the box is hidden: no refresh is raised and the cell does not count as chosen.
  closed.Tick->SetIsOn(true);
  EXPECT_EQ(refreshes, 0);
  EXPECT_FALSE(closed.Agent->IsExpandEnable());

  // Cleared first, so that ticking it below is a real change and raises the one refresh expected.
  closed.Tick->SetIsOn(false);
  closed.Agent->DisplayExpandSlot(true);
  EXPECT_EQ(closed.Levels->CurrentLevel(), 1);
  EXPECT_TRUE(closed.Agent->IsExpandActivate());
  // Two conditions are needed to be enabled, the expandable look and the tick; here only the first
  // holds.
  EXPECT_FALSE(closed.Agent->IsExpandEnable());
  closed.Tick->SetIsOn(true);
  EXPECT_EQ(refreshes, 1);
  EXPECT_TRUE(closed.Agent->IsExpandEnable());

  // Hidden again: the status look comes back and the tick is cleared.
  closed.Agent->DisplayExpandSlot(false);
  EXPECT_EQ(closed.Levels->CurrentLevel(), -1);
  EXPECT_FALSE(closed.Agent->IsExpandActivate());
  EXPECT_FALSE(closed.Tick->IsOn());
  EXPECT_FALSE(closed.Agent->IsExpandEnable());
  refreshExpand->RemoveListener(Tesk::Tools::Listener<>::Of(count));
}

TEST_F(BackpackBoardViewTest, TheCoinCountFollowsTheVariableWhileTheBoardIsOn) {
  auto* coin = Add<Tesk::Tools::RuntimeVariableInt>("Variables/Coin", R"({"type": "RuntimeVariableInt", "value": 0})");
  // Set before the board exists, so the first text has to come from reading the variable and not
  // from hearing a change.
  coin->SetValue(12);
  std::vector<Cell> manageCells;
  Node* label = canvasNode->CreateChild("Coin");
  auto& text = label->AddComponent<Text>();
  ManageBackpackAgent* agent = nullptr;
  // The variable and the text are assigned while the node is being made, in time for the board to
  // show the count when it comes on.
  Instantiate(canvasNode, "CoinBoard", [&](Node& node) {
    agent = &node.AddComponent<ManageBackpackAgent>();
    agent->_displayCoin = coin;
    agent->_coinText = &text;
  });
  EXPECT_EQ(text.GetText(), "12") << "shown when the board comes on";
  // Large and negative values are written plainly, without separators or shortening.
  coin->SetValue(1234567);
  EXPECT_EQ(text.GetText(), "1234567");
  coin->SetValue(-3);
  EXPECT_EQ(text.GetText(), "-3");

  agent->GetNode().SetActive(false);
  coin->SetValue(40);
  EXPECT_EQ(text.GetText(), "-3") << "a board that is off does not listen";
  // Coming back on reads the current value, so a change made in the meantime is caught up without
  // another one.
  agent->GetNode().SetActive(true);
  EXPECT_EQ(text.GetText(), "40");
  // Destroyed while a listener: the variable outlives it and changes afterwards touch nothing.
  Destroy(&agent->GetNode());
  runtime.Step();
  coin->SetValue(41);
  EXPECT_EQ(text.GetText(), "40");
}

}  // namespace
