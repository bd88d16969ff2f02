// The live chain highlight of a selected or dragged item: each frame, its Chain markers light
// where the chain condition holds for the items lying under them, by the rules of the chain
// ability's condition type.
#include <gtest/gtest.h>

#include "Core/AllocationCounter.h"
#include "ItemViewFixture.h"

namespace {

using namespace itemviewtest;

nlohmann::json Chain(const std::string& conditionType, nlohmann::json condition) {
  return {{"chainAbility",
           {{"type", "ChainAbilityAlwaysMaximumDamage"}, {"chainConditionType", conditionType}, {"chainCondition", condition}}}};
}
const nlohmann::json Weapons = {{"type", "ChainAbilityConditionCategory"}, {"category", "Weapon"}};
const nlohmann::json SameItems = {{"type", "ChainAbilityConditionEqualItem"}};
const nlohmann::json AnyItem = {{"type", "ChainAbilityConditionItemExist"}};

class ChainHighlightTest : public ItemViewTest {
 protected:
  // Chain markers 100 canvas units left and right of the origin.
  const VorlenItemDataAsset* Sides(const std::string& name, const nlohmann::json& chain) {
    return Def(name, 3, 1, {"Chain", "Equip", "Chain"}, chain);
  }
  const VorlenItemDataAsset* Stick(const std::string& name, const std::string& category = "Weapon") {
    return Def(name, 1, 1, {"Equip"}, {{"category", category}});
  }
  // Selects the view as the touch handler does, then lets one frame run.
  void Highlight(VorlenGameItemAgent& view) {
    view.DisplayChainItemSlot(true, true);
    runtime.Step();
  }
};

TEST_F(ChainHighlightTest, AndLightsEveryMarkerExactlyWhenTheListPasses) {
  struct Case {
    const char* name;
    bool sameDefinition;
    std::vector<bool> lit;
  };
  const Case cases[] = {{"two of one item", true, {true, true}}, {"two different items", false, {false, false}}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& owner = View(Sides(std::string("pair") + c.name, Chain("And", SameItems)), 0, {0, 0});
    const VorlenItemDataAsset* left = Stick(std::string("left") + c.name);
    View(left, 0, {-100, 0});
    View(c.sameDefinition ? left : Stick(std::string("right") + c.name), 0, {100, 0});
    Highlight(owner);
    EXPECT_EQ(Lit(owner), c.lit);
    for (const auto& handle : collection->List()) Destroy(&handle->GetNode());
    runtime.Step();
    collection->Clear();
  }
}

TEST_F(ChainHighlightTest, AnItemUnderTwoMarkersLightsOnlyTheFirst) {
  // Two Chain markers stacked above the Equip cell, 200 and 100 canvas units over the origin.
  auto& owner = View(Def("tower", 1, 3, {"Chain", "Chain", "Equip"}, Chain("Count", Weapons)), 0, {0, 0});
  auto& bar = View(Def("bar", 1, 2, {"Equip", "Equip"}, {{"category", "Weapon"}}), 0, {0, 150});
  ASSERT_TRUE(bar.IsInPoint(Markers(owner, ItemSlotType::Chain)[0]->LayoutRect()->WorldCenter()));
  ASSERT_TRUE(bar.IsInPoint(Markers(owner, ItemSlotType::Chain)[1]->LayoutRect()->WorldCenter()));
  Highlight(owner);
  EXPECT_EQ(Lit(owner), (std::vector<bool>{true, false}));
}

TEST_F(ChainHighlightTest, SingleTestsGoMarkerByMarker) {
  struct Case {
    const char* name;
    std::string leftCategory, rightCategory;
    std::vector<bool> lit;
  };
  const Case cases[] = {
      {"both pass", "Weapon", "Weapon", {true, true}},
      {"only the right passes", "Food", "Weapon", {false, true}},
      {"neither passes", "Food", "Armor", {false, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto& owner = View(Sides(std::string("whet") + c.name, Chain("Each", Weapons)), 0, {0, 0});
    View(Stick(std::string("l") + c.name, c.leftCategory), 0, {-100, 0});
    View(Stick(std::string("r") + c.name, c.rightCategory), 0, {100, 0});
    Highlight(owner);
    EXPECT_EQ(Lit(owner), c.lit);
    for (const auto& handle : collection->List()) Destroy(&handle->GetNode());
    runtime.Step();
    collection->Clear();
  }
}

TEST_F(ChainHighlightTest, NoExistLightsWhileNothingLiesUnderTheMarkers) {
  auto& owner = View(Sides("lonely", Chain("NoExist", AnyItem)), 0, {0, 0});
  Highlight(owner);
  EXPECT_EQ(Lit(owner), (std::vector<bool>{true, true}));

  auto& stick = View(Stick("stick"), 0, {100, 0});
  runtime.Step();
  EXPECT_EQ(Lit(owner), (std::vector<bool>{false, false}));

  // A view destroyed with its screen drops out of the collection's walk.
  Destroy(&stick.GetNode());
  runtime.Step();
  runtime.Step();
  EXPECT_EQ(Lit(owner), (std::vector<bool>{true, true}));
}

TEST_F(ChainHighlightTest, TheHighlightRunsOnlyWhileSelectedAndShown) {
  auto& owner = View(Sides("whet", Chain("Each", Weapons)), 0, {0, 0});
  auto& stick = View(Stick("stick"), 0, {300, 0});
  Highlight(owner);
  EXPECT_EQ(Lit(owner), (std::vector<bool>{false, false}));

  // It follows the items frame by frame.
  stick._layoutRect->SetAnchoredPosition({-100, 0});
  runtime.Step();
  EXPECT_EQ(Lit(owner), (std::vector<bool>{true, false}));

  struct Case {
    const char* name;
    std::function<void()> stop;
    std::vector<bool> litAfter;
  };
  const Case cases[] = {
      // Shown but not lit: the markers go dark and stay so.
      {"deselected", [&] { owner.DisplayChainItemSlot(true, false); }, {false, false}},
      // Hidden with the light kept: the highlight stops where it was.
      {"hidden", [&] { owner.DisplayChainItemSlot(false, true); }, {true, false}},
      {"disabled", [&] { owner.SetEnabled(false); }, {true, false}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    owner.SetEnabled(true);
    stick._layoutRect->SetAnchoredPosition({-100, 0});
    Highlight(owner);
    ASSERT_EQ(Lit(owner), (std::vector<bool>{true, false}));
    c.stop();
    EXPECT_FALSE(owner.IsRefreshingChainSlots());
    stick._layoutRect->SetAnchoredPosition({100, 0});
    runtime.Step();
    EXPECT_EQ(Lit(owner), c.litAfter);
  }
}

TEST_F(ChainHighlightTest, TheBoardReadsTheLitMarkers) {
  auto& owner = View(Sides("whet", Chain("Each", Weapons)), 0, {0, 0});
  View(Stick("stick"), 0, {100, 0});
  Highlight(owner);
  std::vector<Vorlen::Core::ItemCellMarker> markers;
  owner.GetCellMarkers(ItemSlotType::Chain, markers);
  ASSERT_EQ(markers.size(), 2u);
  EXPECT_FALSE(markers[0].IsLightUp);
  EXPECT_TRUE(markers[1].IsLightUp);
  EXPECT_EQ(markers[1].Rect, Markers(owner, ItemSlotType::Chain)[1]->LayoutRect());
}

TEST_F(ChainHighlightTest, AHighlightAllocatesNothingOnceWarm) {
  // Neighbours off the board (plain items, as in storage) and on it, coming and going under the
  // markers, for both the list test and the marker-by-marker tests.
  for (const char* type : {"And", "Each"}) {
    SCOPED_TRACE(type);
    auto& owner = View(Sides(std::string("pair") + type, Chain(type, std::string(type) == "And" ? SameItems : Weapons)), 0, {0, 0});
    const VorlenItemDataAsset* stick = Stick(std::string("stick") + type);
    auto& left = View(stick, 0, {-100, 0});
    auto& right = View(stick, 0, {100, 0});
    EquipItem placed(stick, 0, {3}, {});
    right.Initialize(placed);
    const Vec2 away{400, 400};
    const auto step = [&](int i) {
      left._layoutRect->SetAnchoredPosition(i % 3 == 0 ? away : Vec2{-100, 0});
      right._layoutRect->SetAnchoredPosition(i % 2 == 0 ? away : Vec2{100, 0});
      owner.RefreshChainSlots();
    };
    for (int i = 0; i < 12; ++i) step(i);  // the scratch lists reach their working size

    const size_t before = CountedAllocations();
    for (int i = 0; i < 600; ++i) step(i);
    EXPECT_EQ(CountedAllocations() - before, 0u);
    step(1);
    EXPECT_EQ(Lit(owner), (std::vector<bool>{true, true})) << "both neighbours under the markers";
    for (const auto& handle : collection->List()) Destroy(&handle->GetNode());
    runtime.Step();
    collection->Clear();
  }
}

}  // namespace
