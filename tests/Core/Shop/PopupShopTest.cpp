// The shop played as a player plays it: opened by the manage phase, offers tapped, bought and
// rerolled through their buttons. Rolls are checked against the items that may be offered,
// purchases and rerolls as tables of the coins and the offer, and the shop's lifetime on the
// shared events.
#include <gtest/gtest.h>

#include <ostream>
#include <set>
#include <string>
#include <vector>

#include "Core/Shop/ShopSceneFixture.h"
#include "platform/util/Log.h"

namespace shoptest {
namespace {

using Items = std::vector<const VorlenItemDataAsset*>;

// Splits the pairs into two parallel arrays, the shape a floor's grade table takes: {{"Common",
// 10}, {"Bag", 90}} becomes keys ["Common", "Bag"] and values [10, 90]. A grade and its weight are
// matched by position alone, so both pushes belong in the same pass.
nlohmann::json Weights(const std::vector<std::pair<std::string, int>>& table) {
  nlohmann::json keys = nlohmann::json::array(), values = nlohmann::json::array();
  for (const auto& [grade, weight] : table) {
    keys.push_back(grade);
    values.push_back(weight);
  }
  return {{"keys", keys}, {"values", values}};
}

// Compares items by address and skips null slots, so a row with several empty offers still counts
// as distinct. An empty list is distinct too.
bool Distinct(const Items& offers) {
  std::set<const VorlenItemDataAsset*> seen;
  for (const VorlenItemDataAsset* item : offers)
    if (item != nullptr && !seen.insert(item).second) return false;
  return true;
}

size_t Filled(const Items& offers) {
  size_t filled = 0;
  for (const VorlenItemDataAsset* item : offers) filled += item != nullptr ? 1 : 0;
  return filled;
}

class ShopTest : public ShopScene {};

// With stage key 2, Alpha (-1 by default), Beta (1) and Epsilon (0) lie below the stage and may
// appear, while Gamma (2) and Delta (3) may not. Tonic and Pouch carry 9 and are still expected,
// because the unlock stage does not hold back potions and bags.
TEST_F(ShopTest, EveryRollOffersDistinctItemsUnlockedBeforeTheStageAndAnyPotionOrBag) {
  stageKey = 2;
  const auto* alpha = Item("Alpha", "Common", 1);
  const auto* beta = Item("Beta", "Common", 1, 1);
  const auto* sameStage = Item("Gamma", "Common", 1, 2);
  const auto* later = Item("Delta", "Uncommon", 1, 3);
  const auto* epsilon = Item("Epsilon", "Uncommon", 1, 0);
  const auto* tonic = Item("Tonic", "Potion", 1, 9);
  const auto* pouch = Item("Pouch", "Bag", 1, 9);
  floorWeights = {Weights({{"Common", 40}, {"Uncommon", 20}, {"Potion", 20}, {"Bag", 20}})};
  Build();
  // One coin per reroll: 40 coins pay for the 40 taps in the loop and end at 0. The offers are
  // read before the tap, so the opening roll is checked and the one after the last tap is not.
  coin->SetValue(40);
  OpenShop();
  ASSERT_TRUE(ShopOpen());

  const std::set<const VorlenItemDataAsset*> allowed = {alpha, beta, epsilon, tonic, pouch};
  std::set<const VorlenItemDataAsset*> seen;
  for (int roll = 0; roll < 40; ++roll) {
    SCOPED_TRACE(roll);
    const Items offers = Offers();
    // Fatal on purpose: the message below reads item->Id, which must not be reached with a null
    // item.
    ASSERT_EQ(Filled(offers), 3u);
    EXPECT_TRUE(Distinct(offers));
    for (const auto* item : offers) {
      EXPECT_TRUE(allowed.count(item)) << item->Id;
      seen.insert(item);
    }
    TapReroll();
  }
  // Equality also demands that all five allowed items turned up within 40 rolls, which rests on
  // chance. The fixture's fixed seed keeps the outcome the same from run to run.
  EXPECT_EQ(seen, allowed) << "every item that may be offered comes up";
  EXPECT_FALSE(seen.count(sameStage));
  EXPECT_FALSE(seen.count(later));
  EXPECT_EQ(coin->Value(), 0);
  EXPECT_EQ(rerolls, 40);
  // Nothing is bought here. The fixture's reroll listener raises both counters, so 40 rerolls also
  // read as 40 purchases.
  EXPECT_EQ(purchases, 40);
}

TEST_F(ShopTest, NoBagIsOfferedWhenTheBackpackHasNoClosedCell) {
  // Same open area as the default layout, but its '+' cells, the closed ones, are replaced by '.',
  // so no cell is left for a bag to open.
  backpackRows = {"........", "........", "..####..", "..####..", "........", "........"};
  Item("Alpha", "Common", 1);
  Item("Beta", "Common", 1);
  Item("Gamma", "Common", 1);
  Item("Delta", "Common", 1);
  const auto* pouch = Item("Pouch", "Bag", 1);
  // Bags hold 90 of the 100 weight, so a bag that was not excluded would show up almost at once.
  // Four commons are enough to fill three offers without it.
  floorWeights = {Weights({{"Common", 10}, {"Bag", 90}})};
  Build();
  coin->SetValue(30);
  OpenShop();
  for (int roll = 0; roll < 30; ++roll) {
    const Items offers = Offers();
    EXPECT_EQ(Filled(offers), 3u);
    EXPECT_EQ(std::count(offers.begin(), offers.end(), pouch), 0) << "roll " << roll;
    TapReroll();
  }
}

// Rolls that cannot fill every offer end, and the shop shows what it could fill.
struct RollCase {
  const char* Name;
  std::vector<std::pair<std::string, int>> Weights;
  int Commons;
  // How many offers the case expects to be filled; the checks take these to be slots 0 to Shown -
  // 1.
  size_t Shown;
};

// googletest finds this overload by argument lookup and prints the case's name in failure messages
// instead of the struct's bytes.
void PrintTo(const RollCase& c, std::ostream* os) { *os << c.Name; }

// ShopScene already derives from testing::Test, so WithParamInterface is all that has to be added
// to take parameters.
class ShopRollTest : public ShopScene, public ::testing::WithParamInterface<RollCase> {};

TEST_P(ShopRollTest, FillsTheOffersItCanAndHidesTheRest) {
  const RollCase& c = GetParam();
  // The commons get numbered names because an item's name is also its asset path. One potion
  // exists in all cases, but it can be offered just where the case's table gives Potion a weight.
  for (int i = 0; i < c.Commons; ++i) Item("Common" + std::to_string(i), "Common", 1);
  Item("Tonic", "Potion", 1);
  floorWeights = {Weights(c.Weights)};
  Build();
  // Twice what the five taps can cost, so a reroll that does not happen cannot be put down to a
  // lack of coins.
  coin->SetValue(10);
  OpenShop();
  for (int roll = 0; roll < 5; ++roll) {
    SCOPED_TRACE(roll);
    const Items offers = Offers();
    EXPECT_EQ(Filled(offers), c.Shown);
    EXPECT_TRUE(Distinct(offers));
    for (size_t i = 0; i < offers.size(); ++i) {
      EXPECT_EQ(offers[i] != nullptr, i < c.Shown) << "the filled offers come first";
      EXPECT_EQ(testsupport::ScenePlayer::FindNode(OfferPath(static_cast<int>(i))) != nullptr, i < c.Shown) << "an empty offer is hidden";
    }
    TapReroll();
  }
  // A reroll that has nothing to offer is not made: nothing paid, nothing counted.
  const int paid = c.Shown > 0 ? 5 : 0;
  // With something to show, five taps leave 10 - 5 = 5 coins. With nothing to show, all 10 remain
  // and the counter stays at 0.
  EXPECT_EQ(coin->Value(), 10 - paid);
  EXPECT_EQ(rerolls, paid);
}

// Shown follows from the items that can be drawn. Two commons fill two slots; half the draws
// landing on the empty Rare grade still leave three commons for three slots; one common and Tonic
// make two. A table naming just Rare or Bag finds no item at all.
INSTANTIATE_TEST_SUITE_P(Rolls, ShopRollTest,
                         ::testing::Values(RollCase{"TwoItemsForThreeOffers", {{"Common", 100}}, 2, 2},
                                           RollCase{"ADrawnGradeWithoutItems", {{"Common", 50}, {"Rare", 50}}, 3, 3},
                                           RollCase{"OneGradeShortTheOtherFull", {{"Common", 50}, {"Potion", 50}}, 1, 2},
                                           RollCase{"NothingToOffer", {{"Rare", 100}}, 3, 0},
                                           RollCase{"ABagOnlyTableWithoutBags", {{"Bag", 100}}, 3, 0}),
                         [](const auto& info) { return std::string(info.param.Name); });

// One purchase of the first offer, through its buy button.
enum class Before { Nothing, BoughtOnce, NoClosedCellLeft, ExpansionWaiting };

struct BuyCase {
  const char* Name;
  int Coins;
  const char* Grade;
  int Price;
  // Applied after the target is on offer and before the balances are noted, so the checks compare
  // against the state the setup left.
  Before Setup;
  bool Bought;
};

void PrintTo(const BuyCase& c, std::ostream* os) { *os << c.Name; }

class ShopBuyTest : public ShopScene, public ::testing::WithParamInterface<BuyCase> {};

TEST_P(ShopBuyTest, BuysWholeOrChangesNothing) {
  const BuyCase& c = GetParam();
  // The target goes into slot 0 by force, whatever the grade table would have drawn. Filler and
  // Other give the remaining slots something to roll.
  const auto* target = Item("Target", c.Grade, c.Price);
  Item("Filler", "Common", 1);
  Item("Other", "Common", 1);
  Build();
  coin->SetValue(c.Coins);
  OpenShop();
  shop->GenerateItemForced({target});
  ASSERT_EQ(Offers()[0], target);

  // Buys the target once for 5 of the 20 coins. The second try starts with 15, enough to pay
  // again, so a refusal can come just from the sold mark.
  if (c.Setup == Before::BoughtOnce) {
    TapOffer(0);
    TapBuy(0);
    ASSERT_FALSE(ShopOpen());
    OpenShop();
    ASSERT_TRUE(Offer(0).IsSoldOut()) << "reopened on the same floor, the offer stays sold";
  } else if (c.Setup == Before::NoClosedCellLeft) {
    // The cells are opened after the bag is already on offer, so the bag stays on its card with
    // nothing left to open. CellsWith returns its own list, so opening slots does not disturb the
    // loop.
    for (int cell : CellsWith(BackpackSlotStatus::InActive)) Backpack()->OpenSlot(cell);
  } else if (c.Setup == Before::ExpansionWaiting) {
    // A count above zero means cells from an earlier bag are still waiting to be opened.
    expandCount->SetValue(2);
  }
  // Read after the setup, because BoughtOnce has by now spent coins and recorded an acquisition of
  // its own.
  const int coins = coin->Value();
  const size_t acquiredBefore = acquired.size();
  const int purchasesBefore = purchases;

  TapOffer(0);
  EXPECT_EQ(Offer(0).IsSelect(), c.Setup != Before::BoughtOnce) << "a sold-out offer can't be selected";
  // Where the buy button shows on a selected offer; a greyed button takes no tap.
  Player().Tap(OfferPath(0) + "/Price");

  if (c.Bought) {
    EXPECT_EQ(coin->Value(), coins - c.Price);
    // Fatal, since back() on an empty list is undefined.
    ASSERT_EQ(acquired.size(), acquiredBefore + 1);
    EXPECT_EQ(acquired.back(), target);
    EXPECT_EQ(purchases, purchasesBefore + 1);
    ASSERT_FALSE(boughtNames.empty());
    EXPECT_EQ(boughtNames.back(), "Target");
    EXPECT_FALSE(ShopOpen()) << "a purchase closes the shop";
    EXPECT_TRUE(Offer(0).IsSoldOut());
  } else {
    EXPECT_EQ(coin->Value(), coins);
    EXPECT_EQ(acquired.size(), acquiredBefore);
    EXPECT_EQ(purchases, purchasesBefore);
    EXPECT_TRUE(ShopOpen());
  }
  EXPECT_GE(coin->Value(), 0);
}

// EnoughCoins ends at exactly 5 - 5 = 0, and OneCoinShort misses by one. The refused bags hold 9
// coins against a price of 4, so the backpack's state is what stops them, not the money.
INSTANTIATE_TEST_SUITE_P(
    Purchases, ShopBuyTest,
    ::testing::Values(BuyCase{"EnoughCoins", 5, "Common", 5, Before::Nothing, true},
                      BuyCase{"OneCoinShort", 4, "Common", 5, Before::Nothing, false},
                      BuyCase{"AFreeItemWithNoCoins", 0, "Common", 0, Before::Nothing, true},
                      BuyCase{"APotion", 3, "Potion", 3, Before::Nothing, true},
                      BuyCase{"ABagWithClosedCells", 4, "Bag", 4, Before::Nothing, true},
                      BuyCase{"AnOfferAlreadySold", 20, "Common", 5, Before::BoughtOnce, false},
                      BuyCase{"ABagWithNoClosedCellLeft", 9, "Bag", 4, Before::NoClosedCellLeft, false},
                      BuyCase{"ABagWhileAnExpansionWaits", 9, "Bag", 4, Before::ExpansionWaiting, false}),
    [](const auto& info) { return std::string(info.param.Name); });

// The default layout has 16 closed cells (4 + 4 + 8), so the fixture's acquire listener sets the
// count to min(16, 4) = 4. The coins match the price exactly.
TEST_F(ShopTest, ABagBoughtStartsTheExpansionOfItsCells) {
  const auto* pouch = Item("Pouch", "Bag", 4);
  Item("Filler", "Common", 1);
  Build();
  coin->SetValue(4);
  OpenShop();
  shop->GenerateItemForced({pouch});
  TapOffer(0);
  TapBuy(0);
  EXPECT_EQ(expandCount->Value(), 4);
  EXPECT_FALSE(interactable->Value()) << "items are locked while cells wait to be opened";
  EXPECT_TRUE(expandMode->Value());
}

TEST_F(ShopTest, ARerollIsPaidAndCountedOnlyWhenItHappens) {
  for (const char* name : {"A", "B", "C", "D", "E", "F"}) Item(name, "Common", 1);
  Build();
  OpenShop();
  const Items first = Offers();

  // No coins: the request changes nothing, and the manage phase hears of no reroll.
  TapReroll();
  EXPECT_EQ(Offers(), first);
  EXPECT_EQ(rerolls, 0);
  EXPECT_EQ(purchases, 0);
  // A refused reroll must not play the feedback either, so no card may have Reroll as its last
  // state.
  for (int i = 0; i < 3; ++i) EXPECT_NE(Offer(i).LastState(), PopupShopElement::ElementState::Reroll);

  // One coin: spent, every offer rolled again and shown with its reroll feedback.
  coin->SetValue(1);
  TapReroll();
  EXPECT_EQ(coin->Value(), 0);
  EXPECT_EQ(rerolls, 1);
  // Counted by the fixture's reroll listener together with the reroll itself; no item was bought.
  EXPECT_EQ(purchases, 1);
  EXPECT_EQ(Filled(Offers()), 3u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(Offer(i).LastState(), PopupShopElement::ElementState::Reroll);
  EXPECT_EQ(shop->_rerollCoinText->GetColor(), PopupShop::UnaffordableColor) << "the next reroll shows it can't be paid";
}

TEST_F(ShopTest, OneOfferIsSelectedAtATimeAndTheTooltipFollowsIt) {
  for (const char* name : {"A", "B", "C"}) Item(name, "Common", 1);
  Build();
  coin->SetValue(5);
  OpenShop();

  TapOffer(0);
  EXPECT_TRUE(Offer(0).IsSelect());
  ASSERT_FALSE(tooltips.empty());
  // The tooltip channel carries the card's item view, so the recorded pointer has to be the very
  // view of the selected offer.
  EXPECT_EQ(tooltips.back(), Offer(0).vorlenGameItemAgent.Get());
  EXPECT_TRUE(testsupport::ScenePlayer::FindNode(OfferPath(0) + "/Buy"));

  TapOffer(1);
  // Selecting another card releases the first one without a tap of its own, and its buy button
  // goes with the selection.
  EXPECT_FALSE(Offer(0).IsSelect());
  EXPECT_TRUE(Offer(1).IsSelect());
  EXPECT_FALSE(testsupport::ScenePlayer::FindNode(OfferPath(0) + "/Buy"));
  EXPECT_EQ(tooltips.back(), Offer(1).vorlenGameItemAgent.Get());

  // Tapping the selected offer again changes nothing.
  const size_t heard = tooltips.size();
  TapOffer(1);
  EXPECT_TRUE(Offer(1).IsSelect());
  EXPECT_EQ(tooltips.size(), heard);

  // A tap beside the offers lets go of it and closes the tooltip.
  Player().Tap("Canvas/PopupShop/Panel/Title");
  EXPECT_EQ(shop->GetSelectedElement(), nullptr);
  // Letting go sends an empty handle over the tooltip channel, which the fixture records as null.
  EXPECT_EQ(tooltips.back(), nullptr);
  EXPECT_EQ(coin->Value(), 5);
}

TEST_F(ShopTest, OffersStayForTheFloorAndAreRolledAgainOnTheNext) {
  for (const char* name : {"A", "B", "C", "D", "E", "F", "G", "H"}) Item(name, "Common", 1);
  // One table per floor, so two entries give the stage a second floor for ProceedFloor to reach.
  floorWeights = {Weights({{"Common", 1}}), Weights({{"Common", 1}})};
  Build();
  coin->SetValue(10);
  OpenShop();
  EXPECT_EQ(shop->CurrentFloor(), 1);
  const Items first = Offers();
  TapOffer(1);
  TapBuy(1);
  ASSERT_FALSE(ShopOpen());

  OpenShop();
  // The whole row matches, the sold slot included: a sold card stays visible with its item, so it
  // does not read as null.
  EXPECT_EQ(Offers(), first);
  EXPECT_TRUE(Offer(1).IsSoldOut());
  EXPECT_EQ(testsupport::ScenePlayer::FindNode(OfferPath(1) + "/SoldOut") != nullptr, true);
  Player().Tap("Canvas/PopupShop/Panel/Close");
  ASSERT_FALSE(ShopOpen());

  ASSERT_TRUE(manager->ProceedFloor());
  OpenShop();
  EXPECT_EQ(shop->CurrentFloor(), 2);
  EXPECT_EQ(Filled(Offers()), 3u);
  for (int i = 0; i < 3; ++i) {
    // The sold mark belongs to the floor's offer, not to the slot, so slot 1 must come back
    // without it.
    EXPECT_FALSE(Offer(i).IsSoldOut());
    EXPECT_FALSE(testsupport::ScenePlayer::FindNode(OfferPath(i) + "/SoldOut"));
  }
}

TEST_F(ShopTest, ClosingTheShopLeavesOtherListenersOfItsEventsInPlace) {
  for (const char* name : {"A", "B", "C", "D"}) Item(name, "Common", 1);
  Build();
  int otherRerollHears = 0, otherReleaseHears = 0;
  // These functions capture locals by reference, so both are taken off the events again before the
  // test returns.
  std::function<void()> onReroll = [&] { ++otherRerollHears; };
  std::function<void()> onRelease = [&] { ++otherReleaseHears; };
  rerollRequest->AddListener(Listener<>::Of(onReroll));
  release->AddListener(Listener<>::Of(onRelease));

  coin->SetValue(3);
  OpenShop();
  Player().Tap("Canvas/PopupShop/Panel/Close");
  ASSERT_FALSE(ShopOpen());
  // Raised directly, because a closed shop has no reroll button to tap.
  rerollRequest->RaiseEvent();
  release->RaiseEvent();
  EXPECT_EQ(otherRerollHears, 1);
  EXPECT_EQ(otherReleaseHears, 1);
  EXPECT_EQ(coin->Value(), 3) << "a closed shop does not reroll";

  // Reopened, the shop hears the request again, once.
  OpenShop();
  TapReroll();
  // One reroll takes 3 coins to 2. A shop registered twice after reopening would have paid twice
  // and left 1.
  EXPECT_EQ(coin->Value(), 2);
  // One call came from the direct raise and one from the button.
  EXPECT_EQ(otherRerollHears, 2);
  rerollRequest->RemoveListener(Listener<>::Of(onReroll));
  release->RemoveListener(Listener<>::Of(onRelease));
}

TEST_F(ShopTest, ForcedOffersFillTheFirstSlotsAndTheOthersAreRolledDistinct) {
  const auto* dagger = Item("Dagger", "Common", 2);
  const auto* sword = Item("Sword", "Common", 3);
  for (const char* name : {"A", "B", "C"}) Item(name, "Common", 1);
  const auto* tonic = Item("Tonic", "Potion", 2);
  Build();
  coin->SetValue(9);
  OpenShop();
  // The third slot is drawn from five commons, two of them already forced. If those were not
  // excluded, ten rounds would miss the repeat with a chance of about (3/5)^10, or 0.6%.
  for (int round = 0; round < 10; ++round) {
    shop->GenerateItemForced({dagger, sword});
    const Items offers = Offers();
    EXPECT_EQ(offers[0], dagger);
    EXPECT_EQ(offers[1], sword);
    EXPECT_NE(offers[2], nullptr);
    EXPECT_TRUE(Distinct(offers));
  }
  // Given items are shown as given, even twice; more items than offers are cut at the last offer.
  shop->GenerateItemForced({tonic, tonic, dagger, sword});
  // Four items for three slots: Tonic keeps both of its places, Dagger takes the last and Sword is
  // dropped.
  EXPECT_EQ(Offers(), (Items{tonic, tonic, dagger}));
  EXPECT_EQ(shop->CurrentFloor(), 1);
  Player().Tap("Canvas/PopupShop/Panel/Close");
  OpenShop();
  EXPECT_EQ(Offers(), (Items{tonic, tonic, dagger})) << "the forced offers stay for the floor";
}

TEST_F(ShopTest, NothingIsHandedOutWhenNobodyTakesThePayment) {
  const auto* sword = Item("Sword", "Common", 3);
  Item("A", "Common", 1);
  Build();
  coin->SetValue(5);
  OpenShop();
  shop->GenerateItemForced({sword});
  // Takes away the one listener the fixture put on the add-coin event, so the payment is raised
  // but the coins do not move. It is put back before the checks.
  addCoin->RemoveListener(Listener<int>::Of(payCoins));
  platform::LogCapture log;
  TapOffer(0);
  TapBuy(0);
  addCoin->AddListener(Listener<int>::Of(payCoins));
  EXPECT_TRUE(acquired.empty());
  EXPECT_TRUE(boughtNames.empty());
  EXPECT_EQ(coin->Value(), 5);
  EXPECT_TRUE(ShopOpen());
  EXPECT_FALSE(Offer(0).IsSoldOut());
}

TEST_F(ShopTest, TheCoinsComeBackWhenTheItemCannotBeMade) {
  const auto* sword = Item("Sword", "Common", 3);
  Item("A", "Common", 1);
  Build();
  coin->SetValue(5);
  OpenShop();
  shop->GenerateItemForced({sword});
  TapOffer(0);
  // Makes the fixture's acquire listener throw before it records anything.
  failAcquire = true;
  {
    // The frame loop logs the failed tap and goes on.
    platform::LogCapture log;
    TapBuy(0);
  }
  failAcquire = false;
  // A payment that was not returned would leave 5 - 3 = 2.
  EXPECT_EQ(coin->Value(), 5);
  EXPECT_FALSE(Offer(0).IsSoldOut());
  EXPECT_TRUE(boughtNames.empty());
  EXPECT_TRUE(ShopOpen());
}

// Needs no scene, since AnalyticsName is called on the class. The last underscore counts, so
// Item_Name_Sword gives Sword and not Name_Sword; without an underscore, or with nothing after it,
// the result is empty.
TEST(ShopAnalyticsName, IsThePartOfTheNameKeyAfterItsLastUnderscore) {
  const std::pair<const char*, const char*> cases[] = {
      {"ItemName_WoodenSword", "WoodenSword"}, {"Item_Name_Sword", "Sword"}, {"NoUnderscore", ""},
      {"EndsIn_", ""},                         {"", ""},                     {"_Lead", "Lead"}};
  for (const auto& [key, name] : cases) EXPECT_EQ(PopupShopElement::AnalyticsName(key), name) << key;
}

}  // namespace
}  // namespace shoptest
