// Purchases and rerolls with the real shop and the real manage phase: the coins, what was bought
// and the floor's purchase count change together or not at all, and the coins never go below 0.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ManagePhaseSceneFixture.h"
#include "platform/util/Log.h"

namespace {

using namespace managephase;

const std::vector<std::string> NoClosedCell = {"........", "........", "..####..", "..####..", "........", "........"};

struct Purchase {
  const char* Name;
  // The coins when the shop opens (floor 1's entry coins), the backpack, the offers on show.
  int Coins;
  std::vector<std::string> Rows;
  std::vector<std::string> Offers;
  // What the player does: "buy i" (select offer i, tap its buy button), "reroll", "reopen" (the
  // shop opened again after a purchase closed it).
  std::vector<std::string> Steps;
  // After: the coins, the floor's purchases, the items in storage, the expansion's count, the HP
  // healed, the purchases reported, whether the shop is still open.
  int CoinsAfter, Purchases, Stored, ExpandCount, Healed;
  std::vector<std::string> Reported;
  bool ShopOpen;
  // The manage screen has lost its item template: no item can be made.
  bool NoItemTemplate = false;
};

class ShopPurchase : public ManagePhaseScene, public ::testing::WithParamInterface<Purchase> {};

TEST_P(ShopPurchase, ChangesTheCoinsTheItemsAndTheCountTogether) {
  const Purchase& c = GetParam();
  floors = {Floor(c.Coins)};
  if (!c.Rows.empty()) backpackRows = c.Rows;
  Build();
  WaitForShop();
  ASSERT_EQ(Coins(), c.Coins);
  ForceOffers(c.Offers);
  if (c.NoItemTemplate) screen.Agent->gameItemTemplate = nullptr;
  std::vector<std::string> reported;
  std::function<void(const std::string&)> onReport = [&](const std::string& name) { reported.push_back(name); };
  analytics->AddListener(Listener<std::string>::Of(onReport));
  PlayerUnit().IncreaseRemainHp(-1000);
  const int hp = PlayerUnit().RemainHp();
  int rerolls = 0;
  std::function<void()> onReroll = [&] { ++rerolls; };
  channels.ShopReroll->AddListener(Listener<>::Of(onReroll));

  for (const std::string& step : c.Steps) {
    SCOPED_TRACE(step);
    if (step == "reroll") {
      Reroll();
    } else if (step == "reopen") {
      ReopenShop();
    } else {
      Buy(std::stoi(step.substr(4)));
    }
    runtime.Step();
    EXPECT_GE(Coins(), 0);
    EXPECT_EQ(ShownCoins(), Coins()) << "payments show at once";
    const int healed = PlayerUnit().RemainHp() > hp ? 1 : 0;
    const int bags = ExpandCount() > 0 ? 1 : 0;
    EXPECT_EQ(Purchases(), static_cast<int>(Stored().size()) + healed + bags + rerolls)
        << "each purchase is counted once, and only a purchase that happened";
  }
  analytics->RemoveListener(Listener<std::string>::Of(onReport));
  channels.ShopReroll->RemoveListener(Listener<>::Of(onReroll));

  EXPECT_EQ(Coins(), c.CoinsAfter);
  EXPECT_EQ(Purchases(), c.Purchases);
  EXPECT_EQ(static_cast<int>(Stored().size()), c.Stored);
  EXPECT_EQ(ExpandCount(), c.ExpandCount);
  EXPECT_EQ(PlayerUnit().RemainHp() - hp, c.Healed);
  EXPECT_EQ(reported, c.Reported);
  EXPECT_EQ(shop->IsActivated(), c.ShopOpen);
  for (ManageGameItemAgent* view : Stored()) EXPECT_EQ(view->Item()->Degree(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, ShopPurchase,
    ::testing::Values(
        Purchase{"AnItemWithEnoughCoins", 8, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"buy 0"}, 6, 1, 1, 0, 0, {"IronDagger"}, false},
        Purchase{"TheExactPrice", 7, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"buy 1"}, 0, 1, 1, 0, 0, {"FoxCub"}, false},
        Purchase{"OneCoinShort", 6, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"buy 1"}, 6, 0, 0, 0, 0, {}, true},
        Purchase{"TwoOffersOneAfterTheOther", 8, {}, {"IronDagger", "WoodenSword", "LuckyCoin"}, {"buy 0", "reopen", "buy 1"},
                 3, 2, 2, 0, 0, {"IronDagger", "WoodenSword"}, false},
        Purchase{"ASoldOutOfferIsNotSoldAgain", 8, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"buy 0", "reopen", "buy 0"},
                 6, 1, 1, 0, 0, {"IronDagger"}, true},
        Purchase{"APotionHeals", 8, {}, {"HealingPotion", "FoxCub", "LuckyCoin"}, {"buy 0"}, 5, 1, 0, 0, 500, {"HealingPotion"}, false},
        Purchase{"ABagOpensCells", 8, {}, {"SmallPouch", "FoxCub", "LuckyCoin"}, {"buy 0"}, 4, 1, 0, 4, 0, {"SmallPouch"}, false},
        Purchase{"ABagWithNoClosedCellIsNotSold", 8, NoClosedCell, {"SmallPouch", "FoxCub", "LuckyCoin"}, {"buy 0"},
                 8, 0, 0, 0, 0, {}, true},
        Purchase{"ASecondBagWhileTheFirstWaits", 8, {}, {"SmallPouch", "SmallPouch", "IronDagger"}, {"buy 0", "reopen", "buy 1"},
                 4, 1, 0, 4, 0, {"SmallPouch"}, true},
        Purchase{"AReroll", 8, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"reroll"}, 7, 1, 0, 0, 0, {}, true},
        Purchase{"RerollsUntilTheCoinsRunOut", 2, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"reroll", "reroll", "reroll"},
                 0, 2, 0, 0, 0, {}, true},
        Purchase{"ARerollWithoutCoins", 0, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"reroll"}, 0, 0, 0, 0, 0, {}, true},
        Purchase{"AnItemThatCannotBeMadeCostsNothing", 8, {}, {"IronDagger", "FoxCub", "LuckyCoin"}, {"buy 0"}, 8, 0, 0, 0, 0, {},
                 true, true}),
    [](const ::testing::TestParamInfo<Purchase>& info) { return std::string(info.param.Name); });

TEST_F(ManagePhaseScene, ASpendLargerThanTheCoinsIsRefusedWhole) {
  Build();
  WaitForShop();
  ASSERT_EQ(Coins(), 8);
  platform::LogCapture log;
  channels.AddCoin->RaiseEvent(-9);
  EXPECT_EQ(Coins(), 8);
  EXPECT_EQ(ShownCoins(), 8);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "a spend of 9 coins with 8 refused"));
  channels.AddCoin->RaiseEvent(-8);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ShownCoins(), 0);
}

}  // namespace
