// The mastery tree through its real rows, icons, scroll view and tooltip: rows by level with
// their chains and badges, nodes bought in chain order through the tooltip's buy button with the
// cost paid and the node kept in the save store, the red dots following the resources, the
// shades of rows out of reach, and the scroll to the first buyable row.
#include <gtest/gtest.h>

#include "Meta/MasteryFixture.h"

using namespace masterytest;

namespace {

class MasteryTreeTest : public MasteryScene {};

TEST_F(MasteryTreeTest, RowsFollowTheLevelsWithBadgesOnEachLevelsLastRowAndTheChainsLinked) {
  AddLevel(1, {Mastery(1, MasteryType::IncreaseMaxHp, 150, 40), Mastery(1, MasteryType::IncreaseDamageRatio, 5, 60)},
           Mastery(1, MasteryType::GainShieldAtStart, 20, 0, 1));
  AddLevel(2, {}, Mastery(2, MasteryType::IncreaseMaxMp, 1, 0, 2));
  AddLevel(3, {Mastery(3, MasteryType::IncreaseEarnCoin, 1, 90)});
  // Past the last level (4): no row.
  AddLevel(5, {Mastery(5, MasteryType::IncreaseCriticalRatio, 5, 150)});
  SetLevel(2);
  Build();

  struct Expected {
    int level;
    bool badge, levelLine, normalShown, specialShown;
  };
  const Expected rows[] = {
      {1, false, false, true, false},
      {1, true, false, true, true},
      {2, true, true, false, true},
      {3, true, false, true, false},
  };
  ASSERT_EQ(panel->RowCount(), 4);
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE("row " + std::to_string(i));
    MasteryElement& row = RowAt(i);
    EXPECT_EQ(row.Level, rows[i].level);
    EXPECT_EQ(row.IsLevelIconShown(), rows[i].badge);
    EXPECT_EQ(row.IsLevelLineShown(), rows[i].levelLine);
    EXPECT_EQ(row.NormalIcon()->GetNode().ActiveSelf(), rows[i].normalShown);
    EXPECT_EQ(row.SpecialIcon()->GetNode().ActiveSelf(), rows[i].specialShown);
  }
  EXPECT_EQ(RowAt(1)._levelText->GetText(), "1");

  // Normal chain: row 0 -> row 1 -> row 3; special chain: row 1 -> row 2.
  MasteryIconAgent* a = RowAt(0).NormalIcon();
  MasteryIconAgent* b = RowAt(1).NormalIcon();
  MasteryIconAgent* c = RowAt(3).NormalIcon();
  EXPECT_EQ(a->PrevNeighbor.Get(), nullptr);
  EXPECT_EQ(a->NextNeighbor.Get(), b);
  EXPECT_EQ(b->PrevNeighbor.Get(), a);
  EXPECT_EQ(b->NextNeighbor.Get(), c);
  EXPECT_EQ(c->NextNeighbor.Get(), nullptr);
  EXPECT_EQ(RowAt(1).SpecialIcon()->NextNeighbor.Get(), RowAt(2).SpecialIcon());
  EXPECT_EQ(RowAt(2).SpecialIcon()->PrevNeighbor.Get(), RowAt(1).SpecialIcon());

  // Rows stack upwards, 400 units apart; each line reaches its successor's row and the last
  // node of a chain has none.
  EXPECT_NEAR(RowAt(1).LayoutRect()->AnchoredPosition().y - RowAt(0).LayoutRect()->AnchoredPosition().y, 400, 0.5f);
  EXPECT_NEAR(a->_lineTransform->SizeDelta().y, 400, 0.5f);
  EXPECT_NEAR(b->_lineTransform->SizeDelta().y, 800, 0.5f);
  EXPECT_FALSE(c->_lineTransform->GetNode().ActiveSelf());
  EXPECT_NEAR(scroll->Content()->Size().y, 400 * 4 + 400, 0.5f);
  // The kind's sprite on both images.
  EXPECT_EQ(a->_iconImage->GetSprite(), &Glyph(MasteryType::IncreaseMaxHp));
  EXPECT_EQ(a->_lockIconImage->GetSprite(), &Glyph(MasteryType::IncreaseMaxHp));
}

