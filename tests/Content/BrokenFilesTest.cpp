// Broken data files and the error each one gives: the file, the JSON pointer of the bad value
// and what was expected. Nothing half-read is kept, and no broken shape becomes an empty item.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <string>
#include <utility>
#include <vector>

#include "Core/RunTestSupport.h"
#include "platform/assets/Json.h"

namespace {

// A valid item; cases replace or add one field with `With`.
constexpr const char* GoodItem = R"({"type": "VorlenItemDataAsset", "id": "good", "name": "ItemName_Good",
    "grade": "Common", "category": "Weapon", "lowDamage": 1, "highDamage": 2, "cooldown": 1,
    "cols": 2, "rows": 1, "slots": ["Equip", "Chain"], "abilities": [{"type": "AbilityAttack"}]})";

// Returns GoodItem as JSON text with one top-level field changed. The value is itself JSON text,
// so a string carries its own quotes: "Mythic" is passed with them, 0 without. An empty value
// removes the field, which is how the missing-name case is made. Text that doesn't parse throws
// here, before anything is loaded.
std::string With(const std::string& field, const std::string& value) {
  nlohmann::json item = nlohmann::json::parse(GoodItem);
  if (value.empty())
    item.erase(field);
  else
    item[field] = nlohmann::json::parse(value);
  // The parsed object holds a key once, so this function can't produce a repeated key; the case
  // that needs one writes its file out as raw text.
  return item.dump();
}

// A mastery node whose key ends in a placeholder, which Node fills in by plain text replacement,
// not by a printf call.
constexpr const char* GoodNode = R"({"level": 1, "mastery": "IncreaseMaxHp", "value": 5, "saveKey": "0a1b2c3d-0000-4000-8000-00000000000%d"})";

// Equal numbers give equal keys, which is what the duplicate-key case relies on. Keep n to one
// digit: Node(1) completes the last group of the GUID at twelve digits, while Node(10) would make
// thirteen and break the key's form.
std::string Node(int n) {
  std::string node = GoodNode;
  node.replace(node.find("%d"), 2, std::to_string(n));
  return node;
}

// One broken load and the error it must give. The cases are filled in by position, and Load and
// File are neighbouring strings, so swapping them still compiles.
struct Case {
  const char* Name;
  // Pairs of asset id and JSON text: the broken file together with those it refers to or is
  // reached through.
  std::vector<std::pair<std::string, std::string>> Files;
  // The id the test asks for. It differs from File when the fault lies in a referenced asset:
  // loading Data/Items with a bad Items/A must blame Items/A.
  std::string Load;
  // The file the error names (an id), the pointer in it, and a part of what was expected.
  std::string File;
  // Compared whole. Array positions count from 0, so /slots/1 is the second cell and /expTable/2
  // is the -10 in [0, 0, -10].
  std::string Pointer;
  // Only searched for within the message, so the wording around it may change without touching the
  // case.
  std::string Detail;
};

// Adds nothing to its base; the tests here use the inherited database only for its root and load
// through databases of their own.
class BrokenFilesTest : public runtest::MemoryAssetsTest {};

