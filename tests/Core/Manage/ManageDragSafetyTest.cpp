// What must never happen to an item on the manage screen, whatever the player does: a press
// that never ends because its item or the whole phase was switched off mid-drag, touch sources
// and tooltips that forget other screens' listeners, and an item that ends in the backpack and in
// storage at once, in neither, twice, or not at all.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "Core/Item/ManageItemEventHandler.h"
#include "ManageScreenFixture.h"
#include "platform/util/Random.h"

namespace {

using namespace managetest;
using Vorlen::Core::ManageItemEventHandler;

class DragSafety : public ManageScreenTest {
 public:
  DragSafety() {
    Place("WoodenSword", 0, {18, 26});
    Build();
    dagger = &Stored("IronDagger", StorageCentre() + Vec2{-CellPixels() * 3, 0});
    bread = &Stored("HoneyBread", StorageCentre());
    sword = &OnBoard("WoodenSword");
  }
  ManageItemEventHandler& HandlerOf(ManageGameItemAgent& view) { return *view.GetNode().GetComponent<ManageItemEventHandler>(); }

  // Presses the item and moves it, the finger still down, until its grabbed point is over `to`.
  void PressAndDrag(ManageGameItemAgent& view, Vec2 to) {
    const Vec2 from = Marker(view);
    player.Press(from);
    for (int i = 1; i <= 5; ++i) player.MoveTo(from + (to - from) * (static_cast<float>(i) / 5.f));
  }

