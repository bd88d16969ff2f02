// Touching items on the manage screen selects them: the front-most item under the finger, on its
// picture in storage or on its Equip cells in the backpack, unless something else lies over it;
// locks and popups decide whether a press or a release counts, and the monster backpack preview
// counts them always.
#include <gtest/gtest.h>

#include <string>

#include "Core/Item/BattleEnemyInteractableItemAgent.h"
#include "Core/Item/ItemSlotAgent.h"
#include "ManageScreenFixture.h"
#include "platform/ui/Image.h"

namespace {

using namespace managetest;

// Every test starts with the same three views: the bread in storage, the sword and the diagonal on
// the board. The views are looked up after Build, and their pointers stay valid for a test as long
// as it does not destroy the nodes.
class Selection : public ManageScreenTest {
 public:
  Selection() {
    // Equip cells on one diagonal of a 2 x 2 shape: the picture covers the two empty cells too.
    db.AddMemoryAsset("Items/Diagonal", R"({"type": "VorlenItemDataAsset", "id": "Diagonal", "name": "ItemName_Diagonal",
        "cols": 2, "rows": 2, "slots": ["Equip", "Empty", "Empty", "Equip"]})");
    // With eight cells to a row, 18 and 26 are column 2 of rows 2 and 3, so the sword stands
    // upright. The diagonal's 20 and 29 are row 2, column 4 and row 3, column 5, which leaves
    // cells 21 and 28 inside its shape but not part of it.
    Place("WoodenSword", 0, {18, 26});
    Place("Diagonal", 0, {20, 29});
    Build();
    bread = &Stored("HoneyBread", StorageCentre());
    sword = &OnBoard("WoodenSword");
    diagonal = &OnBoard("Diagonal");
  }
  // The screen point of a cell of the view's unturned shape, whatever its kind.
  Vec2 ShapeCell(ManageGameItemAgent& view, int index) {
    // Marker nodes are named after their index in the unturned shape, counted row by row. In the 2
    // x 2 diagonal, 1 is the empty top right cell and 3 the Equip cell at the bottom right.
    for (Vorlen::Core::ItemSlotAgent* marker : view.SlotAgents())
      if (marker->GetNode().Name() == std::to_string(index)) return marker->LayoutRect()->WorldCenter();
    // This failure does not stop the test: the caller goes on with the point (0, 0).
    ADD_FAILURE() << "no cell " << index;
    return {};
  }

  ManageGameItemAgent* bread = nullptr;
  ManageGameItemAgent* sword = nullptr;
  ManageGameItemAgent* diagonal = nullptr;
};

TEST_F(Selection, TheFrontMostItemUnderTheFingerIsSelected) {
  ManageGameItemAgent& dagger = Stored("IronDagger", Marker(*bread));
  player.Tap(Marker(dagger));
  EXPECT_EQ(Selected(), &dagger) << "made later, drawn in front";
  // Neither item moves, so the second tap hits the same point and sibling order alone decides the
  // result, not which view was made first.
  bread->GetNode().SetAsLastSibling();
  player.Tap(Marker(dagger));
  EXPECT_EQ(Selected(), bread);
}

TEST_F(Selection, StoredItemsAreHitOnTheirPictureAndPlacedOnesOnTheirEquipCells) {
  ManageGameItemAgent& stored = Stored("Diagonal", StorageCentre() + Vec2{CellPixels() * 3, 0});
  player.Tap(ShapeCell(stored, 1));
  EXPECT_EQ(Selected(), &stored) << "an empty cell inside the stored item's picture";
  // The stored item is still selected here, so an empty selection shows that this tap was handled
  // and missed, not that nothing happened.
  player.Tap(ShapeCell(*diagonal, 1));
  EXPECT_EQ(Selected(), nullptr) << "the same cell of the placed item is not part of it";
  player.Tap(ShapeCell(*diagonal, 3));
  EXPECT_EQ(Selected(), diagonal);
}

TEST_F(Selection, APressOnSomethingOverAnItemSelectsNothing) {
  // Selecting the bread first gives the covered tap something to clear: both the selection and the
  // tooltip must go.
  player.Tap(Marker(*bread));
  ASSERT_EQ(Selected(), bread);
  ASSERT_TRUE(screen.Tooltip->IsShown());
  // A button lying over the bread.
  Node& button = *screen.Root->CreateChild("Button");
  RectTransform::Of(button).SetSizeDelta({200, 200});
  RectTransform::Of(button).SetPosition(Marker(*bread));
  button.AddComponent<Image>();
  runtime.Step();
  player.Tap(Marker(*bread));
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(screen.Tooltip->IsShown());
}

