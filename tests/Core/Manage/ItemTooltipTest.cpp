// The item tooltip as a player meets it: lift the finger off an item and its tooltip shows the
// item's texts in the chosen language, above the item and inside the screen, wherever the item
// lies; it goes on a new selection, when the battle ends it and when its item is sold.
#include <gtest/gtest.h>

#include <string>

#include "Core/Item/VorlenItemStatusView.h"
#include "Global/Vorlen.h"
#include "ManageScreenFixture.h"
#include "platform/ui/Text.h"

namespace {

using namespace managetest;
using Vorlen::Core::VorlenItemStatusView;

class Tooltip : public ManageScreenTest {
 public:
  Tooltip() {
    // Made in code: a data file cannot leave the category out.
    plain.Id = "Plain";
    plain.Name = "ItemName_WoodenSword";
    plain.Description = "ItemDesc_Plain";
    plain.Category = VorlenItemCategory::None;
    plain.Grade = VorlenItemGrade::Rare;
    plain.SetShape(1, 1, {Vorlen::Core::ItemSlot(ItemSlotType::Equip)});
  }
  void BuildIn(const std::string& language) {
    Build(language);
    view = screen.Tooltip;
  }
  std::string Line(const char* name) const {
    const Node* node = view->_statusView->Find(name);
    return node != nullptr ? node->GetComponent<Text>()->GetText() : "(missing " + std::string(name) + ")";
  }
  std::string WeaponLine(const char* name) const { return view->_weaponGroup->Find(name)->GetComponent<Text>()->GetText(); }
  Rect CardBox() const { return view->_layoutRect->WorldBounds(); }
  Rect ScreenBox() const { return RectTransform::Of(*screen.Root).WorldBounds(); }
  static bool Inside(const Rect& inner, const Rect& outer) {
    const float e = 0.01f;
    return inner.xMin() >= outer.xMin() - e && inner.xMax() <= outer.xMax() + e && inner.yMin() >= outer.yMin() - e &&
           inner.yMax() <= outer.yMax() + e;
  }

  VorlenItemStatusView* view = nullptr;
  VorlenItemDataAsset plain;
};

TEST_F(Tooltip, ShowsTheItemsTextsInTheChosenLanguage) {
  struct Case {
    const char* language;
    const char* item;
    std::string title, grade, category, description;
    bool weaponLines;
    std::string cooldown, damage;
  };
  const Case cases[] = {
      {"eng", "WoodenSword", "Wooden Sword", "Common", "⚔️ Weapon", "Slashes the front enemy every 1.6 s.", true, "1.6s", "4 ~ 6"},
      {"eng", "FoxCub", "Fox Cub", "Rare", "🐾 Pet", "A fox joins the fight and bites every 1.8 s.", true, "1.8s", "3 ~ 5"},
      {"eng", "HoneyBread", "Honey Bread", "Uncommon", "🍖 Food", "Restores 30 HP every 5.0 s.", false, "", ""},
      // No category: a single space; a description key the table lacks shows the key itself.
      {"eng", "Plain", "Wooden Sword", "Rare", " ", "ItemDesc_Plain", false, "", ""},
      {"kor", "WoodenSword", "나무 검", "일반", "⚔️ 무기", "1.6초마다 앞의 적을 벱니다.", true, "1.6s", "4 ~ 6"},
  };
  BuildIn("eng");
  auto* language = db.Load<Tesk::Tools::StoredVariableString>("Channels/GameLanguage");
  const auto* gameData = db.Load<Vorlen::GameAssets::VorlenDataAsset>("Data/GameData");
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.language) + " " + c.item);
    language->SetValue(c.language);
    ManageGameItemAgent& item = Stored(std::string(c.item) == "Plain" ? &plain : Data(c.item), StorageCentre());
    player.Tap(Marker(item));
    ASSERT_TRUE(view->IsShown());
    EXPECT_EQ(Line("Title"), c.title);
    EXPECT_EQ(Line("Grade"), c.grade);
    EXPECT_EQ(Line("Category"), c.category);
    EXPECT_EQ(Line("Description"), c.description);
    EXPECT_EQ(view->_weaponGroup->ActiveSelf(), c.weaponLines);
    if (c.weaponLines) {
      EXPECT_EQ(WeaponLine("Cooldown"), c.cooldown);
      EXPECT_EQ(WeaponLine("Damage"), c.damage);
    }
    EXPECT_EQ(view->_statusView->Find("Title")->GetComponent<Text>()->GetColor(), gameData->GetGradeColor(item.ItemData()->Grade));
    Destroy(&item.GetNode());
    runtime.Step();
  }
}

