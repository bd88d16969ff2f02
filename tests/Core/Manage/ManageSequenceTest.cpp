// A floor's opening on the game clock: touch blocked, the entry coins flying to the count, the
// manage-time abilities of the placed items, the shop 1.5 s after the fade (2.5 s when an
// ability activated), the shown count caught up, and the warning tip once per scene.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagePhaseSceneFixture.h"

namespace {

using namespace managephase;

struct Opening {
  const char* Name;
  int EntryCoins;
  bool Mastery;
  std::vector<nlohmann::json> PlacedItems;
  // What floor 2 adds to the coins, the flights it starts (entry coins first, then the items'),
  // and how long after the fade the shop is asked for.
  int Gain;
  std::vector<int> Flights;
  float ShopDelay;
};

class FloorOpening : public ManagePhaseScene, public ::testing::WithParamInterface<Opening> {};

TEST_P(FloorOpening, PaysRunsTheAbilitiesAndOpensTheShopOnTime) {
  const Opening& c = GetParam();
  floors = {Floor(8), Floor(c.EntryCoins)};
  earnCoinMastery = c.Mastery;
  placedItems = c.PlacedItems;
  Build();
  EXPECT_TRUE(Blocked()) << "touch is blocked from the start of the opening";
  WaitForShop();
  EXPECT_EQ(manager->Floor(), 1);
  CloseShop();
  ASSERT_FALSE(shop->IsActivated());

  SwitchMode();
  ASSERT_EQ(manager->GameMode(), MainGameMode::Battle);
  EXPECT_FALSE(Blocked());
  timer->RemainTimeObservable().SetValue(40.f);
  const int before = Coins();
  popupsAsked.clear();
  flights.clear();
  touchBlocks.clear();

  changeMode->RaiseEvent();
  double fadeEnd = -1;
  bool covered = false;
  for (int frame = 0; frame < 10 * FramesPerSecond && !shop->IsActivated(); ++frame) {
    runtime.Step();
    covered = covered || !manager->IsFadeEnd();
    if (covered && fadeEnd < 0 && manager->IsFadeEnd()) {
      fadeEnd = Time::TimeSinceStart();
      EXPECT_TRUE(Blocked());
      EXPECT_EQ(Coins(), before) << "nothing is paid before the fade has ended";
    }
  }
  ASSERT_TRUE(shop->IsActivated());
  ASSERT_GE(fadeEnd, 0);
  EXPECT_EQ(manager->Floor(), 2);

  const double delay = TimeOf(PopupType::Shop) - fadeEnd;
  EXPECT_GE(delay, c.ShopDelay - 1e-6) << "the shop came " << delay << " s after the fade";
  EXPECT_LE(delay, c.ShopDelay + 3 * FrameSeconds + 1e-6) << "the shop came " << delay << " s after the fade";
  EXPECT_EQ(PopupsAsked(), std::vector<PopupType>{PopupType::Shop});
  EXPECT_EQ(Coins() - before, c.Gain);
  EXPECT_EQ(ShownCoins(), Coins()) << "the shown count has caught up when the shop is asked for";
  EXPECT_EQ(Purchases(), 0);
  ASSERT_EQ(touchBlocks.size(), 2u);
  EXPECT_TRUE(touchBlocks[0].first);
  EXPECT_FALSE(touchBlocks[1].first);
  EXPECT_DOUBLE_EQ(touchBlocks[1].second, TimeOf(PopupType::Shop)) << "touch is released as the shop is asked for";
  EXPECT_FALSE(Blocked());

  std::vector<int> amounts;
  for (const CollectData& flight : flights) amounts.push_back(flight.CollectValue);
  EXPECT_EQ(amounts, c.Flights);
  const bool entryCoins = c.EntryCoins + (c.Mastery ? EarnCoinBonus : 0) > 0;
  if (entryCoins) {
    ASSERT_FALSE(flights.empty());
    EXPECT_EQ(flights[0].Transform.Get(), screen.CoinPivot) << "the entry coins start over the board";
  }
  for (size_t i = entryCoins ? 1 : 0; i < flights.size(); ++i) {
    auto* from = flights[i].Transform.Get();
    ASSERT_NE(from, nullptr);
    ASSERT_NE(from->GetComponent<ManageGameItemAgent>(), nullptr) << "an ability's coins start at its item";
    EXPECT_EQ(from->GetComponent<ManageGameItemAgent>()->ItemData(), Data("LuckyCoin"));
  }

  // Coins still landing after the catch-up never take the shown count past the coins.
  StepSeconds(2);
  EXPECT_EQ(ShownCoins(), Coins());
  EXPECT_EQ(screen.Board->_coinText->GetText(), std::to_string(Coins()));
}

INSTANTIATE_TEST_SUITE_P(
    Openings, FloorOpening,
    ::testing::Values(Opening{"EntryCoinsOnly", 6, false, {}, 6, {6}, 1.5f},
                      Opening{"NoCoinsAndNoAbility", 0, false, {Placed("WoodenSword", {19, 27})}, 0, {}, 1.5f},
                      Opening{"TheMasteryAddsToTheEntryCoins", 6, true, {}, 6 + EarnCoinBonus, {6 + EarnCoinBonus}, 1.5f},
                      Opening{"AnAbilityOnAFloorWithoutCoins", 0, false, {Placed("LuckyCoin", {18})}, 1, {1}, 2.5f},
                      Opening{"EveryAbilityRuns", 5, true,
                              {Placed("WoodenSword", {19, 27}), Placed("LuckyCoin", {20}), Placed("LuckyCoin", {21})},
                              5 + EarnCoinBonus + 2, {5 + EarnCoinBonus, 1, 1}, 2.5f}),
    [](const ::testing::TestParamInfo<Opening>& info) { return std::string(info.param.Name); });

TEST_F(ManagePhaseScene, TheFirstFloorOpensWithItsCoinsAndTheItemsComeInPriorityOrder) {
  earnCoinMastery = true;
  // Priorities: the dagger 8, the lucky coin 5, the sword 10 (the default).
  placedItems = {Placed("WoodenSword", {19, 27}), Placed("IronDagger", {18}), Placed("LuckyCoin", {20})};
  startingItems = {"HoneyBread"};
  Build();
  WaitForShop();
  EXPECT_EQ(Coins(), 8 + EarnCoinBonus + 1);
  EXPECT_EQ(ShownCoins(), Coins());
  EXPECT_EQ(screen.Agent->PaidFloor(), 1);
  EXPECT_EQ(Purchases(), 1) << "the starting item counts for floor 1";
  ASSERT_EQ(screen.Agent->ItemEvents().size(), 3u);
  std::vector<std::string> order;
  for (const auto& itemEvent : screen.Agent->ItemEvents()) {
    order.push_back(itemEvent->Item().ItemData->Id);
    ASSERT_NE(itemEvent->ManageItemAgent(), nullptr) << "each runner is bound to its item's view";
    EXPECT_EQ(itemEvent->ManageItemAgent()->Item()->EntityId, itemEvent->Item().EntityId);
  }
  EXPECT_EQ(order, (std::vector<std::string>{"05_Lucky Coin", "02_Iron Dagger", "01_Wooden Sword"}));
  EXPECT_EQ(PopupsAsked(), std::vector<PopupType>{PopupType::Shop}) << "no tip on the first floor";
}

TEST_F(ManagePhaseScene, TouchStaysBlockedUntilTheShopIsAskedFor) {
  startingItems = {"HoneyBread"};
  Build();
  ASSERT_TRUE(player.WaitUntil("the starting item", [&] { return Stored().size() == 1; }));
  ManageGameItemAgent& bread = *Stored()[0];
  const Vec2 at = testsupport::ScenePlayer::CenterOf(bread.GetItemSlotAgents(ItemSlotType::Equip)[0]->GetNode());
  player.Tap(at);
  EXPECT_EQ(channels.SelectedItem->Value().Get(), nullptr) << "a tap during the opening reaches no item";
  EXPECT_FALSE(screen.Tooltip->IsShown());
  WaitForShop();
  CloseShop();
  player.Press(at);
  EXPECT_EQ(channels.SelectedItem->Value().Get(), &bread);
  player.Release(at);
  EXPECT_TRUE(screen.Tooltip->IsShown());
}

TEST_F(ManagePhaseScene, EntryCoinsArePaidOncePerFloor) {
  Build();
  WaitForShop();
  CloseShop();
  EXPECT_EQ(Coins(), 8);
  // The phase switched off and on again on the same floor runs its opening again, unpaid.
  screen.Root->SetActive(false);
  runtime.Step();
  screen.Root->SetActive(true);
  popupsAsked.clear();
  WaitForShop();
  EXPECT_EQ(Coins(), 8);
  EXPECT_EQ(flights.size(), 1u);
  EXPECT_EQ(PopupsAsked(), std::vector<PopupType>{PopupType::Shop});
}

TEST_F(ManagePhaseScene, AnOpeningCutShortReleasesTouchAndNeverOpensTheShop) {
  Build();
  ASSERT_TRUE(player.WaitUntil("the entry coins", [&] { return !flights.empty(); }));
  EXPECT_TRUE(Blocked());
  // A mode change in the middle of the wait: the screen is covered and the phase switched off.
  changeMode->RaiseEvent();
  ASSERT_TRUE(player.WaitUntil("the battle phase", [&] { return !screen.Root->ActiveSelf(); }, 2 * FramesPerSecond));
  EXPECT_FALSE(Blocked()) << "the battle is not left blocked";
  ASSERT_TRUE(player.WaitUntil("the switch to end", [&] { return !manager->IsSwitching(); }, 5 * FramesPerSecond));
  StepSeconds(3);
  EXPECT_TRUE(popupsAsked.empty()) << "the opening cut short asks for no shop";
  EXPECT_EQ(Coins(), 8);

  // Back in the manage phase, floor 2 opens in full.
  SwitchMode();
  WaitForShop();
  EXPECT_EQ(manager->Floor(), 2);
  EXPECT_EQ(Coins(), 8 + 6);
}

struct TipCase {
  const char* Name;
  // The battle clock's time left at the end of the battles of floors 1 and 2.
  float FirstBattle, SecondBattle;
  // The floor whose opening asks for the tip (the third battle always ends with 1 s left).
  int TipFloor;
};

class WarningTip : public ManagePhaseScene, public ::testing::WithParamInterface<TipCase> {};

TEST_P(WarningTip, ShowsOnceFromTheSecondFloor) {
  const TipCase& c = GetParam();
  floors = {Floor(1), Floor(1), Floor(1), Floor(1)};
  Build();
  WaitForShop();
  EXPECT_EQ(PopupsAsked(), std::vector<PopupType>{PopupType::Shop}) << "never on the first floor";
  int tipFloor = 0;
  for (float remain : {c.FirstBattle, c.SecondBattle, 1.f}) {
    CloseShop();
    SwitchMode();
    timer->RemainTimeObservable().SetValue(remain);
    popupsAsked.clear();
    SwitchMode();
    WaitForShop();
    const std::vector<PopupType> asked = PopupsAsked();
    if (asked.size() == 2 && asked[1] == PopupType::Tip) {
      EXPECT_EQ(tipFloor, 0) << "the tip shows once per scene";
      tipFloor = manager->Floor();
    } else {
      EXPECT_EQ(asked, std::vector<PopupType>{PopupType::Shop});
    }
  }
  EXPECT_EQ(tipFloor, c.TipFloor);
  EXPECT_TRUE(screen.Agent->IsWarningTipShown());
}

INSTANTIATE_TEST_SUITE_P(Tips, WarningTip,
                         ::testing::Values(TipCase{"AtTheLimit", 25.f, 10.f, 2}, TipCase{"JustAboveThenBelow", 25.5f, 10.f, 3},
                                           TipCase{"NotUntilTheThirdBattle", 30.f, 44.f, 4}),
                         [](const ::testing::TestParamInfo<TipCase>& info) { return std::string(info.param.Name); });

TEST_F(ManagePhaseScene, ALoseRequestDuringTheManagePhaseAsksForTheResult) {
  Build();
  WaitForShop();
  CloseShop();
  popupsAsked.clear();
  manager->SetIsWin(true);
  channels.BattleLoseRequest->RaiseEvent();
  EXPECT_FALSE(manager->IsWin());
  EXPECT_EQ(PopupsAsked(), std::vector<PopupType>{PopupType::BattleResult});

  // Switched off for the battle, the phase leaves the request to the battle.
  SwitchMode();
  popupsAsked.clear();
  manager->SetIsWin(true);
  channels.BattleLoseRequest->RaiseEvent();
  EXPECT_TRUE(manager->IsWin());
  EXPECT_TRUE(popupsAsked.empty());
}

}  // namespace
