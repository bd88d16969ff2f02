// The manage phase's own bookkeeping: the coin counters and the shown count that lags behind
// them while coins fly, new items made in storage and found again by identity, and the bottom
// bar's switch between its controls and the drop zones.
#include <gtest/gtest.h>

#include "ManageScreenFixture.h"
#include "StateChannels/Listener.h"
#include "platform/ui/CanvasGroup.h"

namespace {

using namespace managetest;
using Tesk::Engine::CollectData;

class ManagePhase : public ManageScreenTest {
 public:
  ManagePhase() { Build(); }
};

TEST_F(ManagePhase, CoinsAndTheShownCount) {
  EXPECT_TRUE(screen.Agent->Initialized());
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(ShownCoins(), 0);

  channels.AddCoin->RaiseEvent(5);
  EXPECT_EQ(Coins(), 5);
  EXPECT_EQ(ShownCoins(), 5) << "a payment shows at once";
  channels.AddCoin->RaiseEvent(-2);
  EXPECT_EQ(Coins(), 3);
  EXPECT_EQ(ShownCoins(), 3);

  // An ability's coins fly from the item: counted at once, shown as they land.
  Heard<CollectData> flights;
  channels.CollectCoin->AddListener(Tesk::Tools::Listener<CollectData>::Of<&Heard<CollectData>::Add>(&flights));
  ManageGameItemAgent& coin = Stored("LuckyCoin", StorageCentre());
  coin.IncreaseCoin(4);
  channels.CollectCoin->RemoveListener(Tesk::Tools::Listener<CollectData>::Of<&Heard<CollectData>::Add>(&flights));
  ASSERT_EQ(flights.Values.size(), 1u);
  EXPECT_EQ(flights.Values[0].CollectValue, 4);
  EXPECT_EQ(flights.Values[0].Transform.Get(), &coin.GetNode()) << "the coins start at the item";
  EXPECT_EQ(Coins(), 7);
  EXPECT_EQ(ShownCoins(), 3);
  channels.AddDisplayCoin->RaiseEvent(3);
  EXPECT_EQ(ShownCoins(), 6);
  screen.Agent->RefreshDisplayCoin();
  EXPECT_EQ(ShownCoins(), 7);
  runtime.Step();
  EXPECT_EQ(screen.Board->_coinText->GetText(), "7") << "the board's count follows the shown count";

  // Switched off for the battle, the phase hears no payments.
  screen.Root->SetActive(false);
  channels.AddCoin->RaiseEvent(10);
  EXPECT_EQ(Coins(), 7);
  screen.Root->SetActive(true);
}

TEST_F(ManagePhase, NewItemsGoToStorageAndAreFoundByIdentity) {
  ManageGameItemAgent& bread = Stored("HoneyBread", StorageCentre());
  EXPECT_EQ(bread.Placement(), ItemPlacement::Storage);
  EXPECT_EQ(bread.GetNode().Parent(), screen.StorageArea);
  EXPECT_EQ(bread.Item()->Degree(), 0);
  ManageGameItemAgent& other = Stored("HoneyBread", StorageCentre());
  EXPECT_NE(other.Item()->EntityId, bread.Item()->EntityId) << "each a new identity";
  EXPECT_EQ(screen.Agent->GetManageItemAgent(bread.Item()->EntityId), &bread);
  EXPECT_EQ(screen.Agent->GetManageItemAgent("no such item"), nullptr);

  // Greyed out while items are locked (the expansion choosing cells).
  channels.IsInteractableItem->SetValue(false);
  EXPECT_EQ(bread._itemImage->GetColor(), bread._inActiveColor);
  channels.IsInteractableItem->SetValue(true);
  EXPECT_EQ(bread._itemImage->GetColor(), Color::White());

  // Set up again, a view stays listed once.
  bread.Initialize(*bread.Item());
  int listed = 0;
  for (const auto& handle : channels.ManageItemViews->List()) listed += handle.Get() == &bread ? 1 : 0;
  EXPECT_EQ(listed, 1);
  // Gone, it leaves the list.
  Destroy(&bread.GetNode());
  runtime.Step();
  EXPECT_EQ(screen.Agent->GetManageItemAgent(other.Item()->EntityId), &other);
  for (const auto& handle : channels.ManageItemViews->List()) EXPECT_NE(handle.RawPointer(), static_cast<VorlenGameItemAgent*>(&bread));
  ExpectEveryItemInOnePlace();
}

TEST_F(ManagePhase, TheBottomBarShowsTheDropZonesWhileAnItemIsDragged) {
  ManageGameItemAgent& bread = Stored("HoneyBread", StorageCentre());
  const auto* zones = screen.DropZones->GetComponent<CanvasGroup>();
  EXPECT_EQ(zones->Alpha, 0);
  EXPECT_TRUE(screen.DefaultContents->ActiveSelf());

  const Vec2 from = Marker(bread);
  player.Press(from);
  player.MoveTo(from + Vec2{20, 20});
  player.MoveTo(from + Vec2{40, 40});
  EXPECT_EQ(zones->Alpha, 1);
  EXPECT_FALSE(screen.DefaultContents->ActiveSelf());
  player.Release(from + Vec2{40, 40});
  EXPECT_EQ(zones->Alpha, 0);
  EXPECT_TRUE(screen.DefaultContents->ActiveSelf());

  // While the backpack expansion runs, the bar keeps what the expansion shows.
  channels.IsExpandMode->SetValue(true);
  player.Drag(Marker(bread), Marker(bread) + Vec2{0, 40});
  EXPECT_EQ(zones->Alpha, 1);
  channels.IsExpandMode->SetValue(false);
}

}  // namespace