TEST_F(BrokenFilesTest, EachBrokenFileFailsNamingTheFileThePointerAndWhatWasExpected) {
  // The language variable the localization cases point to. It is valid, so that the reference
  // resolves and the error comes from the table itself.
  const std::string language = R"({"type": "StoredVariableString", "key": "L", "value": "none"})";
  // Several expected texts depend on GoodItem's values, so changing that item means changing them
  // too: its 2 columns and 1 row give "2 x 1 = 2 cells", its lowDamage gives "at least lowDamage
  // (1)", and its id gives the duplicate "good". For a duplicate, the pointer names the later
  // occurrence: Node(1) stands first in row 0 and again as the second normal node of row 1, hence
  // /masteries/values/1/normal/1/saveKey.
  const Case cases[] = {
      {"unknown grade name", {{"Items/A", With("grade", R"("Mythic")")}}, "Items/A", "Items/A", "/grade",
       "unknown enum name 'Mythic' (expected one of None, Common"},
      {"missing name key", {{"Items/A", With("name", "")}}, "Items/A", "Items/A", "/name", "missing"},
      {"cell count not cols x rows", {{"Items/A", With("slots", R"(["Equip", "Equip", "Equip"])")}}, "Items/A",
       "Items/A", "/slots", "expected cols x rows = 2 x 1 = 2 cells, got 3"},
      {"no columns", {{"Items/A", With("cols", "0")}}, "Items/A", "Items/A", "/cols", "at least 1 column"},
      {"shape without an equip cell", {{"Items/A", With("slots", R"(["Chain", "Empty"])")}}, "Items/A", "Items/A",
       "/slots", "at least one Equip cell"},
      {"unknown cell role", {{"Items/A", With("slots", R"(["Equip", "Hole"])")}}, "Items/A", "Items/A", "/slots/1",
       "unknown enum name 'Hole'"},
      {"damage range upside down", {{"Items/A", With("highDamage", "0")}}, "Items/A", "Items/A", "/highDamage",
       "at least lowDamage (1)"},
      {"attack on a cooldown of zero", {{"Items/A", With("cooldown", "0")}}, "Items/A", "Items/A", "/cooldown",
       "fire each time its cooldown runs out"},
      {"negative price", {{"Items/A", With("buyPrice", "-2")}}, "Items/A", "Items/A", "/buyPrice", "0 or more"},
      {"unknown ability kind", {{"Items/A", With("abilities", R"([{"type": "AbilityTeleport"}])")}}, "Items/A", "Items/A",
       "/abilities/0/type", "unknown kind 'AbilityTeleport'"},
      {"misspelt ability setting", {{"Items/A", With("abilities", R"([{"type": "AbilityAttack", "atackOrder": "Back"}])")}},
       "Items/A", "Items/A", "/abilities/0/atackOrder", "unknown field"},
      {"unknown moment", {{"Items/A", With("abilities", R"([{"type": "AbilityAttack", "behaviourType": ["BattleStart"]}])")}},
       "Items/A", "Items/A", "/abilities/0/behaviourType/0", "unknown moment 'BattleStart'"},
      {"chain condition without its setting",
       {{"Items/A", With("chainAbility", R"({"type": "ChainAbilityRestoreHp", "chainCondition": {"type": "ChainAbilityConditionCategory"}})")}},
       "Items/A", "Items/A", "/chainAbility/chainCondition/category", "missing"},
      {"a main ability as the chain ability", {{"Items/A", With("chainAbility", R"({"type": "AbilityAttack"})")}}, "Items/A",
       "Items/A", "/chainAbility/type", "unknown kind 'AbilityAttack'"},
      {"sound table key twice", {{"Items/A", With("activateSound", R"({"keys": ["BattlePlay", "BattlePlay"], "values": ["hit", "coin"]})")}},
       "Items/A", "Items/A", "/activateSound/keys/1", "duplicate key"},
      {"activation sound naming no sound",
       {{"Items/A", With("activateSound", R"({"keys": ["BattlePlay", "BattleEnd"], "values": ["hit", "thunderclap"]})")}},
       "Items/A", "Items/A", "/activateSound/values/1", "no sound is named \"thunderclap\""},
      {"activation sound without a name", {{"Items/A", With("activateSound", R"({"keys": ["BattleReady"], "values": [""]})")}},
       "Items/A", "Items/A", "/activateSound/values/0", "expected a sound name for BattleReady"},
      {"one sound for two moments", {{"Items/A", With("activateSound", R"({"keys": [["BattlePlay", "BattleEnd"]], "values": ["hit"]})")}},
       "Items/A", "Items/A", "/activateSound", "one moment per sound"},
      {"key repeated in one object", {{"Items/A", R"({"type": "VorlenItemDataAsset", "id": "a", "id": "b"})"}}, "Items/A",
       "Items/A", "/id", "duplicate key 'id'"},
      {"image names an asset of another class",
       {{"Items/A", With("image", R"("Items/B")")}, {"Items/B", GoodItem}}, "Items/A", "Items/A", "/image",
       "expected 'SpriteAsset'"},
      {"container names an unknown item",
       {{"Items/A", GoodItem}, {"Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/A", "Items/Nope"]})"}},
       "Data/Items", "Data/Items", "/items/1", "unknown asset id 'Items/Nope'"},
      {"broken item is reported in its own file",
       {{"Items/A", With("grade", R"("Mythic")")}, {"Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/A"]})"}},
       "Data/Items", "Items/A", "/grade", "unknown enum name"},
      {"two items with one Id",
       {{"Items/A", GoodItem}, {"Items/B", GoodItem}, {"Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/A", "Items/B"]})"}},
       "Data/Items", "Data/Items", "/items/1", "duplicate item Id \"good\" (first at /items/0)"},
      {"potion among the normal items",
       {{"Items/P", With("grade", R"("Potion")")}, {"Data/Items", R"({"type": "VorlenItemContainerAsset", "items": ["Items/P"]})"}},
       "Data/Items", "Data/Items", "/items/0", "grade Potion"},
      {"null default item", {{"Data/Character", R"({"type": "CharacterDataAsset", "defaultItems": [null]})"}}, "Data/Character",
       "Data/Character", "/defaultItems/0", "got null"},
      {"two mastery nodes with one key",
       {{"Data/Game", R"({"type": "VorlenDataAsset", "masteries": {"keys": [1, 2], "values": [{"normal": [)" + Node(1) +
                          R"(]}, {"normal": [)" + Node(2) + ", " + Node(1) + "]}]}}"}},
       "Data/Game", "Data/Game", "/masteries/values/1/normal/1/saveKey", "duplicate mastery key"},
      {"mastery key not a GUID",
       {{"Data/Game", R"({"type": "VorlenDataAsset", "masteries": {"keys": [1], "values": [{"special": {"mastery": "IncreaseMaxHp", "saveKey": "ABC"}}]}})"}},
       "Data/Game", "Data/Game", "/masteries/values/0/special/saveKey", "GUID text"},
      {"mastery row level twice",
       {{"Data/Game", R"({"type": "VorlenDataAsset", "masteries": {"keys": [1, 1], "values": [{}, {}]}})"}}, "Data/Game",
       "Data/Game", "/masteries/keys/1", "duplicate key"},
      {"negative experience step",
       {{"Channels/Exp", R"({"type": "StoredVariableInt", "key": "E"})"},
        {"Data/Player", R"({"type": "PlayerDataAsset", "resourceValue": {"keys": ["Exp"], "values": ["Channels/Exp"]}, "expTable": [0, 0, -10]})"}},
       "Data/Player", "Data/Player", "/expTable/2", "0 or more"},
      {"resource bound to a variable of another kind",
       {{"Channels/Flag", R"({"type": "VariableBool"})"},
        {"Data/Player", R"({"type": "PlayerDataAsset", "resourceValue": {"keys": ["Gold"], "values": ["Channels/Flag"]}, "expTable": []})"}},
       "Data/Player", "Data/Player", "/resourceValue/values/0", "is a 'VariableBool'"},
      {"text in a language the table does not list",
       {{"Channels/L", language},
        {"Loc/T", R"({"type": "VorlenLocalizationTableAsset", "gameLanguage": "Channels/L", "languages": ["kor", "eng"], "table": {"Key": {"kor": "a", "en": "b"}}})"}},
       "Loc/T", "Loc/T", "/table/Key/en", "unknown language \"en\""},
      {"table without languages",
       {{"Channels/L", language},
        {"Loc/T", R"({"type": "VorlenLocalizationTableAsset", "gameLanguage": "Channels/L", "languages": [], "table": {}})"}},
       "Loc/T", "Loc/T", "/languages", "at least one language"},
      {"text that is not a text",
       {{"Channels/L", language},
        {"Loc/T", R"({"type": "VorlenLocalizationTableAsset", "gameLanguage": "Channels/L", "languages": ["kor"], "table": {"Key": {"kor": 3}}})"}},
       "Loc/T", "Loc/T", "/table/Key/kor", "expected a string"},
      {"emoji sprite without its glyph", {{"Sprites/S", R"({"type": "SpriteAsset", "kind": "Emoji"})"}}, "Sprites/S", "Sprites/S",
       "/glyph", "needs its glyph"},
  };
  for (const Case& c : cases) {
    // Puts the case's name into each failure message, as all cases share the same assertions.
    SCOPED_TRACE(c.Name);
    // A new database for each case, because the cases reuse ids such as Items/A with different
    // contents.
    platform::AssetDatabase local(db.Root());
    // Every file is added before the load starts, so a reference such as Items/B can be found
    // whatever the order of the list.
    for (const auto& [id, text] : c.Files) local.AddMemoryAsset(id, text);
    auto error = runtest::LoadError(local, c.Load);
    // Must stop the test rather than just record a failure, since the lines below read the error.
    // The remaining cases then don't run.
    ASSERT_TRUE(error.has_value()) << "the file loaded";
    // The error carries the file's source, not its id, so the expected id is translated by the
    // same database.
    EXPECT_EQ(error->File(), local.SourceOf(c.File)) << error->what();
    EXPECT_EQ(error->Pointer(), c.Pointer) << error->what();
    EXPECT_NE(error->Detail().find(c.Detail), std::string::npos) << error->what();
    // Nothing of the failed load stays cached.
    for (const auto& [id, text] : c.Files) EXPECT_FALSE(local.IsLoaded(id)) << id;
  }
}