TEST_F(MasteryTreeTest, NodesAreBoughtInChainOrderThroughTheTooltipAndKeptInTheStore) {
  AddLevel(1, {Mastery(1, MasteryType::IncreaseMaxHp, 150, 40), Mastery(1, MasteryType::IncreaseDamageRatio, 5, 50)});
  AddLevel(2, {Mastery(2, MasteryType::IncreaseEarnCoin, 1, 10)});
  SetLevel(1);
  SetGold(100);
  // From the first frame on, before the lines are drawn.
  Build(1);
  const MasteryNode& first = ownData.Masteries.At(1).Normal[0];
  const MasteryNode& second = ownData.Masteries.At(1).Normal[1];
  MasteryIconAgent* a = IconOf(first);
  MasteryIconAgent* b = IconOf(second);
  ASSERT_TRUE(a != nullptr && b != nullptr);
  EXPECT_FALSE(DotShown(*b));
  runtime.Step(40);
  // The node is already stored when its cost is taken.
  std::vector<int> storedWhenPaid;
  auto onPaid = [&] { storedWhenPaid.push_back(Stored(first.SaveKey())); };
  player->UseResourceValueCallback.Add(Tesk::Tools::Listener<>::Of(onPaid));

  // The second node is affordable and its level reached, but waits for the first.
  EXPECT_EQ(a->State(), MasteryIconState::Unlocked);
  EXPECT_EQ(Look(*a), 1);
  EXPECT_TRUE(DotShown(*a));
  EXPECT_EQ(b->State(), MasteryIconState::Lock);
  EXPECT_EQ(Look(*b), -1);
  EXPECT_FALSE(DotShown(*b));
  EXPECT_FALSE(b->IsValidUnlock);

  TapNode(*b);
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_FALSE(buyButton->GetNode().ActiveSelf()) << "not its turn in the chain";

  TapNode(*a);
  ASSERT_TRUE(tooltip->IsShown());
  EXPECT_EQ(tooltip->TooltipData().MasteryData(), &first);
  EXPECT_EQ(nameText->GetText(), "Mastery_Title_IncreaseMaxHp");
  EXPECT_EQ(descText->GetText(), "Mastery_Desc_IncreaseMaxHp");
  EXPECT_EQ(costText->GetText(), "ResourceIcon_Gold40");
  EXPECT_TRUE(buyButton->GetNode().ActiveSelf());
  EXPECT_EQ(costText->GetColor(), platform::Color::White());
  EXPECT_EQ(affordLooks.back(), true);
  EXPECT_EQ(pressed.size(), 2u);  // the tooltip's payloads went out on the shared channel too

  // A quick double tap on the buy button buys once: the first tap hides the tooltip, and the
  // second lands on whatever lies under it.
  const platform::Vec2 buyAt = ScreenCenter(platform::RectTransform::Of(buyButton->GetNode()));
  platform::InputQueue::PushPointerDown(buyAt);
  runtime.Step();
  platform::InputQueue::PushPointerUp(buyAt);
  platform::InputQueue::PushPointerDown(buyAt);
  runtime.Step();
  platform::InputQueue::PushPointerUp(buyAt);
  runtime.Step();

  EXPECT_EQ(player->Gold(), 60);
  EXPECT_EQ(Stored(first.SaveKey()), 1);
  player->UseResourceValueCallback.Remove(Tesk::Tools::Listener<>::Of(onPaid));
  EXPECT_EQ(storedWhenPaid, std::vector<int>{1});
  if (tooltip->IsShown() && tooltip->TooltipData().MasteryData() == &first) {
    EXPECT_FALSE(buyButton->GetNode().ActiveSelf()) << "a bought node offers no second purchase";
  }
  EXPECT_EQ(a->State(), MasteryIconState::Get);
  EXPECT_EQ(Look(*a), 0);
  EXPECT_FALSE(DotShown(*a));
  // The successor refreshed at once, and its line from the bought node is charged.
  EXPECT_EQ(b->State(), MasteryIconState::Unlocked);
  EXPECT_EQ(Look(*b), 1);
  EXPECT_TRUE(DotShown(*b));
  EXPECT_TRUE(a->_lineChargeAnimation->GetNode().ActiveSelf());
  EXPECT_TRUE(panel->IsScrolling) << "the purchase scrolls to the next buyable row";
  runtime.Step(40);
  EXPECT_FALSE(panel->IsScrolling);

  // The last node of the level's chain, then the chain's end across levels: level 2 is not
  // reached, so its node stays locked and the line up to it uncharged.
  // The player taps off the tooltip (a payload without a node), then on the next node.
  tooltipChannel.RaiseEvent(Vorlen::Lobby::MasteryTooltipData{});
  TapNode(*b);
  ASSERT_TRUE(tooltip->IsShown());
  ASSERT_TRUE(buyButton->GetNode().ActiveSelf());
  TapBuy();
  EXPECT_EQ(player->Gold(), 10);
  EXPECT_EQ(Stored(second.SaveKey()), 1);
  EXPECT_EQ(b->State(), MasteryIconState::Get);
  MasteryIconAgent* c = IconOf(ownData.Masteries.At(2).Normal[0]);
  EXPECT_EQ(c->State(), MasteryIconState::Lock);
  EXPECT_FALSE(b->_lineChargeAnimation->GetNode().ActiveSelf());

  // The chain's last node, once its level is reached: bought with nothing after it to refresh.
  player->ReceiveReward({{GameResourceType::Exp, 100}});
  ASSERT_TRUE(c->IsValidUnlock);
  tooltipChannel.RaiseEvent(Vorlen::Lobby::MasteryTooltipData{});
  TapNode(*c);
  TapBuy();
  EXPECT_EQ(player->Gold(), 0);
  EXPECT_EQ(c->State(), MasteryIconState::Get);
  EXPECT_FALSE(tooltip->IsShown());

  // Progress is the store's: the tree built again shows both nodes bought.
  panel->Initialize();
  runtime.Step(40);
  EXPECT_EQ(IconOf(first)->State(), MasteryIconState::Get);
  EXPECT_EQ(IconOf(second)->State(), MasteryIconState::Get);
  EXPECT_EQ(Look(*IconOf(first)), 0);
}

