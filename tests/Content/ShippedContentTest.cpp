// The content the game ships: every file under assets/ whose class this layer knows loads, the
// references between files resolve, and the first content set keeps the promises later parts
// rely on (grades, categories, shapes, the starting character, the mastery tree, the experience
// table, and a text in both languages for every key the run builds).
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <fstream>
#include <set>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Character/CharacterDataAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Core/RunTestSupport.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "platform/assets/Json.h"
#include "platform/audio/SynthPresets.h"

namespace {

using namespace Vorlen::GameAssets;
using Vorlen::Core::CharacterDataAsset;
using Vorlen::Core::PlayerDataAsset;

// Files this layer owns (folders end in '/'): one of them with a class nobody registered is an
// error, not someone else's content.
const char* const Owned[] = {"Items/",          "Localization/",  "Sprites/Items/", "Sprites/Resources/",
                             "Data/GameData",   "Data/PlayerData", "Data/Character", "Data/ItemContainer"};

// Opens the shipped assets folder in a new database for each test, so nothing one test loads or
// adds as a memory asset is seen by another. Tests load by asset id and then check the typed
// objects; TypeOf alone reads a file's JSON directly.
class ShippedContentTest : public ::testing::Test {
 protected:
  // The asset classes must be registered before the first load, which happens in the test bodies.
  // The in-memory store keeps saved values of a real player out of the results.
  ShippedContentTest() : db(runtest::ShippedAssetsRoot()) {
    runtest::RegisterAll();
    platform::KeyValueStore::UseInMemory();
  }

  // Reads the class name straight from the file, without creating the asset, so a test can ask
  // about a class before it knows whether that class is registered. The id is the path under the
  // root without ".json".
  std::string TypeOf(const std::string& id) {
    std::ifstream file(db.Root() / (id + ".json"));
    std::stringstream text;
    text << file.rdbuf();
    const nlohmann::json json = platform::ParseJson(text.str(), db.SourceOf(id));
    // A file without a type gives an empty name rather than an exception.
    return json.value("type", "");
  }

  // Joins the container's three lists into a new vector; the pointers still belong to the
  // database.
  static std::vector<const VorlenItemDataAsset*> AllItems(const VorlenItemContainerAsset& container) {
    std::vector<const VorlenItemDataAsset*> all = container.Items;
    all.insert(all.end(), container.Potions.begin(), container.Potions.end());
    all.insert(all.end(), container.Bags.begin(), container.Bags.end());
    return all;
  }

