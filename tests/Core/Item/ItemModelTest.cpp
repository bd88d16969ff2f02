// Items at run time: identities, the observable rotation, and the cell lists of a placed item.
#include <gtest/gtest.h>

#include <vector>

#include "Core/Item/EquipItem.h"
#include "Core/Item/VorlenItem.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "Core/RunTestSupport.h"
#include "platform/assets/AssetLoadContext.h"
#include "platform/util/Guid.h"

namespace {

using Vorlen::Core::VorlenItem;
using Vorlen::GameAssets::VorlenItemDataAsset;

// Items are built in code or read from JSON, and both ways must end with the same cleaned cell
// lists: equip cells sorted and unique, chain cells unique, in given order and without equip
// cells. Copying is where identity matters: a plain copy is the same item, while DeepCopy makes a
// new one. Rotation is an observable value belonging to one item object, so its subscribers do not
// follow a copy.
TEST(EquipItemTest, CellListsDropRepeatsSortEquipAndKeepChainOrderWithoutEquipCells) {
  struct Case {
    const char* Name;
    std::vector<int> Equip, Chain, ExpectedEquip, ExpectedChain;
  };
  // In the first case the equip list {10, 3, 10} becomes {3, 10}. The chain list {2, 3, 2, 11}
  // loses 3, which is an equip cell, and the second 2, leaving {2, 11}.
  const Case cases[] = {
      {"repeats and overlap", {10, 3, 10}, {2, 3, 2, 11}, {3, 10}, {2, 11}},
      {"chain order kept", {10, 3}, {11, 2}, {3, 10}, {11, 2}},
      {"empty", {}, {}, {}, {}},
      {"chain entirely under equip", {5, 6}, {6, 5, 6}, {5, 6}, {}},
  };
  VorlenItemDataAsset definition;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    EquipItem item(&definition, 90, c.Equip, c.Chain);
    EXPECT_EQ(item.BackpackEquipIndices(), c.ExpectedEquip);
    EXPECT_EQ(item.BackpackChainIndices(), c.ExpectedChain);
  }
}

TEST(EquipItemTest, DeepCopyIsEqualButANewItem) {
  VorlenItemDataAsset definition;
  std::vector<int> equip{4, 12}, chain{5};
  EquipItem item(&definition, 270, equip, chain);
  // The lists given are read, not kept.
  equip.push_back(20);
  chain.clear();

  EquipItem copy = item.DeepCopy();
  // The definition is shared by pointer, not cloned, so it must outlive both items.
  EXPECT_EQ(copy.ItemData, &definition);
  EXPECT_EQ(copy.Degree(), 270);
  EXPECT_EQ(copy.BackpackEquipIndices(), (std::vector<int>{4, 12}));
  EXPECT_EQ(copy.BackpackChainIndices(), (std::vector<int>{5}));
  // Use DeepCopy when two items must be told apart; anything that finds items by EntityId would
  // take a plain copy for the original.
  EXPECT_NE(copy.EntityId, item.EntityId);

  // A plain copy carries the identity over, as a backpack's own copy of a placed item does.
  EquipItem same = item;
  EXPECT_EQ(same.EntityId, item.EntityId);
}

TEST(VorlenItemTest, EveryItemHasItsOwnGuidIdentity) {
  VorlenItemDataAsset definition;
  VorlenItem a(&definition, 0), b(&definition, 0);
  EXPECT_NE(a.EntityId, b.EntityId);
  EXPECT_TRUE(platform::Guid::IsValid(a.EntityId)) << a.EntityId;
  EXPECT_TRUE(platform::Guid::IsValid(b.EntityId)) << b.EntityId;
  // The identity can be overwritten, even with one already in use, so keeping ids unique is up to
  // the caller.
  a.SetItemId(b.EntityId);
  EXPECT_EQ(a.EntityId, b.EntityId);
}