  ManageGameItemAgent* dagger = nullptr;
  ManageGameItemAgent* bread = nullptr;
  ManageGameItemAgent* sword = nullptr;
};

TEST_F(DragSafety, APressCutShortMidDragEndsWithTheItemPlacedAndLetGo) {
  struct Case {
    const char* name;
    std::function<void(DragSafety&)> cut;
    std::function<void(DragSafety&)> restore;
  };
  const Case cases[] = {
      {"its touch handler switched off", [](DragSafety& t) { t.HandlerOf(*t.dagger).SetEnabled(false); },
       [](DragSafety& t) { t.HandlerOf(*t.dagger).SetEnabled(true); }},
      {"its view switched off", [](DragSafety& t) { t.dagger->GetNode().SetActive(false); },
       [](DragSafety& t) { t.dagger->GetNode().SetActive(true); }},
      {"the manage phase switched off", [](DragSafety& t) { t.screen.Root->SetActive(false); },
       [](DragSafety& t) { t.screen.Root->SetActive(true); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_FALSE(InBackpack(*dagger));
    PressAndDrag(*dagger, CellCentre(20));
    ASSERT_TRUE(Dragging());
    c.cut(*this);
    EXPECT_FALSE(Dragging()) << "the drag flag was left set";
    EXPECT_NE(Selected(), dagger) << "the item stayed selected";
    EXPECT_EQ(CellsOf(*dagger), (std::vector<int>{20})) << "dropped on the free cell it was over";

    // The finger goes on moving and lifts: the item no longer follows it.
    const size_t drops = dropPoints.Values.size();
    player.MoveTo(OffEveryZone());
    player.Release(OffEveryZone());
    EXPECT_EQ(dropPoints.Values.size(), drops) << "a second drop";
    EXPECT_EQ(CellsOf(*dagger), (std::vector<int>{20}));
    c.restore(*this);
    runtime.Step();
    ExpectEveryItemInOnePlace();

    // Everything works as before: the item can be picked up and stored again.
    player.Tap(Marker(*dagger));
    EXPECT_EQ(Selected(), dagger);
    player.Drag(Marker(*dagger), StorageCentre() + Vec2{-CellPixels() * 3, 0});
    EXPECT_FALSE(InBackpack(*dagger));
    EXPECT_FALSE(Dragging());
  }
}

TEST_F(DragSafety, AnItemMadeMidDragLeavesTheDragRunning) {
  PressAndDrag(*dagger, CellCentre(20));
  ASSERT_TRUE(Dragging());
  // A reward arrives while the finger is down.
  Stored("FoxCub", StorageCentre() + Vec2{0, CellPixels()});
  EXPECT_TRUE(Dragging());
  player.Release(CellCentre(20));
  EXPECT_EQ(CellsOf(*dagger), (std::vector<int>{20})) << "the release was a drop, not a tap";
  ExpectEveryItemInOnePlace();
}

TEST_F(DragSafety, ATouchSourceSwitchedOffAndOnStillReachesTheSelection) {
  screen.Touch->SetEnabled(false);
  screen.Touch->SetEnabled(true);
  player.Tap(Marker(*bread));
  EXPECT_EQ(Selected(), bread);
  EXPECT_TRUE(screen.Tooltip->IsShown());
}

TEST_F(DragSafety, ListenersLeaveOnlyWhatTheyWereAddedTo) {
  // The selection was added to the screen's touch source; pointed at another one later, it
  // still leaves the first and never touches the second.
  auto& other = screen.Root->CreateChild("OtherTouch")->AddComponent<Vorlen::Event::TouchPressEvent>();
  other.RegisterPointerPress(Vorlen::Event::TouchPressEvent::Callback::Of<&Heard<Vec2>::Add>(&tapPoints));
  screen.Selection->_touchPressEvent = &other;
  screen.Selection->SetEnabled(false);
  EXPECT_EQ(screen.Touch->PressCallbackCount(), 0u);
  EXPECT_EQ(screen.Touch->PressUpCallbackCount(), 0u);
  EXPECT_EQ(other.PressCallbackCount(), 1u);

  // The tooltip leaves the shared tooltip event, and only itself.
  Heard<Handle<Vorlen::VorlenItemAgent>> shown;
  using ShowListener = Tesk::Tools::Listener<Handle<Vorlen::VorlenItemAgent>>;
  channels.ShowItemTooltip->AddListener(ShowListener::Of<&Heard<Handle<Vorlen::VorlenItemAgent>>::Add>(&shown));
  screen.Tooltip->SetEnabled(false);
  channels.ShowItemTooltip->RaiseEvent(Handle<Vorlen::VorlenItemAgent>(bread));
  EXPECT_EQ(shown.Values.size(), 1u);
  EXPECT_FALSE(screen.Tooltip->IsShown());
  channels.ShowItemTooltip->RemoveListener(ShowListener::Of<&Heard<Handle<Vorlen::VorlenItemAgent>>::Add>(&shown));
}

TEST_F(DragSafety, NoItemIsEverDuplicatedOrLost) {
  // A seeded run of a player's moves over the whole screen, checked after each one.
  Stored("FoxCub", StorageCentre() + Vec2{0, -CellPixels()});
  Stored("LongSpear", StorageCentre() + Vec2{CellPixels() * 3, 0});
  platform::Random::InitState(2024);
  const std::vector<int> cells = {18, 19, 20, 21, 26, 27, 28, 29, 10, 34};
  const size_t items = ExpectEveryItemInOnePlace().size();
  for (int move = 0; move < 120; ++move) {
    SCOPED_TRACE("before move " + std::to_string(move));
    std::vector<ManageGameItemAgent*> live = ExpectEveryItemInOnePlace();
    ASSERT_EQ(live.size(), items) << "after move " << move;
    ManageGameItemAgent& item = *live[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(live.size())))];
    const int kind = platform::Random::Range(0, 6);
    const Vec2 cell = CellCentre(cells[static_cast<size_t>(platform::Random::Range(0, static_cast<int>(cells.size())))]);
    SCOPED_TRACE("move " + std::to_string(move) + ", kind " + std::to_string(kind));
    switch (kind) {
      case 0:  // onto the board
        player.Drag(Marker(item), cell, 4);
        break;
      case 1:  // into storage
        player.Drag(Marker(item), StorageCentre() + Vec2{platform::Random::Range(-3.f, 3.f) * CellPixels(), 0}, 4);
        break;
      case 2:  // off every zone
        player.Drag(Marker(item), OffEveryZone(), 4);
        break;
      case 3:  // through the turn zone, then onto the board
        PressAndDrag(item, RotateCentre());
        player.MoveTo(cell);
        player.Release(cell);
        break;
      case 4:  // turned with the second touch, then let go
        PressAndDrag(item, cell);
        player.SecondTouchTap(cell);
        player.Release(cell);
        break;
      default:  // the phase switched off mid-drag, and on again
        PressAndDrag(item, cell);
        screen.Root->SetActive(false);
        player.Release(cell);
        screen.Root->SetActive(true);
        runtime.Step();
        break;
    }
    EXPECT_FALSE(Dragging());
  }
  EXPECT_EQ(ExpectEveryItemInOnePlace().size(), items);
}

}  // namespace
