// The drop zones' own rules, played through the screen: the selling and equipping gates, the
// sell label, the turn zone's once-per-entry turn, the drag threshold and the order of the drop
// and the drag flag, and the cell colours while an item is dragged.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/Item/ManageItemEventHandler.h"
#include "ManageScreenFixture.h"
#include "platform/anim/Feedbacks.h"
#include "platform/ui/Text.h"

namespace {

using namespace managetest;

// Each test builds one screen with the sword on cells 18 and 26 and the dagger and the bread in
// storage, plays touches through it, and then reads back channels, labels, colours and item data.
// The sword is placed before Build(), while the stored items are added to the finished screen. The
// item pointers are plain references into that screen, so they are set only after Build(). Tests
// that loop over cases share a single screen, so every case has to leave the items and switches
// ready for the next.
class Zones : public ManageScreenTest {
 public:
  Zones() {
    Place("WoodenSword", 0, {18, 26});
    Build();
    dagger = &Stored("IronDagger", StorageCentre() + Vec2{-CellPixels() * 3, 0});
    bread = &Stored("HoneyBread", StorageCentre());
    sword = &OnBoard("WoodenSword");
  }
  // Leaves the finger down at the target, so the caller has to release it. The path is cut into
  // equal moves, with 5 steps at 20 %, 40 % and so on up to exactly the target. Several are needed
  // because the move that starts a drag raises no drag step: with a single move the zones would
  // not hear of the item.
  void PressAndDrag(ManageGameItemAgent& view, Vec2 to, int steps = 5) {
    const Vec2 from = Marker(view);
    player.Press(from);
    for (int i = 1; i <= steps; ++i) player.MoveTo(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
  }
  std::string SellLabel() const { return screen.SellZone->GetNode().Find("Label")->GetComponent<Text>()->GetText(); }
  // The index is the same cell number that CellCentre() takes, and it must name an existing cell
  // since nothing checks it.
  Color CellColour(int index) const { return screen.Board->_backpackSlotAgents[static_cast<size_t>(index)]->_slotView->SlotColor(); }

  ManageGameItemAgent* dagger = nullptr;
  ManageGameItemAgent* bread = nullptr;
  ManageGameItemAgent* sword = nullptr;
};

TEST_F(Zones, ASwitchedOffZoneRefusesAndTheItemGoesBackWhereItCameFrom) {
  struct Case {
    const char* name;
    bool sellAble, equipAble;
    // A member pointer together with functions taking the fixture lets the table name items and
    // places that are looked up only when the case runs.
    ManageGameItemAgent* Zones::*item;
    std::function<Vec2(Zones&)> to;
    std::function<void(Zones&, Vec2 before)> check;
  };
  const Case cases[] = {
      {"selling off", false, true, &Zones::bread, [](Zones& t) { return t.SellCentre(); },
       [](Zones& t, Vec2 before) {
         EXPECT_EQ(t.Coins(), 0);
         EXPECT_EQ(t.bread->Placement(), ItemPlacement::Storage);
         // The placement alone would not reveal an item left lying where it was dropped, so its
         // position is compared as well.
         EXPECT_LT(Vec2::Distance(t.bread->GetNode().Position(), before), 0.05f);
       }},
      {"selling off, from the backpack", false, true, &Zones::sword, [](Zones& t) { return t.SellCentre(); },
       [](Zones& t, Vec2) {
         EXPECT_EQ(t.Coins(), 0);
         EXPECT_EQ(t.CellsOf(*t.sword), (std::vector<int>{18, 26}));
       }},
      {"equipping off, from storage", true, false, &Zones::dagger, [](Zones& t) { return t.CellCentre(20); },
       [](Zones& t, Vec2 before) {
         EXPECT_FALSE(t.InBackpack(*t.dagger));
         EXPECT_LT(Vec2::Distance(t.dagger->GetNode().Position(), before), 0.05f);
       }},
      // Lifted out of the grid and put nowhere else, the sword is not a new drop into it.
      {"equipping off, from the backpack onto other cells", true, false, &Zones::sword,
       [](Zones& t) { return t.CellCentre(20); },
       [](Zones& t, Vec2) { EXPECT_EQ(t.CellsOf(*t.sword), (std::vector<int>{18, 26})); }},
      {"equipping off, from the backpack off every zone", true, false, &Zones::sword, [](Zones& t) { return t.OffEveryZone(); },
       [](Zones& t, Vec2) { EXPECT_EQ(t.CellsOf(*t.sword), (std::vector<int>{18, 26})); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Both switches are set for every case, so none inherits a closed gate from the one before.
    channels.IsSellAble->SetValue(c.sellAble);
    channels.IsEquipAble->SetValue(c.equipAble);
    ManageGameItemAgent& item = *(this->*c.item);
    const Vec2 before = item.GetNode().Position();
    player.Drag(Marker(item), c.to(*this));
    c.check(*this, before);
    ExpectEveryItemInOnePlace();
  }
  channels.IsSellAble->SetValue(true);
  channels.IsEquipAble->SetValue(true);
}

TEST_F(Zones, TheSellZoneShowsTheDraggedItemsPriceAndLightsOnlyWhenItMaySell) {
  // One cell above the storage centre, away from the sell zone, to show that the label does not
  // wait for the item to reach it.
  PressAndDrag(*bread, StorageCentre() + Vec2{0, CellPixels()});
  EXPECT_EQ(SellLabel(), "\xF0\x9F\x92\xB0 Sell for 2") << "the price from the first drag step, wherever the item is";
  EXPECT_EQ(screen.SellZone->DragItemAgent().Get(), bread);
  player.MoveTo(SellCentre());
  auto* levels = screen.SellZone->GetNode().GetComponent<Tesk::Engine::LevelStateView>();
  EXPECT_EQ(levels->CurrentLevel(), 1);
  channels.IsSellAble->SetValue(false);
  // The small move gives the zone a fresh drag step after the switch has changed, while staying
  // over it.
  player.MoveTo(SellCentre() + Vec2{4, 0});
  EXPECT_EQ(levels->CurrentLevel(), 0) << "over the zone, but selling is off";
  // Selling is allowed again before the release, so the drop goes through and pays the 2 coins the
  // label announced.
  channels.IsSellAble->SetValue(true);
  player.Release(SellCentre());
  EXPECT_EQ(levels->CurrentLevel(), 0);
  EXPECT_EQ(screen.SellZone->DragItemAgent().Get(), nullptr);
  EXPECT_EQ(Coins(), 2);
}

TEST_F(Zones, TheTurnZoneTurnsOnceEachTimeAnItemEntersIt) {
  PressAndDrag(*bread, RotateCentre());
  EXPECT_EQ(bread->Item()->Degree(), 90);
  player.MoveTo(RotateCentre() + Vec2{8, 4});
  player.MoveTo(RotateCentre() + Vec2{-8, 0});
  EXPECT_EQ(bread->Item()->Degree(), 90) << "moving inside the zone turns nothing more";
  // The drag above was the first entry, at 90 degrees. Entries 2, 3 and 4 bring 180, 270 and then
  // 360, which is stored as 0. Each round leaves for the storage first, because only a new entry
  // turns the item.
  for (int entry = 2; entry <= 4; ++entry) {
    player.MoveTo(StorageCentre());
    player.MoveTo(RotateCentre());
  }
  EXPECT_EQ(bread->Item()->Degree(), 0) << "four entries: a whole turn";
  player.Release(RotateCentre());
  EXPECT_EQ(bread->Placement(), ItemPlacement::Storage);
}

TEST_F(Zones, TheSecondTouchTurnsOnlyADraggedItem) {
  // Pressed, not yet dragged: no turn.
  player.Press(Marker(*bread));
  player.SecondTouchTap(Marker(*bread));
  EXPECT_EQ(bread->Item()->Degree(), 0);
  player.Release(Marker(*bread));
  // Dragged: each lift of the second touch turns it and moves the zones' test to the turned
  // item at once.
  PressAndDrag(*bread, StorageCentre() + Vec2{0, CellPixels()});
  // The first finger stays still during the tap, so the one extra step counted below comes from
  // the turn itself.
  const size_t steps = dragSteps.Values.size();
  player.SecondTouchTap(StorageCentre() + Vec2{0, CellPixels()});
  EXPECT_EQ(bread->Item()->Degree(), 90);
  EXPECT_EQ(dragSteps.Values.size(), steps + 1);
  // Three more turns on top of the first: 90 to 180, 270 and back to 0.
  for (int turn = 0; turn < 3; ++turn) player.SecondTouchTap(StorageCentre() + Vec2{0, CellPixels()});
  EXPECT_EQ(bread->Item()->Degree(), 0);
  player.Release(StorageCentre() + Vec2{0, CellPixels()});
}

TEST_F(Zones, APressBecomesADragJustPastTenPixelsAndTheNextMoveIsTheFirstStep) {
  const Vec2 from = Marker(*bread);
  player.Press(from);
  // Exactly ten pixels is still a press; the limit has to be exceeded, as the 10.01 below does.
  player.MoveTo(from + Vec2{10, 0});
  EXPECT_FALSE(Dragging());
  player.MoveTo(from + Vec2{10.01f, 0});
  EXPECT_TRUE(Dragging());
  EXPECT_TRUE(dragSteps.Values.empty()) << "the move that starts the drag raises no step";
  player.MoveTo(from + Vec2{30, 0});
  ASSERT_EQ(dragSteps.Values.size(), 1u);
  // The item follows the finger at the offset it was pressed at.
  EXPECT_LT(Vec2::Distance(Marker(*bread), from + Vec2{30, 0}), 0.05f);

  // Starts as false, so the check also fails if the drop is never raised.
  bool flagAtDrop = false;
  std::function<void(const Vec2&)> onDrop = [&](const Vec2&) { flagAtDrop = Dragging(); };
  channels.DropItem->AddListener(Tesk::Tools::Listener<Vec2>::Of(onDrop));
  player.Release(from + Vec2{30, 0});
  // Removed through the same function object it was added with, before the locals it captures go
  // out of scope.
  channels.DropItem->RemoveListener(Tesk::Tools::Listener<Vec2>::Of(onDrop));
  EXPECT_TRUE(flagAtDrop) << "the drop is raised while the drag flag is still set";
  EXPECT_FALSE(Dragging());
}

TEST_F(Zones, APressStartsNothingUnlessTheItemIsSelectedUnlockedAndTouchable) {
  struct Case {
    const char* name;
    std::function<void(Zones&)> set, undo;
  };
  const Case cases[] = {
      {"items locked", [](Zones& t) { t.channels.IsInteractableItem->SetValue(false); },
       [](Zones& t) { t.channels.IsInteractableItem->SetValue(true); }},
      {"made untouchable", [](Zones& t) { t.bread->SetTouchable(false); }, [](Zones& t) { t.bread->SetTouchable(true); }},
      // A popup keeps the selection where it was: the press reaches an item that is not the
      // selected one.
      {"a popup open", [](Zones& t) { t.channels.IsPopupOpen->SetValue(true); },
       [](Zones& t) { t.channels.IsPopupOpen->SetValue(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Selects the dagger first, so the bread is not already selected when the case sets its
    // obstacle.
    player.Tap(Marker(*dagger));
    c.set(*this);
    const Vec2 before = bread->GetNode().Position();
    // Cell 20 is free, so a full cell cannot be what keeps the bread out.
    player.Drag(Marker(*bread), CellCentre(20));
    EXPECT_FALSE(bread->IsSelect());
    // Stricter than a refused drop: no drop is raised at all, in this case or in those before it.
    EXPECT_TRUE(dropPoints.Values.empty());
    EXPECT_LT(Vec2::Distance(bread->GetNode().Position(), before), 0.05f);
    c.undo(*this);
  }
}

TEST_F(Zones, CellsUnderADraggedItemShowWhetherItWouldFit) {
  // Held by its left cell, the bread covers the cell under the finger and the next one to the
  // right, here 20 and 21.
  PressAndDrag(*bread, CellCentre(20));
  for (int cell : {20, 21}) EXPECT_EQ(CellColour(cell), Vorlen::Core::BackpackSlotAgent::ValidColor) << cell;
  player.MoveTo(CellCentre(18));
  EXPECT_EQ(CellColour(18), Vorlen::Core::BackpackSlotAgent::InvalidColor) << "the sword lies there";
  // Cell 19 is free, yet it turns invalid along with 18: the colour judges the whole item, not the
  // single cell.
  EXPECT_EQ(CellColour(19), Vorlen::Core::BackpackSlotAgent::InvalidColor);
  EXPECT_EQ(CellColour(20), screen.Board->_backpackSlotAgents[20]->_slotView->OriginColor) << "reset on every step";
  player.Release(CellCentre(18));
  // The refused bread leaves the sword's cell, which goes back to the taken colour rather than to
  // the empty one.
  EXPECT_EQ(CellColour(18), Vorlen::Core::BackpackSlotAgent::EquippedColor) << "taken: its cells grey";
}

TEST_F(Zones, MovingIntoStorageTwicePlaysTheStorageSoundOnce) {
  int sounds = 0;
  // The counter stands in for the storage sound and sits on the sword's own node, so it lives as
  // long as the item that points to it.
  auto& counter = sword->GetNode().AddComponent<FeedbackPlayer>();
  counter.Add<CallbackFeedback>().Action = [&sounds] { ++sounds; };
  sword->_sfxEquipEvent = &counter;
  // The sword starts in the backpack, so the first call is a real change and the second repeats
  // the placement it already has.
  sword->ChangeItemStorage(ItemPlacement::Storage);
  sword->ChangeItemStorage(ItemPlacement::Storage);
  EXPECT_EQ(sounds, 1);
  // Taken back out of the model the way a drop into storage does, so the screen stays whole.
  bag->RemoveItemEvent(sword->Item()->EntityId);
  ExpectEveryItemInOnePlace();
}

}  // namespace
