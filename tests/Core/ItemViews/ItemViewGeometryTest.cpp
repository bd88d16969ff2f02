// Where an item view draws its item: the picture over the Equip cells, the cell markers laid out
// from the unturned shape and turned with the item, and the hit test on the Equip markers. The
// backpack places items from these screen rectangles, so they must agree with the item model's
// turned shape exactly.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "Core/GameData/VorlenDataAsset.h"
#include "ItemViewFixture.h"
#include "StateChannels/TypedRuntimeVariables.h"

namespace {

using namespace itemviewtest;

// Centres sorted top to bottom, then left to right, rounded to a tenth of a pixel.
std::vector<Vec2> Sorted(std::vector<Vec2> points) {
  for (Vec2& p : points) p = {std::round(p.x * 10) / 10, std::round(p.y * 10) / 10};
  std::sort(points.begin(), points.end(), [](Vec2 a, Vec2 b) { return a.y != b.y ? a.y > b.y : a.x < b.x; });
  return points;
}

std::vector<Vec2> Centres(VorlenItemAgent& view, ItemSlotType type) {
  std::vector<Vec2> centres;
  for (ItemSlotAgent* marker : ItemViewTest::Markers(view, type)) centres.push_back(marker->LayoutRect()->WorldCenter());
  return Sorted(centres);
}

float Normalised(float degrees) {
  float d = std::fmod(degrees, 360.f);
  if (d < 0) d += 360;
  if (d > 359.5f) d -= 360;
  return d;
}

class ItemViewGeometryTest : public ItemViewTest {};

TEST_F(ItemViewGeometryTest, PictureCoversTheEquipCellsAndTheGridSitsUnderIt) {
  // 3 x 2, Equip cells in the top row only.
  auto& view = View(Def("tray", 3, 2, {"Equip", "Equip", "Equip", "Empty", "Empty", "Empty"}), 0, {100, 200});
  const Vec2 origin = view.GetNode().Position();
  const float cell = CellPixels();

  const Rect picture = view.ImageLayoutRect->WorldBounds();
  EXPECT_NEAR(picture.width, 3 * cell, 0.01f);
  EXPECT_NEAR(picture.height, 1 * cell, 0.01f);
  EXPECT_TRUE(Near(view.ImageLayoutRect->WorldCenter(), origin));

  // The grid is shifted down by half a cell: its top row lies exactly under the picture.
  EXPECT_EQ(Centres(view, ItemSlotType::Equip),
            Sorted({origin + Vec2{-cell, 0}, origin, origin + Vec2{cell, 0}}));
  EXPECT_EQ(Centres(view, ItemSlotType::Empty),
            Sorted({origin + Vec2{-cell, -cell}, origin + Vec2{0, -cell}, origin + Vec2{cell, -cell}}));
}

// For every rotation, the markers stand where the model's turned shape puts its cells around the
// centre of its Equip cells, the picture covers the turned Equip box, and Chain markers stay
// upright while the rest turns.
TEST_F(ItemViewGeometryTest, TurnedItemsMatchTheModelsTurnedShape) {
  const VorlenItemDataAsset* hook = Def("hook", 3, 3,
                                        {"Equip", "Chain", "Empty",  //
                                         "Equip", "Empty", "Empty",  //
                                         "Equip", "Equip", "Chain"});
  for (int degree : {0, 90, 180, 270}) {
    SCOPED_TRACE(degree);
    auto& view = View(hook, degree, {-150, 100});
    const Vec2 origin = view.GetNode().Position();
    const float cell = CellPixels();

    Vec2Int start, end;
    hook->GetBoundaryEquipSlot(start, end, degree);
    const Vec2 boxCentre{(start.x + end.x) / 2.f, (start.y + end.y) / 2.f};
    const int cols = hook->GetCol(degree);
    std::vector<Vec2> equip, chain;
    const auto& turned = hook->GetSlots(degree);
    for (int i = 0; i < static_cast<int>(turned.size()); ++i) {
      const Vec2 at = origin + Vec2{(i % cols - boxCentre.x) * cell, -(i / cols - boxCentre.y) * cell};
      if (turned[i]->SlotType == ItemSlotType::Equip) equip.push_back(at);
      if (turned[i]->SlotType == ItemSlotType::Chain) chain.push_back(at);
    }
    EXPECT_EQ(Centres(view, ItemSlotType::Equip), Sorted(equip));
    EXPECT_EQ(Centres(view, ItemSlotType::Chain), Sorted(chain));

    const Rect picture = view.ImageLayoutRect->WorldBounds();
    EXPECT_NEAR(picture.width, (end.x - start.x + 1) * cell, 0.01f);
    EXPECT_NEAR(picture.height, (end.y - start.y + 1) * cell, 0.01f);

    for (ItemSlotAgent* marker : Markers(view, ItemSlotType::Equip))
      EXPECT_NEAR(Normalised(marker->GetNode().Rotation()), static_cast<float>(degree), 0.01f);
    for (ItemSlotAgent* marker : Markers(view, ItemSlotType::Chain))
      EXPECT_NEAR(Normalised(marker->GetNode().Rotation()), 0.f, 0.01f);
  }
}

TEST_F(ItemViewGeometryTest, TheViewFollowsLaterTurnsOfItsItem) {
  const VorlenItemDataAsset* fang = Def("fang", 1, 3, {"Chain", "Equip", "Equip"});
  auto& view = View(fang, 0);
  auto& reference = View(fang, 90, {0, 0});
  runtime.Step();
  view.Item()->SetDegree(90);
  EXPECT_EQ(Centres(view, ItemSlotType::Equip), Centres(reference, ItemSlotType::Equip));
  EXPECT_EQ(Centres(view, ItemSlotType::Chain), Centres(reference, ItemSlotType::Chain));
  for (ItemSlotAgent* marker : Markers(view, ItemSlotType::Chain))
    EXPECT_NEAR(Normalised(marker->GetNode().Rotation()), 0.f, 0.01f);
}

TEST_F(ItemViewGeometryTest, OnlyEquipMarkersAreTheItemEdgesIncluded) {
  // Equip cells at x = -25 and +25 pixels from the origin, Chain at +75, Empty at +125.
  auto& view = View(Def("row", 4, 1, {"Equip", "Equip", "Chain", "Empty"}), 0);
  const Vec2 o = view.GetNode().Position();
  struct Case {
    const char* name;
    Vec2 offset;
    bool inside;
  };
  const Case cases[] = {
      {"an Equip centre", {-25, 0}, true},
      {"the edge two Equip markers share", {0, 0}, true},
      {"the outer left edge", {-50, 0}, true},
      {"just past the outer left edge", {-50.2f, 0}, false},
      {"the top edge", {25, 25}, true},
      {"just above the top edge", {25, 25.2f}, false},
      {"the edge an Equip marker shares with a Chain one", {50, 0}, true},
      {"a Chain centre", {75, 0}, false},
      {"an Empty centre", {125, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(view.IsInPoint(o + c.offset), c.inside) << c.name;
}

TEST_F(ItemViewGeometryTest, InitialisingAgainReplacesTheShape) {
  auto& view = View(Def("bar", 2, 1, {"Equip", "Equip"}), 0);
  const Vec2 o = view.GetNode().Position();
  EXPECT_TRUE(view.IsInPoint(o + Vec2{25, 0}));
  Vorlen::Core::VorlenItem stick(Def("stick", 1, 1, {"Equip"}), 0);
  view.Initialize(stick);
  EXPECT_EQ(view.SlotAgents().size(), 1u);
  EXPECT_FALSE(view.IsInPoint(o + Vec2{40, 0}));
  runtime.Step();
  EXPECT_EQ(view.SlotLayoutRect->GetNode().ChildCount(), 1u);
  // The old item no longer turns the view.
  items.front()->SetDegree(90);
  EXPECT_NEAR(view._rotLayoutRect->GetNode().LocalRotation(), 0.f, 0.01f);
}

TEST_F(ItemViewGeometryTest, MarkersShowAndLightAsAsked) {
  look.GameData = Add<Vorlen::GameAssets::VorlenDataAsset>(
      "Data/Game", R"({"type": "VorlenDataAsset", "gradeColor": {"keys": ["Rare"], "values": ["#3366ff"]}})");
  auto& view = View(Def("charm", 2, 1, {"Equip", "Chain"}, {{"grade", "Rare"}}), 0);
  ItemSlotAgent* equip = Markers(view, ItemSlotType::Equip)[0];
  ItemSlotAgent* chain = Markers(view, ItemSlotType::Chain)[0];
  const auto tile = [](ItemSlotAgent* marker) { return marker->GetNode().Find("Tile"); };

  // Built: Equip markers in the grade colour and shown, Chain markers hidden.
  EXPECT_EQ(tile(equip)->GetComponent<Image>()->GetColor(), Color::FromRgba8(0x33, 0x66, 0xff));
  EXPECT_TRUE(tile(equip)->ActiveSelf());
  EXPECT_FALSE(tile(chain)->ActiveSelf());

  view.DisplayChainItemSlot(true, true);
  EXPECT_TRUE(tile(chain)->ActiveSelf());
  chain->LightUpSlot(true);
  EXPECT_TRUE(chain->IsLightUp());
  EXPECT_EQ(tile(chain)->GetComponent<Image>()->GetColor(), look.ChainLitColor);
  // An Equip marker has no light and keeps its state.
  equip->LightUpSlot(true);
  EXPECT_FALSE(equip->IsLightUp());

  // Hidden without the light: every Chain marker goes dark; the Equip markers are left alone.
  view.DisplayChainItemSlot(false, false);
  EXPECT_FALSE(chain->IsLightUp());
  EXPECT_FALSE(tile(chain)->ActiveSelf());
  EXPECT_TRUE(tile(equip)->ActiveSelf());
}

TEST_F(ItemViewGeometryTest, LockedItemsAreTintedWhileTheBattleViewKeepsItsColour) {
  auto* interactable = Add<Tesk::Tools::RuntimeVariableBool>("Variables/Interactable", R"({"type": "RuntimeVariableBool", "value": true})");
  const VorlenItemDataAsset* stick = Def("stick", 1, 1, {"Equip"});
  auto& inRun = View(stick, 0);
  inRun._interactableItem = interactable;
  auto& battle = View<Vorlen::Core::BattleGameItemAgent>(stick, 0);
  battle._interactableItem = interactable;
  // The listeners are taken when the views are enabled.
  inRun.SetEnabled(false);
  inRun.SetEnabled(true);
  battle.SetEnabled(false);
  battle.SetEnabled(true);

  interactable->SetValue(false);
  EXPECT_EQ(inRun._itemImage->GetColor(), inRun._inActiveColor);
  EXPECT_EQ(battle._itemImage->GetColor(), Color::White());
  interactable->SetValue(true);
  EXPECT_EQ(inRun._itemImage->GetColor(), Color::White());

  // Disabled, the view stops listening.
  inRun.SetEnabled(false);
  interactable->SetValue(false);
  EXPECT_EQ(inRun._itemImage->GetColor(), Color::White());
}

}  // namespace
