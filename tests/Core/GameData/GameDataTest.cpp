// The game data asset: mastery sums over bought nodes, node keys in the save store, grade
// colours and resource icons with their fallbacks.
#include <gtest/gtest.h>

#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/RunTestSupport.h"
#include "platform/util/Guid.h"

namespace {

using Vorlen::GameAssets::VorlenDataAsset;

// Masteries are checked as data read from JSON: the fixture registers a sprite and one game asset
// in the memory database, and the mastery test buys nodes and reads the sums back. Bought nodes
// are recorded in the key-value store under these keys rather than in the asset, so two nodes
// sharing a key would be bought together. The stage tests skip the JSON and point a bare asset at
// stages on the stack, marking them cleared through the same store.
constexpr const char* KeyA = "11111111-1111-4111-8111-111111111111";
constexpr const char* KeyB = "22222222-2222-4222-8222-222222222222";
constexpr const char* KeyC = "33333333-3333-4333-8333-333333333333";
constexpr const char* KeyD = "44444444-4444-4444-8444-444444444444";

class GameDataTest : public runtest::MemoryAssetsTest {
 protected:
  // Row 1 holds a special worth 5 (KeyA) and normals worth 20 (KeyB) and 100 (KeyC). Row 2 has no
  // special and one normal worth 10 (KeyD), the only node with a stated cost. The sprite is added
  // first because the icon table names it by path.
  VorlenDataAsset* Data() {
    db.AddMemoryAsset("Sprites/Gold", R"({"type": "SpriteAsset", "kind": "Emoji", "glyph": "G"})");
    return Add<VorlenDataAsset>("Data/Game", std::string(R"({"type": "VorlenDataAsset",
      "masteries": {"keys": [1, 2], "values": [
        {"special": {"level": 1, "mastery": "IncreaseDamageRatio", "value": 5, "saveKey": ")") + KeyA + R"("},
         "normal": [{"level": 1, "mastery": "IncreaseDamageRatio", "value": 20, "saveKey": ")" + KeyB + R"("},
                    {"level": 1, "mastery": "IncreaseMaxHp", "value": 100, "saveKey": ")" + KeyC + R"("}]},
        {"normal": [{"level": 2, "mastery": "IncreaseDamageRatio", "value": 10,
                     "cost": {"resource": "Soul", "value": 3}, "saveKey": ")" + KeyD + R"("}]}]},
      "gameResourceIcons": {"keys": ["Gold"], "values": ["Sprites/Gold"]},
      "gradeColor": {"keys": ["Rare"], "values": ["#2040ff"]}})");
  }
};

TEST_F(GameDataTest, MasteryValueSumsTheBoughtNodesOfItsKindOnly) {
  VorlenDataAsset* data = Data();
  EXPECT_EQ(data->GetActiveMasteryValue(MasteryType::IncreaseDamageRatio), 0);

  const auto& firstRow = data->Masteries.At(1);
  const auto& secondRow = data->Masteries.At(2);
  firstRow.Special->Unlock();
  secondRow.Normal[0].Unlock();
  // Bought 5 and 10; the node of 20 is not bought, the node of another kind doesn't count.
  EXPECT_EQ(data->GetActiveMasteryValue(MasteryType::IncreaseDamageRatio), 15);
  EXPECT_EQ(data->GetActiveMasteryValue(MasteryType::IncreaseMaxHp), 0);

  // Only the key's presence counts; the bought state lives in the store under the node's key.
  platform::KeyValueStore::Current().SetInt(KeyC, 0);
  // Normal[1] is the KeyC node. It was never unlocked through Unlock(), and the stored value is 0,
  // yet its 100 counts from here on.
  EXPECT_TRUE(firstRow.Normal[1].IsUnlocked());
  EXPECT_EQ(data->GetActiveMasteryValue(MasteryType::IncreaseMaxHp), 100);
  EXPECT_EQ(platform::KeyValueStore::Current().GetInt(KeyA), 1);
  EXPECT_EQ(secondRow.Normal[0].Cost, (Vorlen::Meta::GameResourceItem{GameResourceType::Soul, 3}));
  // This node's JSON gives no cost, so it reads as 0 Gold.
  EXPECT_EQ(firstRow.Normal[0].Cost, (Vorlen::Meta::GameResourceItem{GameResourceType::Gold, 0}));
}

TEST_F(GameDataTest, GradeColoursAndIconsFallBackToWhiteAndNoPicture) {
  VorlenDataAsset* data = Data();
  EXPECT_EQ(data->GetGradeColor(VorlenItemGrade::Rare), platform::Color::FromRgba8(0x20, 0x40, 0xff));
  EXPECT_EQ(data->GetGradeColor(VorlenItemGrade::Epic), platform::Color::White());
  ASSERT_NE(data->GetGameResourceIcon(GameResourceType::Gold), nullptr);
  EXPECT_EQ(data->GetGameResourceIcon(GameResourceType::Gold)->Glyph, "G");
  // A resource without an icon entry gives null, so callers must check before using the picture.
  EXPECT_EQ(data->GetGameResourceIcon(GameResourceType::Soul), nullptr);
}

TEST(GameDataStageTest, ActiveStageIsTheFirstNotClearedAndClearLevelTheLargestClearedKey) {
  // There is no fixture here, so the test switches the store to memory itself before any stage key
  // is read or written.
  platform::KeyValueStore::UseInMemory();
  Vorlen::Core::StageDataAsset first, second, third;
  first.StageKey = 1;
  second.StageKey = 2;
  third.StageKey = 3;
  VorlenDataAsset data;
  EXPECT_EQ(data.GetActiveStageIndex(), -1);
  EXPECT_EQ(data.GetActiveStageData(), nullptr);
  EXPECT_EQ(data.GetClearStageLevel(), -1);

  data.StageDataAssets = {&first, &second, &third};
  EXPECT_EQ(data.GetActiveStageIndex(), 0);
  EXPECT_EQ(data.GetClearStageLevel(), -1);

  // Stages 1 and 3 cleared, not 2.
  platform::KeyValueStore::Current().SetInt(first.SaveKey(), 1);
  platform::KeyValueStore::Current().SetInt(third.SaveKey(), 1);
  // The index is a position in the list, while the clear level is a StageKey: position 1 is the
  // first uncleared stage, and the largest cleared key is 3 despite the gap at 2.
  EXPECT_EQ(data.GetActiveStageIndex(), 1);
  EXPECT_EQ(data.GetActiveStageData(), &second);
  EXPECT_EQ(data.GetClearStageLevel(), 3);

  // Every stage cleared: the last one stays the active one.
  platform::KeyValueStore::Current().SetInt(second.SaveKey(), 1);
  EXPECT_EQ(data.GetActiveStageIndex(), 2);
  EXPECT_EQ(data.GetActiveStageData(), &third);
}

TEST(GameResourceItemTest, IconKeyEndsInTheResourceName) {
  // The amount plays no part in the key.
  EXPECT_EQ((Vorlen::Meta::GameResourceItem{GameResourceType::Gold, 5}).ResourceIconTextFormat(), "ResourceIcon_Gold");
  EXPECT_EQ((Vorlen::Meta::GameResourceItem{GameResourceType::Soul, 1}).ResourceIconTextFormat(), "ResourceIcon_Soul");
}

TEST(MasteryDataTest, ANewNodeGetsAFreshGuidKey) {
  VorlenDataAsset::MasteryData a, b;
  EXPECT_TRUE(platform::Guid::IsValid(a.SaveKey()));
  EXPECT_NE(a.SaveKey(), b.SaveKey());
}

}  // namespace