TEST_F(MasteryTreeTest, TheTooltipRefusesWhatCannotBeBoughtAndSpendsNothing) {
  AddLevel(1, {Mastery(1, MasteryType::IncreaseMaxHp, 150, 40), Mastery(1, MasteryType::IncreaseDamageRatio, 5, 50)},
           Mastery(1, MasteryType::GainShieldAtStart, 20, 0, 1));
  AddLevel(2, {}, Mastery(2, MasteryType::IncreaseMaxMp, 1, 0, 1));
  AddLevel(3, {Mastery(3, MasteryType::IncreaseEarnCoin, 1, 10)});
  SetLevel(2);
  SetGold(30);
  Store("Soul", 5);
  Store(ownData.Masteries.At(1).Special->SaveKey(), 1);
  Build();

  struct Case {
    const char* what;
    const MasteryNode* node;
    bool button;
    platform::Color cost;
  };
  const platform::Color red{1, 0, 0, 1};
  const platform::Color plain = costText->GetColor();
  const Case cases[] = {
      {"bought", &*ownData.Masteries.At(1).Special, false, plain},
      {"level above the player's", &ownData.Masteries.At(3).Normal[0], false, plain},
      {"predecessor not bought", &ownData.Masteries.At(1).Normal[1], false, plain},
      {"buyable but short of gold", &ownData.Masteries.At(1).Normal[0], true, red},
      {"bought again after the red one", &*ownData.Masteries.At(1).Special, false, plain},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    affordLooks.clear();
    TapNode(*IconOf(*c.node));
    ASSERT_TRUE(tooltip->IsShown());
    EXPECT_EQ(buyButton->GetNode().ActiveSelf(), c.button);
    EXPECT_EQ(costText->GetColor(), c.cost);
    EXPECT_EQ(affordLooks, c.button ? std::vector<bool>{false} : std::vector<bool>{});
    tooltip->OnUnlockEvent();
    EXPECT_EQ(player->Gold(), 30);
    EXPECT_EQ(player->Soul(), 5);
    EXPECT_EQ(Stored(ownData.Masteries.At(1).Normal[0].SaveKey()), -999);
    EXPECT_TRUE(tooltip->IsShown()) << "a refused purchase leaves the tooltip open";
  }
  EXPECT_FALSE(panel->IsScrolling);

  // A node bought while its tooltip stood open (another way to the same node) is not paid for
  // a second time.
  SetGold(100);
  MasteryIconAgent* first = IconOf(ownData.Masteries.At(1).Normal[0]);
  TapNode(*first);
  ASSERT_TRUE(buyButton->GetNode().ActiveSelf());
  first->UnlockEvent();
  tooltip->OnUnlockEvent();
  EXPECT_EQ(player->Gold(), 100);

  // A press whose payload has no node hides the tooltip.
  tooltipChannel.RaiseEvent(Vorlen::Lobby::MasteryTooltipData{});
  EXPECT_FALSE(tooltip->IsShown());
}

