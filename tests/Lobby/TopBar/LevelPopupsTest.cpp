// The level-up and new-available popups opened through the popup layer: what they show, what the
// save store keeps, and when the new-available popup closes itself.
#include "Lobby/TopBar/TopBarFixture.h"

namespace topbartest {
namespace {

using lobbytest::Clear;

// The container is empty here, since these tests need only the experience total and the level
// text.
class LevelUp : public TopBarScene {
 protected:
  LevelUp() : TopBarScene({}) {}
};

TEST_F(LevelUp, ShowsTheRealLevelNotTheDisplayedOne) {
  platform::KeyValueStore::Current().SetInt("Exp", 300);
  // The display value says 0, which would be level 1, while the stored 300 is exactly the
  // threshold of level 3. The two disagree on purpose, so the text reveals which one the popup
  // read.
  displays[0]->SetValue(0);
  Open(PopupType::LevelUp);
  EXPECT_TRUE(levelUp->IsActivated());
  EXPECT_TRUE(popupOpen.Value());
  EXPECT_EQ(levelText->GetText(), "3");

  // Each opening reads the level afresh.
  closePopup.RaiseEvent();
  platform::KeyValueStore::Current().SetInt("Exp", 600);
  Open(PopupType::LevelUp);
  EXPECT_EQ(levelText->GetText(), "4");
}

// Items of stage 0 and 1 around one of another stage, in container order.
const std::vector<ItemSpec> Shipped = {
    {"Sword", 0, "Common", "Weapon"}, {"Shield", 1, "Rare", "Armor"}, {"Apple", 0, "Rare", "Food"},
    {"Ring", 2, "Common", "Accessory"}, {"Stone", 0, "Common", "Magic"}, {"Boots", 1, "Common", "Armor"},
};

class NewAvailable : public TopBarScene {
 protected:
  // Two slots against the three items of stage 0, so a first clear has one item more than fits.
  explicit NewAvailable(int slots = 2) : TopBarScene(Shipped, slots) {}
};

struct OpenCase {
  const char* Name;
  // The same number is the fallback in StoredShown(), so a key that was never written reads back
  // as -999 in StoredAfter too.
  int StoredShown;            // -999: nothing stored
  int ClearedStages;          // stages 0 .. n-1 cleared
  bool StaysOpen;
  // Compared only when StaysOpen is true; a closed popup has no visible slots to list.
  std::vector<std::string> Shown;
  int StoredAfter;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const OpenCase& c, std::ostream* os) { *os << c.Name; }

class NewAvailableOpening : public NewAvailable, public ::testing::WithParamInterface<OpenCase> {};

TEST_P(NewAvailableOpening, ShowsEachClearLevelsItemsOnce) {
  const OpenCase& c = GetParam();
  // Written before Open, because the popup compares this value with the clear level while opening.
  if (c.StoredShown != -999) platform::KeyValueStore::Current().SetInt(PopupNewAvailable::SaveKey, c.StoredShown);
  for (int i = 0; i < c.ClearedStages; ++i) Clear(i);
  Open(PopupType::NewAvailable);
  EXPECT_EQ(newAvailable->IsActivated(), c.StaysOpen);
  EXPECT_EQ(popupOpen.Value(), c.StaysOpen) << "the popup layer's flag follows a popup that closed itself";
  if (c.StaysOpen) {
    EXPECT_EQ(ShownNames(), c.Shown);
  }
  EXPECT_EQ(StoredShown(), c.StoredAfter);
}

// A showing covers the current clear level alone. In ALaterClear 0 is stored and stages 0 and 1
// are cleared, so the level is 1: Shield and Boots appear, Sword and Apple do not return, and 1 is
// stored.
INSTANTIATE_TEST_SUITE_P(
    Cases, NewAvailableOpening,
    ::testing::Values(
        // The stored default -1 equals the clear level of a player without clears.
        OpenCase{"NoStageCleared", -999, 0, false, {}, -999},
        // Three items of stage 0, two slots: the first two in container order.
        OpenCase{"FirstClearFillsTheSlotsInContainerOrder", -999, 1, true, {"ItemName_Sword", "ItemName_Apple"}, 0},
        OpenCase{"AlreadyShownForThisLevel", 0, 1, false, {}, 0},
        OpenCase{"ALaterClear", 0, 2, true, {"ItemName_Shield", "ItemName_Boots"}, 1},
        OpenCase{"OneItemLeavesTheOtherSlotHidden", 1, 3, true, {"ItemName_Ring"}, 2}),
    [](const ::testing::TestParamInfo<OpenCase>& info) { return std::string(info.param.Name); });

class NewAvailableFourStages : public TopBarScene {
 protected:
  // The fourth stage has key 3, while the highest UnlockedStage in Shipped is 2.
  NewAvailableFourStages() : TopBarScene(Shipped, 2, 4) {}
};

// Stage 3 makes nothing available.
TEST_F(NewAvailableFourStages, ALevelWithoutItemsIsStoredClosesAndNeverOpensAgain) {
  for (int i = 0; i < 4; ++i) Clear(i);
  Open(PopupType::NewAvailable);
  EXPECT_FALSE(newAvailable->IsActivated());
  EXPECT_EQ(StoredShown(), 3);
  // The first opening stored 3 although it showed nothing, so this one finds the level already
  // handled.
  Open(PopupType::NewAvailable);
  EXPECT_FALSE(newAvailable->IsActivated());
  EXPECT_FALSE(popupOpen.Value());
}

TEST_F(NewAvailable, OpenedTwiceForOneLevelClosesAtOnceTheSecondTime) {
  Clear(0);
  Open(PopupType::NewAvailable);
  ASSERT_TRUE(newAvailable->IsActivated());
  closePopup.RaiseEvent();
  runtime.Step();
  ASSERT_FALSE(newAvailable->IsActivated());
  // No stage was cleared since the first showing stored 0, so the clear level still equals the
  // stored one.
  Open(PopupType::NewAvailable);
  EXPECT_FALSE(newAvailable->IsActivated());
  EXPECT_FALSE(popupOpen.Value());
}

TEST_F(NewAvailable, AClosedPopupDoesNotStandInTheWayOfTheLevelUpPopup) {
  // The battle panel asks for both on one entry: the new-available popup may close itself at once.
  platform::KeyValueStore::Current().SetInt("Exp", 100);
  // With no stage cleared this popup closes itself, and the popup layer must be free again for the
  // next request. The 100 experience stored above is the threshold of level 2.
  Open(PopupType::NewAvailable);
  Open(PopupType::LevelUp);
  EXPECT_TRUE(levelUp->IsActivated());
  EXPECT_EQ(levelText->GetText(), "2");
}

class NewAvailableThreeSlots : public TopBarScene {
 protected:
  NewAvailableThreeSlots() : TopBarScene(Shipped, 3) {}
};

TEST_F(NewAvailableThreeSlots, SlotsLeftFromAnEarlierShowingAreHidden) {
  Clear(0);
  Open(PopupType::NewAvailable);
  // Asserted first because the third slot must really have held Stone; otherwise finding it hidden
  // later would prove nothing.
  ASSERT_EQ(ShownNames(), (std::vector<std::string>{"ItemName_Sword", "ItemName_Apple", "ItemName_Stone"}));
  closePopup.RaiseEvent();
  Clear(1);
  Open(PopupType::NewAvailable);
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"ItemName_Shield", "ItemName_Boots"}));
  // The popup is open at this point, so the slot's own flag has to be off, not just that of a
  // parent.
  EXPECT_FALSE(elements[2]->GetNode().ActiveSelf());
}