TEST(TooltipNumbers, OneDecimalRoundsHalvesAwayFromZero) {
  EXPECT_EQ(VorlenItemStatusView::FormatOneDecimal(2), "2.0");
  EXPECT_EQ(VorlenItemStatusView::FormatOneDecimal(1.5f), "1.5");
  EXPECT_EQ(VorlenItemStatusView::FormatOneDecimal(1.25f), "1.3");
  EXPECT_EQ(VorlenItemStatusView::FormatOneDecimal(0.04f), "0.0");
}

TEST_F(Tooltip, StandsAboveItsItemAndInsideTheScreenAtEveryCorner) {
  BuildIn("eng");
  const Rect screenBox = ScreenBox();
  const float margin = CellPixels();
  const Vec2 corners[] = {{screenBox.xMin() + margin, screenBox.yMin() + margin},
                          {screenBox.xMax() - margin, screenBox.yMin() + margin},
                          {screenBox.xMin() + margin, screenBox.yMax() - margin},
                          {screenBox.xMax() - margin, screenBox.yMax() - margin}};
  const char* names[] = {"bottom left", "bottom right", "top left", "top right"};
  for (int i = 0; i < 4; ++i) {
    SCOPED_TRACE(names[i]);
    ManageGameItemAgent& item = Stored("WoodenSword", StorageCentre());
    // Lying at the corner (a stored item can be anywhere on screen once dragged there).
    item.LayoutRect()->SetPosition(corners[i]);
    runtime.Step();
    player.Tap(Marker(item));
    ASSERT_EQ(view->ShownView().Get(), &item);
    EXPECT_TRUE(Inside(CardBox(), screenBox)) << "card " << CardBox().xMin() << ".." << CardBox().xMax() << " x " << CardBox().yMin()
                                              << ".." << CardBox().yMax();
    const Rect itemBox = item.SlotLayoutRect->WorldBounds();
    if (i < 2) {
      EXPECT_GE(CardBox().yMin(), itemBox.yMax()) << "with room above, the card clears the item";
    }
    const Vec2 itemCentre = itemBox.center();
    EXPECT_LE(std::abs(CardBox().center().x - itemCentre.x), CardBox().size().x / 2) << "beside its item";
    Destroy(&item.GetNode());
    runtime.Step();
  }
}

TEST_F(Tooltip, ClearsChainCellsStandingOnTopOfTheItem) {
  BuildIn("eng");
  view->_noChainOffsetY = 20;
  view->_chainOffsetY = 140;
  const float scale = canvasNode->LossyScale().y;
  // The moon charm: an Equip cell over a Chain cell. Turned upside down the Chain cell is on top.
  for (int degree : {0, 180, 90}) {
    SCOPED_TRACE(degree);
    ManageGameItemAgent& charm = Stored("MoonCharm", StorageCentre());
    charm.Item()->SetDegree(degree);
    player.Tap(Marker(charm));
    const float gap = CardBox().yMin() - charm.SlotLayoutRect->WorldBounds().yMax();
    const float offset = degree == 180 ? view->_chainOffsetY : view->_noChainOffsetY;
    EXPECT_NEAR(gap, offset * scale, 0.05f);
    Destroy(&charm.GetNode());
    runtime.Step();
  }
}

TEST_F(Tooltip, GoesOnANewSelectionTheBattlesEndAndWhenItsItemIsSold) {
  BuildIn("eng");
  ManageGameItemAgent& bread = Stored("HoneyBread", StorageCentre());
  ManageGameItemAgent& dagger = Stored("IronDagger", StorageCentre() + Vec2{CellPixels() * 3, 0});

  player.Tap(Marker(bread));
  ASSERT_TRUE(view->IsShown());
  player.Tap(OffEveryZone());
  EXPECT_FALSE(view->IsShown()) << "a tap on an empty spot";

  player.Tap(Marker(bread));
  player.Tap(Marker(dagger));
  EXPECT_EQ(view->ShownView().Get(), &dagger) << "a tap on another item";
  EXPECT_EQ(Line("Title"), "Iron Dagger");

  // The battle's start and end raise the tooltip event with none.
  channels.ShowItemTooltip->RaiseEvent({});
  EXPECT_FALSE(view->IsShown());
  channels.ShowItemTooltip->RaiseEvent({});
  EXPECT_FALSE(view->IsShown()) << "none while hidden changes nothing";

  // Shown for the bread, whose view then goes (sold, or a board rebuilt): the tooltip goes too.
  player.Tap(Marker(bread));
  ASSERT_TRUE(view->IsShown());
  Destroy(&bread.GetNode());
  runtime.Step();
  runtime.Step();
  EXPECT_FALSE(view->IsShown());
}

}  // namespace