TEST_F(Selection, LocksAndPopupsDecideWhetherATouchCounts) {
  struct Case {
    const char* name;
    bool unlocked, popupOpen;
    // A press that counts moves the selection; a release that counts opens the tooltip of the
    // selected item.
    bool pressCounts, releaseCounts;
  };
  const Case cases[] = {
      {"free", true, false, true, true},
      {"a popup open", true, true, false, true},
      {"items locked", false, false, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each round begins with the sword selected, its chain light on and its tooltip open, which
    // the expectations below rely on.
    player.Tap(Marker(*sword));
    ASSERT_EQ(Selected(), sword);
    ASSERT_TRUE(sword->IsRefreshingChainSlots());
    channels.IsInteractableItem->SetValue(c.unlocked);
    channels.IsPopupOpen->SetValue(c.popupOpen);
    player.Press(Marker(*bread));
    EXPECT_FALSE(sword->IsRefreshingChainSlots()) << "the old selection's chain light stops on every press";
    EXPECT_EQ(Selected(), c.pressCounts ? bread : sword);
    EXPECT_EQ(screen.Tooltip->IsShown(), !c.pressCounts) << "a counted press closes the old tooltip";
    player.Release(Marker(*bread));
    // This holds in all three rows for different reasons. Free: the press closed the sword's
    // tooltip and the release opened the bread's. Popup open: the press closed nothing and the
    // release counts. Locked: neither counts, so the sword's old tooltip simply stays.
    EXPECT_EQ(screen.Tooltip->IsShown(), c.releaseCounts || !c.pressCounts);
    if (c.pressCounts && c.releaseCounts) {
      EXPECT_EQ(screen.Tooltip->ShownView().Get(), bread);
    }
    // Without this reset the next round's tap on the sword would be refused and its first
    // assertion would fail.
    channels.IsInteractableItem->SetValue(true);
    channels.IsPopupOpen->SetValue(false);
  }
}

TEST_F(Selection, AReleasedItemInTheBackpackComesToTheFrontWithItsChainLight) {
  // If the sword were already the last sibling, the check after the tap would pass without any
  // move.
  ASSERT_NE(sword->GetNode().SiblingIndex(), static_cast<int>(sword->GetNode().Parent()->ChildCount()) - 1);
  player.Tap(Marker(*sword));
  EXPECT_EQ(sword->GetNode().SiblingIndex(), static_cast<int>(sword->GetNode().Parent()->ChildCount()) - 1);
  EXPECT_TRUE(sword->IsRefreshingChainSlots());
  player.Tap(OffEveryZone());
  EXPECT_EQ(Selected(), nullptr);
  EXPECT_FALSE(sword->IsRefreshingChainSlots());
  EXPECT_FALSE(screen.Tooltip->IsShown());
}

TEST_F(Selection, TheMonsterPreviewCountsEveryTouch) {
  // A selection variable of its own keeps the preview's choice apart from the one the manage
  // screen writes.
  auto* enemySelection = [&] {
    db.AddMemoryAsset("Channels/EnemySelection", R"({"type": "RuntimeVariableVorlenItemAgent"})");
    return db.Load<Vorlen::GameAssets::RuntimeVariableVorlenItemAgent>("Channels/EnemySelection");
  }();
  // The screen's own selection listens to the same touch event, so it is switched off and the
  // preview alone answers the tap.
  screen.Selection->SetEnabled(false);
  Node* preview = Instantiate(screen.Root, "Preview", [&](Node& node) {
    auto& agent = node.AddComponent<Vorlen::Core::BattleEnemyInteractableItemAgent>();
    agent._itemLayer = Vorlen::Core::ItemViewLayerMask;
    agent._interactableItem = channels.IsInteractableItem;
    agent._isPopupOpen = channels.IsPopupOpen;
    agent._selectItem = enemySelection;
    agent.collectionVorlenGameItemAgent = channels.ManageItemViews;
    agent._touchPressEvent = screen.Touch;
  });
  // Both refusals at once: locked items refuse press and release on the manage screen, and an open
  // popup refuses the press.
  channels.IsInteractableItem->SetValue(false);
  channels.IsPopupOpen->SetValue(true);
  player.Tap(Marker(*bread));
  EXPECT_EQ(enemySelection->Value().Get(), bread);
  EXPECT_TRUE(screen.Tooltip->IsShown());
  channels.IsInteractableItem->SetValue(true);
  channels.IsPopupOpen->SetValue(false);
  Destroy(preview);
  runtime.Step();
}

}  // namespace