  platform::AssetDatabase db;
};

TEST_F(ShippedContentTest, EveryFileWhoseClassIsKnownLoads) {
  int loaded = 0;
  // Goes through the ids found on disk, so a newly added file is covered without a change here.
  for (const std::string& id : db.ListIds()) {
    SCOPED_TRACE(id);
    const std::string type = TypeOf(id);
    bool owned = false;
    // An entry ending in '/' matches as a prefix, since rfind(own, 0) == 0 means "starts with":
    // "Items/" covers each item file. Other entries must match the whole id, so "Data/GameData"
    // doesn't cover a longer name that begins the same way.
    for (std::string_view own : Owned) owned = owned || (own.back() == '/' ? id.rfind(own, 0) == 0 : id == own);
    // An unknown class is skipped for files outside the owned list, and is a failure for the owned
    // ones, where it would mean a missing registration or a misspelt type.
    if (db.Types().Find(type) == nullptr) {
      EXPECT_FALSE(owned) << "class '" << type << "' is not registered";
      continue;
    }
    // Catching the asset error inside the loop lets one run report each broken file instead of
    // stopping at the first.
    try {
      db.LoadAny(id);
      ++loaded;
    } catch (const platform::AssetError& error) {
      ADD_FAILURE() << error.what();
    }
  }
  // Guards against passing on an empty or wrong folder, where the loop would have nothing to
  // check.
  EXPECT_GT(loaded, 30);
}

// What a definition writes reads back into the same definition: the writers of every field
// (moment sets, shapes, ability kinds, tables) agree with the readers.
TEST_F(ShippedContentTest, DefinitionsWriteWhatTheyRead) {
  std::vector<std::string> ids = db.ListIds("Items");
  for (const char* id : {"Data/ItemContainer", "Data/GameData", "Data/PlayerData", "Data/Character",
                         "Localization/LocalizationTable"})
    ids.push_back(id);
  for (const std::string& id : ids) {
    SCOPED_TRACE(id);
    // The first written form is the reference, not the shipped text, so a default filled in while
    // loading or a different field order doesn't count as a difference.
    const nlohmann::json saved = db.LoadAny(id)->SaveToJson();
    // The copy needs an id of its own: loading the original id again could return the object
    // already in memory and would not read the written text.
    db.AddMemoryAsset("Copies/" + id, saved.dump());
    EXPECT_EQ(db.LoadAny("Copies/" + id)->SaveToJson(), saved);
  }
}

TEST_F(ShippedContentTest, ItemsCoverEveryGradeAndCategoryWithSmallShapesAndResolvedArt) {
  auto* container = db.Load<VorlenItemContainerAsset>("Data/ItemContainer");
  const auto all = AllItems(*container);

  // Every item file is in the container.
  std::set<const VorlenItemDataAsset*> listed(all.begin(), all.end());
  // The set holds pointers, so this relies on the database giving one object per id, whether it is
  // reached through the container or through LoadAll. Asset::Id() is qualified because the item
  // class has an Id member of its own that hides it.
  for (auto* item : db.LoadAll<VorlenItemDataAsset>("Items")) EXPECT_TRUE(listed.count(item)) << item->Asset::Id();

  std::set<VorlenItemGrade> gradesFromStart;
  std::set<VorlenItemCategory> categories;
  bool someChain = false, someNotSquare = false;
  for (const VorlenItemDataAsset* item : all) {
    SCOPED_TRACE(item->Id);
    // Grades count only through items with UnlockedStage -1, which are there from the start; a
    // grade found solely in locked items still fails below. Categories count for locked items too.
    if (item->UnlockedStage == -1) gradesFromStart.insert(item->Grade);
    categories.insert(item->Category);
    int equip = 0;
    for (const auto& slot : item->Slots()) {
      // The comparison adds 1 for an Equip cell and 0 for others, so Chain cells don't count
      // towards the limit of four.
      equip += slot.SlotType == ItemSlotType::Equip;
      someChain = someChain || slot.SlotType == ItemSlotType::Chain;
    }
    EXPECT_GE(equip, 1);
    EXPECT_LE(equip, 4);
    // Measured unturned, at 0 degrees. One item with unequal sides, such as 2 x 1, is enough.
    const auto size = item->GetBoundarySizeEquipSlot(0);
    someNotSquare = someNotSquare || size.x != size.y;
    // Stops the test here because the next lines dereference the image.
    ASSERT_NE(item->Image, nullptr);
    EXPECT_EQ(item->Image->Sprite().Kind, platform::SpriteKind::Emoji);
    EXPECT_FALSE(item->Image->Sprite().Glyph.empty());
    for (const auto& [moment, sound] : item->ActivateSound)
      EXPECT_NE(platform::SynthPresets::Find(sound), nullptr) << "sound '" << sound << "'";
    // Equal prices pass; a sell price above the buy price would let a player earn coins by buying
    // and selling the same item.
    EXPECT_LE(item->SellPrice, item->BuyPrice);
  }
  for (VorlenItemGrade grade : {VorlenItemGrade::Common, VorlenItemGrade::Uncommon, VorlenItemGrade::Rare, VorlenItemGrade::Epic,
                                VorlenItemGrade::Legendary, VorlenItemGrade::Potion, VorlenItemGrade::Bag})
    EXPECT_TRUE(gradesFromStart.count(grade)) << "no item of grade " << static_cast<int>(grade) << " available from the start";
  for (VorlenItemCategory category : {VorlenItemCategory::Weapon, VorlenItemCategory::Armor, VorlenItemCategory::Accessory,
                                      VorlenItemCategory::Food, VorlenItemCategory::Magic, VorlenItemCategory::Pet,
                                      VorlenItemCategory::Instant})
    EXPECT_TRUE(categories.count(category)) << "no item of category " << static_cast<int>(category);
  EXPECT_TRUE(someChain);
  EXPECT_TRUE(someNotSquare) << "the tutorial needs an item that only fits when turned";
  EXPECT_FALSE(container->Potions.empty());
  EXPECT_FALSE(container->Bags.empty());
}

TEST_F(ShippedContentTest, CharacterStartsWithTheWoodenSwordAndTheRunsBaseNumbers) {
  auto* character = db.Load<CharacterDataAsset>("Data/Character");
  auto* container = db.Load<VorlenItemContainerAsset>("Data/ItemContainer");
  EXPECT_EQ(character->Hp, 2000);
  EXPECT_EQ(character->Mana, 5);
  ASSERT_EQ(character->DefaultItems.size(), 1u);
  EXPECT_EQ(character->DefaultItems[0]->Id, "01_Wooden Sword");
  // Compares pointers: the starting sword must be the very object the container lists, not a
  // second definition with the same Id.
  EXPECT_EQ(container->FindById("01_Wooden Sword"), character->DefaultItems[0]);
  EXPECT_NE(db.Load<Vorlen::GameEventVorlenItemData>("Channels/AcquireItem"), nullptr);
}

TEST_F(ShippedContentTest, PlayerDataAndGameDataHoldTheTableTheTreeColoursAndIcons) {
  auto* player = db.Load<PlayerDataAsset>("Data/PlayerData");
  const auto& table = player->ExpTable();
  // At least four entries leave two or more positive steps after the two leading zeros; it also
  // makes the fixed indices below valid.
  ASSERT_GE(table.size(), 4u);
  EXPECT_EQ(table[0], 0);
  EXPECT_EQ(table[1], 0);
  for (size_t i = 2; i < table.size(); ++i) EXPECT_GT(table[i], 0) << "step " << i;
  std::set<std::string> keys;
  for (GameResourceType type : {GameResourceType::Exp, GameResourceType::Gold, GameResourceType::Soul}) {
    // Find returns a pointer to the stored pointer, or null for a missing key, hence the double
    // dereference below.
    auto* const* variable = player->ResourceValue.Find(type);
    ASSERT_NE(variable, nullptr);
    // The set drops repeats, so a size of 3 proves that the keys differ. Two resources with one
    // key would overwrite each other's saved amount.
    keys.insert((*variable)->Key());
  }
  EXPECT_EQ(keys.size(), 3u) << "each resource needs its own store key";

  auto* data = db.Load<VorlenDataAsset>("Data/GameData");
  std::vector<int> levels;
  int nodes = 0;
  // Levels are gathered in iteration order and compared as a list, so rows 1, 2 and 3 must come in
  // that order with no other row.
  for (const auto& [level, row] : data->Masteries) {
    levels.push_back(level);
    nodes += static_cast<int>(row.Normal.size()) + (row.Special ? 1 : 0);
    // A node carries its level as well as the row it sits in, and the two must agree.
    for (const auto& node : row.Normal) EXPECT_EQ(node.Level, level);
    if (row.Special) {
      EXPECT_EQ(row.Special->Level, level);
    }
  }
  EXPECT_EQ(levels, (std::vector<int>{1, 2, 3}));
  EXPECT_GE(nodes, 6);
  // Keeps the last mastery row within the levels the experience table allows.
  EXPECT_LE(levels.back(), player->MaxLevel());
  for (VorlenItemGrade grade : {VorlenItemGrade::Common, VorlenItemGrade::Uncommon, VorlenItemGrade::Rare, VorlenItemGrade::Epic,
                                VorlenItemGrade::Legendary, VorlenItemGrade::Potion, VorlenItemGrade::Bag})
    EXPECT_NE(data->GetGradeColor(grade), platform::Color::White()) << static_cast<int>(grade);
  for (GameResourceType type : {GameResourceType::Exp, GameResourceType::Gold, GameResourceType::Soul})
    EXPECT_NE(data->GetGameResourceIcon(type), nullptr) << static_cast<int>(type);
}

TEST_F(ShippedContentTest, EveryKeyTheRunBuildsHasATextInBothLanguages) {
  auto* table = db.Load<VorlenLocalizationTableAsset>("Localization/LocalizationTable");
  EXPECT_EQ(table->Languages, (std::vector<std::string>{"kor", "eng"}));
  auto* container = db.Load<VorlenItemContainerAsset>("Data/ItemContainer");

  // Keys come from fixed names, from the items' own name and description, and from a prefix joined
  // to an enum name. A change to how the game builds a key must be repeated here.
  std::vector<std::string> keys{"Ingame_GameOver_Tip_MoreDamageRequired", "Ingame_GameOver_Tip_MoreArmorRequired"};
  for (const VorlenItemDataAsset* item : AllItems(*container)) {
    keys.push_back(item->Name);
    keys.push_back(item->Description);
  }
  // Walking the enum's name table means a new grade asks for its text at once: Common needs
  // "ItemGrade_Common". None is left out, as it is below for categories and mastery types.
  for (const auto& entry : platform::EnumNames<VorlenItemGrade>::Table)
    if (entry.Value != VorlenItemGrade::None) keys.push_back("ItemGrade_" + std::string(entry.Name));
  for (const auto& entry : platform::EnumNames<VorlenItemCategory>::Table)
    if (entry.Value != VorlenItemCategory::None) keys.push_back("emoji_" + std::string(entry.Name));
  for (const auto& entry : platform::EnumNames<MasteryType>::Table) {
    if (entry.Value == MasteryType::None) continue;
    keys.push_back("Mastery_Title_" + std::string(entry.Name));
    keys.push_back("Mastery_Desc_" + std::string(entry.Name));
  }
  for (GameResourceType type : {GameResourceType::Exp, GameResourceType::Gold, GameResourceType::Soul})
    keys.push_back(Vorlen::Meta::GameResourceItem(type, 0).ResourceIconTextFormat());

  for (const std::string& key : keys) {
    SCOPED_TRACE(key);
    // Checked apart from the texts, so a missing key and an empty translation show up as different
    // failures.
    EXPECT_TRUE(table->Table.ContainsKey(key));
    for (const char* language : {"kor", "eng"}) EXPECT_FALSE(table->GetText(key, language).empty()) << language;
  }
  // No key of the table is translated into one language only.
  for (const auto& [key, entry] : table->Table)
    for (const std::string& language : table->Languages) EXPECT_FALSE(entry.GetText(language).empty()) << key << " in " << language;
}

}  // namespace