TEST_F(NewAvailableThreeSlots, EachSlotShowsItsItemsViewGradeColourAndCategoryGlyph) {
  Clear(0);
  Open(PopupType::NewAvailable);
  struct Expect {
    const char* Id;
    VorlenItemGrade Grade;
    const char* Category;
  };
  const Expect expected[] = {{"Sword", VorlenItemGrade::Common, "emoji_Weapon"},
                             {"Apple", VorlenItemGrade::Rare, "emoji_Food"},
                             {"Stone", VorlenItemGrade::Common, "emoji_Magic"}};
  // With equal colours the checks below would pass whatever grade a slot used.
  ASSERT_NE(grades->GetGradeColor(VorlenItemGrade::Common), grades->GetGradeColor(VorlenItemGrade::Rare));
  for (size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(expected[i].Id);
    PopupNewAvailableElement& slot = *elements[i];
    ASSERT_TRUE(slot._vorlenItemAgent->Initialized());
    // The view must hold the very entry the popup picked for this index, which ties slot order to
    // the order of NewItems().
    EXPECT_EQ(slot._vorlenItemAgent->ItemData(), newAvailable->NewItems()[i]);
    EXPECT_EQ(slot._vorlenItemAgent->ItemData()->Id, expected[i].Id);
    EXPECT_EQ(slot._itemName->Text()->GetColor(), grades->GetGradeColor(expected[i].Grade));
    EXPECT_EQ(slot._categoryText->Text()->GetText(), expected[i].Category);
  }
}

TEST_F(NewAvailable, AnItemWithoutACategoryShowsASingleSpace) {
  // Item files refuse the category None, so this definition is made in code.
  Vorlen::GameAssets::VorlenItemDataAsset plain;
  plain.Name = "ItemName_Plain";
  plain.Category = VorlenItemCategory::None;
  // Leaves a glyph from an earlier item in place, so the space must come from Initialize and not
  // from an empty start.
  elements[0]->_categoryText->Text()->SetText("emoji_Weapon");
  elements[0]->Initialize(&plain);
  EXPECT_EQ(elements[0]->_categoryText->Text()->GetText(), " ");
  // ActiveSelf is asked because the popup was never opened: its inactive card would make
  // ActiveInHierarchy false for any slot.
  EXPECT_TRUE(elements[0]->GetNode().ActiveSelf());
}

TEST_F(NewAvailable, AnEmptyEntryLeavesItsSlotHidden) {
  // Slots are built active, so this one is switched off first; Initialize with no item must not
  // switch it on.
  elements[0]->GetNode().SetActive(false);
  elements[0]->Initialize(nullptr);
  EXPECT_FALSE(elements[0]->GetNode().ActiveSelf());
}

TEST_F(NewAvailable, ADestroyedSlotIsSkipped) {
  platform::Destroy(&elements[0]->GetNode());
  runtime.Step();
  // The fixture keeps plain pointers, and ShownNames() would follow the dead one. The popup's own
  // list of slots is left untouched.
  elements.erase(elements.begin());
  Clear(0);
  Open(PopupType::NewAvailable);
  EXPECT_TRUE(newAvailable->IsActivated());
  // Sword belonged to the destroyed slot 0 and is dropped. Apple stays in slot 1 and does not move
  // up.
  EXPECT_EQ(ShownNames(), (std::vector<std::string>{"ItemName_Apple"})) << "each item keeps its own slot";
}

}  // namespace
}  // namespace topbartest