TEST(VorlenItemTest, RotationTellsNewSubscribersAtOnceAndThenOnlyChanges) {
  VorlenItemDataAsset definition;
  VorlenItem item(&definition, 0);
  std::vector<int> heard;
  // The callback holds a reference to the list, which is declared first and therefore outlives the
  // subscription.
  platform::Subscription subscription = item.DegreeObservable().Subscribe([&](const int& degree) { heard.push_back(degree); });
  EXPECT_EQ(heard, (std::vector<int>{0}));
  // Setting the value it already has is silent.
  item.SetDegree(0);
  EXPECT_EQ(heard, (std::vector<int>{0}));
  item.SetDegree(90);
  EXPECT_EQ(heard, (std::vector<int>{0, 90}));
  EXPECT_EQ(item.Degree(), 90);

  // A copy does not take the observers with it.
  EquipItem placed(&definition, 180, {1}, {});
  std::vector<int> placedHeard;
  platform::Subscription placedSubscription =
      placed.DegreeObservable().Subscribe([&](const int& degree) { placedHeard.push_back(degree); });
  EquipItem copy = placed;
  copy.SetDegree(270);
  // The one entry came from subscribing; turning the copy to 270 neither notified the original's
  // subscriber nor changed the original's rotation.
  EXPECT_EQ(placedHeard, (std::vector<int>{180}));
  EXPECT_EQ(placed.Degree(), 180);
}

TEST(VorlenItemTest, CategoryAndTagComeFromTheDefinition) {
  VorlenItemDataAsset definition;
  definition.Category = VorlenItemCategory::Magic;
  definition.Tag = VorlenItemTag::Dagger;
  VorlenItem item(&definition, 0);
  EXPECT_EQ(item.Category(), VorlenItemCategory::Magic);
  EXPECT_EQ(item.Tag(), VorlenItemTag::Dagger);
  // An item made without a definition answers None to both questions, so callers may ask without
  // checking for one.
  VorlenItem empty;
  EXPECT_EQ(empty.Category(), VorlenItemCategory::None);
  EXPECT_EQ(empty.Tag(), VorlenItemTag::None);
}

class PlacedItemFileTest : public runtest::MemoryAssetsTest {};

TEST_F(PlacedItemFileTest, PlacedItemReadsItsDefinitionRotationAndCells) {
  auto* sword = Add<VorlenItemDataAsset>(
      "Items/Sword", R"({"type": "VorlenItemDataAsset", "id": "s", "name": "n", "cols": 1, "rows": 2, "slots": ["Equip", "Equip"]})");
  // The cells are deliberately untidy: 9 repeats, and 8 is in both lists. Reading gives equip {8,
  // 9} and chain {7}.
  nlohmann::json json = nlohmann::json::parse(R"({"item": "Items/Sword", "degree": 90, "equipIndices": [9, 8, 9], "chainIndices": [8, 7]})");
  platform::AssetLoadContext ctx(db, "Probe", json, "memory:Probe.json");
  EquipItem item = ctx.As<EquipItem>(json);
  // Pointer equality shows that the path led to the asset already loaded, not to a second copy.
  EXPECT_EQ(item.ItemData, sword);
  EXPECT_EQ(item.Degree(), 90);
  EXPECT_EQ(item.BackpackEquipIndices(), (std::vector<int>{8, 9}));
  EXPECT_EQ(item.BackpackChainIndices(), (std::vector<int>{7}));

  nlohmann::json tilted = nlohmann::json::parse(R"({"item": "Items/Sword", "degree": 45, "equipIndices": [1]})");
  platform::AssetLoadContext tiltedCtx(db, "Probe", tilted, "memory:Probe.json");
  try {
    tiltedCtx.As<EquipItem>(tilted);
    // Reached only if the read did not throw; FAIL records the failure and leaves the test.
    FAIL() << "a placed item at 45 degrees was read";
  } catch (const platform::AssetError& error) {
    // The error points at the field inside the JSON, so the faulty value can be found in the file.
    EXPECT_EQ(error.Pointer(), "/degree");
    EXPECT_NE(error.Detail().find("0, 90, 180 or 270"), std::string::npos) << error.what();
  }
}

}  // namespace
