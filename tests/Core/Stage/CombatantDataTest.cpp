// Who fights: monsters with their looks and backpacks, and the pets that pet items bring.
#include <gtest/gtest.h>

#include <string>

#include "Core/Character/MonsterDataAsset.h"
#include "Core/Character/MonsterVisualAsset.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/RunTestSupport.h"

namespace {

using namespace Vorlen::GameAssets;
using Vorlen::Core::MonsterDataAsset;

// Registers the small files that the monsters, looks and pets below refer to by id. They have to
// be in the database before a test loads an asset that names them.
class CombatantDataTest : public runtest::MemoryAssetsTest {
 protected:
  CombatantDataTest() {
    db.AddMemoryAsset("Sprites/Goblin", R"({"type": "SpriteAsset", "kind": "Emoji", "glyph": "👺"})");
    // The backpack has six rows of eight slots each.
    db.AddMemoryAsset("Backpacks/Empty",
                      R"({"type": "BackpackDataAsset", "slots": ["........", "........", "........", "........", "........", "........"]})");
    // The files cub and cub2 both carry the item id "cub", which gives the pet table two keys with
    // one id. The sword is a weapon, so it can serve as an item that is not a pet.
    for (const char* id : {"cub", "cub2", "sword"})
      db.AddMemoryAsset(std::string("Items/") + id, std::string(R"({"type": "VorlenItemDataAsset", "id": ")") +
                                                      (std::string(id) == "cub2" ? "cub" : id) + R"(", "name": "n", "category": ")" +
                                                      (std::string(id) == "sword" ? "Weapon" : "Pet") +
                                                      R"(", "cols": 1, "rows": 1, "slots": ["Equip"]})");
  }
};

TEST_F(CombatantDataTest, AMonsterNamesItsKindLookStatsAndBackpack) {
  auto* monster = Add<MonsterDataAsset>("Monsters/Goblin", R"({"type": "MonsterDataAsset", "category": "Elite",
      "visualType": "GoblinBow", "hp": 300, "mana": 4, "shield": 20, "role": "Support", "backpack": "Backpacks/Empty"})");
  EXPECT_EQ(monster->Category, MonsterCategory::Elite);
  EXPECT_EQ(monster->VisualType, MonsterVisualType::GoblinBow);
  EXPECT_EQ(monster->Role, UnitRole::Support);
  // The same pointer comes back, so the monster refers to the database's one loaded backpack and
  // not to a copy.
  EXPECT_EQ(monster->Backpack, db.Load<BackpackDataAsset>("Backpacks/Empty"));

  auto* visuals = Add<MonsterVisualAsset>("Monsters/Visuals", R"({"type": "MonsterVisualAsset", "monsterVisualTable":
      {"keys": ["GoblinBow"], "values": [{"sprite": "Sprites/Goblin", "skeleton": "Goblin", "animator": "GoblinBow"}]}})");
  const MonsterVisualData* look = visuals->Find(MonsterVisualType::GoblinBow);
  ASSERT_NE(look, nullptr);
  ASSERT_NE(look->SkeletalAnimationData, nullptr);
  EXPECT_EQ(look->SkeletalAnimationData->Name, "Goblin");
  // A visual type without an entry gives null rather than some default look.
  EXPECT_EQ(visuals->Find(MonsterVisualType::OgreClub), nullptr);

  // Each pair is one field that spoils a valid monster, with the JSON pointer the error has to
  // name.
  const std::pair<std::string, std::string> broken[] = {
      {R"("category": "None")", "/category"}, {R"("hp": 0)", "/hp"}, {R"("role": "None")", "/role"}, {R"("backpack": null)", "/backpack"}};
  int n = 0;
  for (const auto& [field, pointer] : broken) {
    nlohmann::json file = nlohmann::json::parse(R"({"type": "MonsterDataAsset", "category": "Normal", "visualType": "GoblinBow",
        "hp": 10, "role": "Attack", "backpack": "Backpacks/Empty"})");
    // Overwrites just the one field: "hp": 0 replaces the valid 10 while the rest stays loadable,
    // so the error can only be about /hp.
    file.update(nlohmann::json::parse("{" + field + "}"));
    // Every case gets its own id, so none can be answered by a file loaded for an earlier one.
    const std::string id = "Monsters/Broken" + std::to_string(++n);
    db.AddMemoryAsset(id, file.dump());
    auto error = runtest::LoadError(db, id);
    ASSERT_TRUE(error.has_value()) << field;
    EXPECT_NE(std::string(error->what()).find(pointer), std::string::npos) << error->what();
  }
}

// The lookup compares the item's own id, not the asset path. Both keys match "cub", and the first
// entry wins with 300 hp over the second with 999.
TEST_F(CombatantDataTest, APetIsFoundByItsItemsIdFirstEntryFirst) {
  auto* pets = Add<PetTableAsset>("Pets/Table", R"({"type": "PetTableAsset", "petTable": {"keys": ["Items/cub", "Items/cub2"],
      "values": [{"hp": 300, "role": "Defence", "skeleton": "Fox"}, {"hp": 999, "role": "Attack", "skeleton": "Other"}]}})");
  const PetData* pet = pets->GetPetData("cub");
  ASSERT_NE(pet, nullptr);
  EXPECT_EQ(pet->Hp, 300) << "two entries of one id: the first in table order";
  EXPECT_NE(pet->SkeletalAnimationData, nullptr);
  // The sword is a known item without an entry, and an empty id matches nothing; both give null.
  EXPECT_EQ(pets->GetPetData("sword"), nullptr);
  EXPECT_EQ(pets->GetPetData(""), nullptr);

  // A key that is not a pet item is refused when the table loads, and the error points at the key
  // by its index.
  db.AddMemoryAsset("Pets/NotAPet", R"({"type": "PetTableAsset", "petTable": {"keys": ["Items/sword"],
      "values": [{"hp": 10, "role": "Defence", "skeleton": "X"}]}})");
  auto error = runtest::LoadError(db, "Pets/NotAPet");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find("/petTable/keys/0"), std::string::npos) << error->what();
}

}  // namespace
