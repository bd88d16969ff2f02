// Every way of getting an item goes through the acquire-item event: a bag opens closed cells
// through the expansion, a potion heals a quarter of the maximum HP (rounded up), anything else
// is a new item in storage; each counts as a purchase of the floor, also while the battle phase
// is on (a rest-event pick), whose results wait for the manage screen to come back.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "ManagePhaseSceneFixture.h"

namespace {

using namespace managephase;

// No closed cell, three, and the starting layout's sixteen.
const std::vector<std::string> NoClosedCell = {"........", "........", "..####..", "..####..", "........", "........"};
// Each + is a closed cell: 22 in row 2, then 30 and 31 in row 3. That is one fewer than a bag can
// open.
const std::vector<std::string> ThreeClosedCells = {"........", "........", "..####+.", "..####++", "........", "........"};

struct Acquisition {
  const char* Name;
  const char* Item;
  // Left empty, the fixture keeps its own starting layout.
  std::vector<std::string> Rows;
  // The player's maximum and remaining HP before.
  int MaxHp, RemainHp;
  // After: the expansion's count, the remaining HP, the items added to storage.
  int ExpandCount, RemainHpAfter, Stored;
};

class AcquireItem : public ManagePhaseScene, public ::testing::WithParamInterface<Acquisition> {};

TEST_P(AcquireItem, TurnsEachGradeIntoWhatItGivesAndCountsAPurchase) {
  const Acquisition& c = GetParam();
  if (!c.Rows.empty()) backpackRows = c.Rows;
  Build();
  WaitForShop();
  CloseShop();
  // The maximum is set before the remaining HP, which is then moved by the difference. For a
  // target of 10 with 2000 left, the step is 10 - 2000 = -1990. The assertion below confirms that
  // the start value was really reached.
  PlayerUnit().Hp = c.MaxHp;
  PlayerUnit().IncreaseRemainHp(c.RemainHp - PlayerUnit().RemainHp());
  ASSERT_EQ(PlayerUnit().RemainHp(), c.RemainHp);
  const int coins = Coins();

  channels.AcquireItem->RaiseEvent(Data(c.Item));
  runtime.Step();
  // The count goes up for each row of the table, even for the bag that finds no closed cell.
  EXPECT_EQ(Purchases(), 1);
  EXPECT_EQ(Coins(), coins) << "an acquisition itself costs nothing";
  EXPECT_EQ(ExpandCount(), c.ExpandCount);
  // The mode flag, the item lock, the two button groups and the tick boxes all follow from whether
  // the expansion count is above zero, so a bag that opens nothing must leave them all as they
  // were.
  EXPECT_EQ(channels.IsExpandMode->Value(), c.ExpandCount > 0);
  EXPECT_EQ(channels.IsInteractableItem->Value(), c.ExpandCount == 0) << "items are locked while cells wait";
  EXPECT_EQ(screen.ExpandContents->ActiveInHierarchy(), c.ExpandCount > 0) << "the complete button stands in the bar";
  EXPECT_EQ(screen.DefaultContents->ActiveSelf(), c.ExpandCount == 0);
  EXPECT_EQ(!BoxesShown().empty(), c.ExpandCount > 0);
  EXPECT_EQ(PlayerUnit().RemainHp(), c.RemainHpAfter);
  const std::vector<ManageGameItemAgent*> stored = Stored();
  ASSERT_EQ(static_cast<int>(stored.size()), c.Stored);
  if (c.Stored == 1) {
    ManageGameItemAgent& view = *stored[0];
    EXPECT_EQ(view.ItemData(), Data(c.Item));
    EXPECT_EQ(view.Item()->Degree(), 0);
    EXPECT_EQ(view.GetNode().Parent(), screen.StorageArea);
    EXPECT_TRUE(view.GetNode().ActiveInHierarchy());
    // The new item belongs to storage alone; the backpack must not know its identity yet.
    EXPECT_EQ(PlayerBackpack().FindEquipItem(view.Item()->EntityId), nullptr);
  }
}

// A bag opens the smaller of four and the closed cells left. A potion on a maximum of 101 heals
// 25.25 rounded up to 26, so 10 becomes 36. On 2000 it would heal 500, but 1900 + 500 stops at
// 2000.
INSTANTIATE_TEST_SUITE_P(
    Grades, AcquireItem,
    ::testing::Values(Acquisition{"ABagOpensAtMostFourCells", "SmallPouch", {}, 2000, 2000, 4, 2000, 0},
                      Acquisition{"ABagOpensTheThreeCellsLeft", "SmallPouch", ThreeClosedCells, 2000, 2000, 3, 2000, 0},
                      Acquisition{"ABagWithNoClosedCellChangesNothing", "SmallPouch", NoClosedCell, 2000, 2000, 0, 2000, 0},
                      Acquisition{"APotionHealsAQuarter", "HealingPotion", {}, 100, 10, 0, 35, 0},
                      Acquisition{"APotionRoundsUp", "HealingPotion", {}, 101, 10, 0, 36, 0},
                      Acquisition{"APotionNeverHealsPastTheMaximum", "HealingPotion", {}, 2000, 1900, 0, 2000, 0},
                      Acquisition{"AnItemGoesToStorage", "FoxCub", {}, 2000, 2000, 0, 2000, 1}),
    [](const ::testing::TestParamInfo<Acquisition>& info) { return std::string(info.param.Name); });

TEST(PotionHeal, IsAQuarterOfTheMaximumRoundedUp) {
  struct Case {
    int MaxHp, Heal;
  };
  // 101, 103 and 104 all give 26, so both ends of one rounding step are covered. The last case is
  // the largest int: a quarter is 536870911.75, rounded up to 536870912. Adding 3 before dividing
  // by 4 would overflow there.
  for (const Case& c : {Case{100, 25}, Case{101, 26}, Case{103, 26}, Case{104, 26}, Case{1, 1}, Case{0, 0}, Case{2000, 500},
                        Case{2147483647, 536870912}}) {
    EXPECT_EQ(Vorlen::Core::GameManageAgent::PotionHealAmount(c.MaxHp), c.Heal) << c.MaxHp;
  }
}

TEST_F(ManagePhaseScene, TheStartingItemsArriveInStorageAndCountForTheFirstFloor) {
  startingItems = {"WoodenSword", "WoodenSword", "IronDagger"};
  Build();
  WaitForShop();
  EXPECT_EQ(Purchases(), 3);
  const std::vector<ManageGameItemAgent*> stored = Stored();
  ASSERT_EQ(stored.size(), 3u);
  std::set<std::string> identities;
  // Two of the three items share the same data asset, so identity cannot come from the data. The
  // set drops duplicates, and a size of 3 therefore proves three different ids.
  for (ManageGameItemAgent* view : stored) {
    identities.insert(view->Item()->EntityId);
    EXPECT_EQ(view->Item()->Degree(), 0);
  }
  EXPECT_EQ(identities.size(), 3u) << "each item has its own identity";
  // Storage lists the items in the order in which they were given.
  EXPECT_EQ(stored[0]->ItemData(), Data("WoodenSword"));
  EXPECT_EQ(stored[2]->ItemData(), Data("IronDagger"));
}

TEST_F(ManagePhaseScene, ABagArrivingWhileAnotherWaitsAddsItsCells) {
  // Five closed cells: 16, 24, 32, 33 and 34. The three bags add 4, then the 1 left, then 0, while
  // the purchase count still rises to 3.
  backpackRows = {"........", "........", "+.####..", "+.####..", "+++.....", "........"};
  Build();
  WaitForShop();
  CloseShop();
  channels.AcquireItem->RaiseEvent(Data("SmallPouch"));
  EXPECT_EQ(ExpandCount(), 4);
  channels.AcquireItem->RaiseEvent(Data("SmallPouch"));
  EXPECT_EQ(ExpandCount(), 5) << "the second bag adds the one closed cell left";
  channels.AcquireItem->RaiseEvent(Data("SmallPouch"));
  EXPECT_EQ(ExpandCount(), 5);
  EXPECT_EQ(Purchases(), 3);
}

TEST_F(ManagePhaseScene, AnItemThatCannotBeMadeChangesNothing) {
  Build();
  WaitForShop();
  CloseShop();
  // Without the template no view can be made. The method is called directly here, not through the
  // event, so that its exceptions reach the test.
  screen.Agent->gameItemTemplate = nullptr;
  EXPECT_THROW(screen.Agent->AcquireItem(Data("FoxCub")), std::runtime_error);
  // The template is still missing at this point, so the missing data must be noticed before the
  // missing template.
  EXPECT_THROW(screen.Agent->AcquireItem(nullptr), std::invalid_argument);
  // The purchase may be counted only once the item exists; counting first would leave 2 here.
  EXPECT_EQ(Purchases(), 0);
  EXPECT_TRUE(Stored().empty());
}

TEST_F(ManagePhaseScene, ListensToAcquisitionsUntilDestroyedAndToTheRestWhileEnabled) {
  Build();
  WaitForShop();
  CloseShop();
  using Agent = Vorlen::Core::GameManageAgent;
  Agent* agent = screen.Agent;
  // Asks the channels afresh on each call. The flags stand for acquire, add coin, reroll and lose,
  // in that order.
  auto heard = [&] {
    return std::vector<bool>{
        channels.AcquireItem->HasListener(Listener<const VorlenItemDataAsset*>::Of<&Agent::AcquireItem>(agent)),
        channels.AddCoin->HasListener(Listener<int>::Of<&Agent::IncreaseCoin>(agent)),
        channels.ShopReroll->HasListener(Listener<>::Of<&Agent::IncreaseFloorBuyCount>(agent)),
        channels.BattleLoseRequest->HasListener(Listener<>::Of<&Agent::BattleLose>(agent))};
  };
  EXPECT_EQ(heard(), (std::vector<bool>{true, true, true, true}));
  // Leaving the manage phase disables the agent but does not destroy it. Acquisitions must still
  // be heard, because a rest event hands out its item while the screen is away.
  SwitchMode();
  EXPECT_EQ(heard(), (std::vector<bool>{true, false, false, false}));
  // The shop's reroll heard while the phase is away counts nothing.
  channels.ShopReroll->RaiseEvent();
  EXPECT_EQ(Purchases(), 0);
  Destroy(screen.Root);
  runtime.Step();
  EXPECT_FALSE(channels.AcquireItem->HasListener(Listener<const VorlenItemDataAsset*>::Of<&Agent::AcquireItem>(agent)))
      << "gone with the screen";
}

struct RestPick {
  const char* Name;
  // The rest event's grade for its right-hand choice, and the choice taken.
  const char* Grade;
  const char* Choice;
};

class RestPickDuringTheBattle : public ManagePhaseScene, public ::testing::WithParamInterface<RestPick> {
 protected:
  // The choice's name and then /Take are appended, giving for example
  // Canvas/PopupBattleRestEvent/Panel/Left/Take.
  static constexpr const char* RestPanel = "Canvas/PopupBattleRestEvent/Panel/";
};

TEST_P(RestPickDuringTheBattle, IsWaitingWhenTheManageScreenComesBack) {
  const RestPick& c = GetParam();
  // The rest event's table has a single grade, so the right-hand choice is certain to be of that
  // grade. A second floor is needed for the manage phase that follows.
  floors = {Floor(8, {{"keys", {"Common"}}, {"values", {100}}}, {{"keys", {c.Grade}}, {"values", {100}}}), Floor(6)};
  Build();
  WaitForShop();
  CloseShop();
  SwitchMode();
  // Makes room for the potion: its 500 HP would otherwise be cut off at the maximum and the sum
  // below would not hold.
  PlayerUnit().IncreaseRemainHp(-1000);
  const int hp = PlayerUnit().RemainHp();

  // The battle is won; the run manager opens the rest event before the manage phase.
  changeMode->RaiseEvent();
  const std::string choice = std::string(RestPanel) + c.Choice;
  ASSERT_TRUE(player.WaitForNode(choice + "/Take", 3 * FramesPerSecond));
  ASSERT_FALSE(screen.Root->ActiveSelf());
  StepSeconds(0.6f);
  ASSERT_TRUE(player.Tap(choice + "/Take"));
  ASSERT_EQ(acquired.size(), 1u);
  const VorlenItemDataAsset* picked = acquired[0];
  EXPECT_EQ(Purchases(), 1) << "counted for the floor just fought";
  ASSERT_FALSE(screen.Root->ActiveSelf());
  // The branch follows the item really received, not the parameter's grade: the potion case names
  // Rare for the right-hand choice but takes the left one.
  switch (picked->Grade) {
    case VorlenItemGrade::Bag:
      EXPECT_EQ(ExpandCount(), 4);
      break;
    case VorlenItemGrade::Potion:
      EXPECT_EQ(PlayerUnit().RemainHp(), hp + 500);
      break;
    default:
      // The view is made and listed in storage although the screen is still inactive.
      ASSERT_EQ(Stored().size(), 1u);
      EXPECT_EQ(Stored()[0]->ItemData(), picked);
  }

  // The screen is looked at only after the switch has finished; before that it may still be
  // inactive.
  ASSERT_TRUE(player.WaitUntil("the manage phase of floor 2", [&] { return !manager->IsSwitching(); }, 5 * FramesPerSecond));
  ASSERT_TRUE(screen.Root->ActiveSelf());
  WaitForShop();
  // The new floor resets the purchase count alone. Cells still waiting to be opened are kept, as
  // the count of 4 below shows.
  EXPECT_EQ(Purchases(), 0) << "a new floor's count starts at 0";
  CloseShop();
  if (picked->Grade == VorlenItemGrade::Bag) {
    // The expansion picks the bag up: items locked, the cells next to the open area offered,
    // the complete button in the bar; the player ticks four and completes.
    EXPECT_EQ(ExpandCount(), 4);
    EXPECT_FALSE(channels.IsInteractableItem->Value());
    EXPECT_TRUE(screen.ExpandContents->ActiveInHierarchy());
    EXPECT_FALSE(screen.DefaultContents->ActiveSelf());
    // With eight cells to a row, 17 and 25 lie left of the open block, 22 and 30 right of it, and
    // 34 to 37 below it. Eight are offered although just four may be taken.
    EXPECT_EQ(BoxesShown(), (std::vector<int>{17, 22, 25, 30, 34, 35, 36, 37}));
    // Four ticks use up the whole count, so completing brings it to 0, unlocks the items and puts
    // the default buttons back.
    for (int cell : {17, 22, 25, 30}) TapCell(cell);
    TapComplete();
    for (int cell : {17, 22, 25, 30}) EXPECT_EQ(PlayerBackpack().GetSlot(cell)->SlotStatus(), BackpackSlotStatus::Active) << cell;
    EXPECT_EQ(ExpandCount(), 0);
    EXPECT_TRUE(channels.IsInteractableItem->Value());
    EXPECT_FALSE(screen.ExpandContents->ActiveInHierarchy());
    EXPECT_TRUE(screen.DefaultContents->ActiveSelf());
  } else if (picked->Grade != VorlenItemGrade::Potion) {
    // The item made while the screen was away lies in storage and answers a touch.
    ASSERT_EQ(Stored().size(), 1u);
    ManageGameItemAgent& view = *Stored()[0];
    EXPECT_TRUE(view.GetNode().ActiveInHierarchy());
    EXPECT_EQ(view.GetNode().Parent(), screen.StorageArea);
    const Vec2 at = testsupport::ScenePlayer::CenterOf(view.GetItemSlotAgents(ItemSlotType::Equip)[0]->GetNode());
    // The press alone must select the item; the release afterwards ends the touch.
    player.Press(at);
    EXPECT_EQ(channels.SelectedItem->Value().Get(), &view);
    player.Release(at);
  }
}

// One pick for each branch of the switch above.
INSTANTIATE_TEST_SUITE_P(Picks, RestPickDuringTheBattle,
                         ::testing::Values(RestPick{"ABag", "Bag", "Right"}, RestPick{"AnItem", "Rare", "Right"},
                                           RestPick{"APotion", "Rare", "Left"}),
                         [](const ::testing::TestParamInfo<RestPick>& info) { return std::string(info.param.Name); });

}  // namespace