// Every kind of data file, fed a value nested a million levels deep with a bad field after it,
// a number no double holds, and a value as deep as the parser allows beside a bad field: each
// fails as an asset error naming the file, or loads; none crashes or throws anything else.
TEST_F(BrokenFilesTest, NoKindOfDataFileCrashesOnDeepNestingOrHugeNumbers) {
  // Wraps a 1 in the given number of arrays: nested(2) gives [[1]].
  auto nested = [](size_t depth) {
    std::string text(depth, '[');
    text += "1";
    text.append(depth, ']');
    return text;
  };
  // Built once, outside the loop, because the text is two million and one characters long and
  // serves every kind.
  const std::string million = nested(1'000'000);
  // One level less than the limit, because the file's own object takes the outermost level: 1 +
  // (kMaxJsonDepth - 1) = kMaxJsonDepth.
  const std::string deepest = nested(platform::kMaxJsonDepth - 1);
  size_t kinds = 0;
  // Goes through the registry instead of a written list, so a newly registered kind is tested
  // without an edit here.
  for (const platform::AssetType* type : platform::AssetTypeRegistry::Global().All()) {
    SCOPED_TRACE(type->Name);
    ++kinds;
    // Opens the object and ends after a comma; each text below adds its fields and the closing
    // brace.
    const std::string head = R"({"type": ")" + type->Name + R"(", )";
    // The flag says whether the load has to fail. 1e999 is far beyond the largest double, about
    // 1.8e308, so both signs must be refused. The value at the permitted depth may load or fail,
    // depending on what the kind accepts.
    const std::pair<std::string, bool> files[] = {
        {head + R"("deep": )" + million + R"(, "value": "bad"})", true},
        {head + R"("value": 1e999})", true},
        {head + R"("value": -1e999, "deep": 1})", true},
        {head + R"("deep": )" + deepest + R"(, "value": "bad"})", false},
    };
    for (const auto& [text, mustFail] : files) {
      platform::AssetDatabase local(db.Root());
      local.AddMemoryAsset("Broken/File", text);
      auto error = runtest::LoadError(local, "Broken/File");
      if (mustFail) {
        ASSERT_TRUE(error.has_value()) << "the file loaded";
      }
      // Also reached by the file that is allowed to load: if it does fail, its error must still
      // name the file and leave nothing cached. The pointer isn't checked, since it may differ
      // between kinds.
      if (error) {
        EXPECT_EQ(error->File(), local.SourceOf("Broken/File"));
        EXPECT_FALSE(local.IsLoaded("Broken/File"));
      }
    }
  }
  // Guards the loop itself: with an empty registry it would check nothing and pass. At least 51
  // kinds must have been seen, which makes 204 loads or more.
  EXPECT_GT(kinds, 50u);
}

}  // namespace