TEST_F(MasteryTreeTest, RedDotsFollowWhatCanBeBoughtAsResourcesChange) {
  AddLevel(1, {Mastery(1, MasteryType::IncreaseMaxHp, 150, 40), Mastery(1, MasteryType::IncreaseDamageRatio, 5, 20)});
  AddLevel(2, {Mastery(2, MasteryType::IncreaseEarnCoin, 1, 5)});
  SetLevel(1);
  Store(ownData.Masteries.At(1).Normal[0].SaveKey(), 1);
  SetGold(100);
  Build();
  MasteryIconAgent* second = IconOf(ownData.Masteries.At(1).Normal[1]);
  EXPECT_TRUE(buttonDot->ActiveSelf());
  EXPECT_TRUE(DotShown(*second));

  // Spending elsewhere: both dots go at once.
  ASSERT_TRUE(player->UseResource({GameResourceType::Gold, 90}));
  EXPECT_FALSE(buttonDot->ActiveSelf());
  EXPECT_FALSE(DotShown(*second));
  EXPECT_FALSE(second->IsValidUnlock);
  player->ReceiveReward({{GameResourceType::Gold, 10}});
  EXPECT_TRUE(buttonDot->ActiveSelf());
  EXPECT_TRUE(DotShown(*second));

  // The button's dot skips the chain: with the first node not bought, only the blocked second
  // one is affordable, and the dot still shows while no node can be bought.
  platform::KeyValueStore::Current().DeleteKey(ownData.Masteries.At(1).Normal[0].SaveKey());
  player->ReceiveReward({{GameResourceType::Gold, 0}});
  ASSERT_EQ(player->Gold(), 20);
  EXPECT_TRUE(buttonDot->ActiveSelf());
  EXPECT_FALSE(DotShown(*second));
  EXPECT_EQ(panel->GetUpgradableElement(), nullptr);

  // Nodes above the player's level never light it.
  SetGold(5);
  player->ReceiveReward({{GameResourceType::Gold, 0}});
  EXPECT_FALSE(buttonDot->ActiveSelf());
}

TEST_F(MasteryTreeTest, ShadesCoverRowsAboveThePlayersLevelAndLiftAtTheLastLevel) {
  AddLevel(1, {Mastery(1, MasteryType::IncreaseMaxHp, 1, 1)});
  AddLevel(2, {Mastery(2, MasteryType::IncreaseMaxHp, 1, 1)});
  AddLevel(3, {Mastery(3, MasteryType::IncreaseMaxHp, 1, 1)});
  struct Case {
    int level;
    bool shades[3];
  };
  // The last row's shade keeps the look it was made with, except at the last level.
  const Case cases[] = {{1, {true, true, true}}, {2, {false, true, true}}, {3, {false, false, true}}, {4, {false, false, false}}};
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    SetLevel(c.level);
    panel->GetNode().SetActive(false);
    panel->GetNode().SetActive(true);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(panel->Background(i)->IsLockBackGround(), c.shades[i]) << "shade " << i;
  }
}

TEST_F(MasteryTreeTest, OpeningScrollsToTheFirstBuyableRowAndStaysWhenEverythingIsBought) {
  for (int level = 1; level <= 4; ++level)
    AddLevel(level, {Mastery(level, MasteryType::IncreaseMaxHp, 1, 1), Mastery(level, MasteryType::IncreaseDamageRatio, 1, 1)});
  SetLevel(4);
  SetGold(100);
  // The first six nodes bought: the seventh (row 6, level 4) is the first buyable.
  for (int i = 0; i < 6; ++i) Store(ownData.Masteries.At(i / 2 + 1).Normal[static_cast<size_t>(i % 2)].SaveKey(), 1);
  Build(3);
  EXPECT_TRUE(panel->IsScrolling);
  EXPECT_FALSE(scroll->Vertical) << "no dragging while the view is carried";
  runtime.Step(40);
  EXPECT_FALSE(panel->IsScrolling);
  EXPECT_TRUE(scroll->Vertical);
  // Content 3600 tall, viewport 1720: row 6's anchored y is -(3600 - 200 - 6.5 x 400) = -800,
  // so c = 3100 - 800 - 800 = 1500 and m = 3100 - 860 = 2240.
  EXPECT_EQ(panel->GetUpgradableElement(), panel->Row(6));
  EXPECT_NEAR(scroll->Content()->AnchoredPosition().y, -1500, 1);

  // Everything bought: the panel opens where it is without a scroll.
  for (const auto& [level, row] : ownData.Masteries)
    for (const MasteryNode& node : row.Normal) Store(node.SaveKey(), 1);
  // Nodes re-evaluate on a resource change.
  player->ReceiveReward({{GameResourceType::Gold, 0}});
  panel->GetNode().SetActive(false);
  panel->GetNode().SetActive(true);
  runtime.Step(3);
  EXPECT_FALSE(panel->IsScrolling);
  EXPECT_TRUE(scroll->Vertical);
}

}  // namespace
