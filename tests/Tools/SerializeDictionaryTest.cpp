// The serialisable dictionary: insertion order, the saved lists, and the load errors that keep a
// table from being half built.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "Tools/Runtime/SerializeDictionary.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/AssetTypeRegistry.h"
#include "platform/assets/Record.h"
#include "platform/util/Log.h"

using namespace Tesk::Tools;

namespace {

enum class Grade { None = -1, Common, Rare, Epic };

}  // namespace

// A specialisation of a platform template cannot stand inside the unnamed namespace, so that
// namespace is closed before it and reopened after. The names in the table are the ones that files
// use; a name not listed, such as "Legend", fails the load.
template <>
struct platform::EnumNames<Grade> {
  static constexpr platform::EnumEntry<Grade> Table[] = {
      {Grade::None, "None"}, {Grade::Common, "Common"}, {Grade::Rare, "Rare"}, {Grade::Epic, "Epic"}};
};

namespace {

// The entries are copied in iteration order, so comparing two results checks the order as well as
// the content.
template <class K, class V>
std::vector<std::pair<K, V>> Entries(const SerializeDictionary<K, V>& dictionary) {
  return {dictionary.begin(), dictionary.end()};
}

// OnAfterLoad pairs the two lists by position and does not sort: keys 2, 1, 3 stay in that order.
// For a missing key Find answers null, while At throws.
TEST(SerializeDictionary, RebuildsInTheOrderOfTheSavedLists) {
  SerializeDictionary<int, std::string> d;
  d.SavedKeys = {2, 1, 3};
  d.SavedValues = {"b", "a", "c"};
  d.OnAfterLoad();
  EXPECT_EQ(Entries(d), (std::vector<std::pair<int, std::string>>{{2, "b"}, {1, "a"}, {3, "c"}}));
  EXPECT_EQ(d.At(1), "a");
  EXPECT_EQ(d.Find(4), nullptr);
  EXPECT_THROW(d.At(4), std::out_of_range);
}

// Set on an existing key keeps its place, so "zeta" stays first with 3. The refused Add leaves
// "alpha" at 2. The saved lists are a separate copy of the entries, so OnBeforeSave has to run
// before they are read.
TEST(SerializeDictionary, SavingAndLoadingKeepEntriesAndOrder) {
  SerializeDictionary<std::string, int> d;
  d.Add("zeta", 1);
  d.Add("alpha", 2);
  d.Set("zeta", 3);  // replaced in its place
  d.Add("mid", 4);
  EXPECT_THROW(d.Add("alpha", 9), std::invalid_argument);
  d.OnBeforeSave();
  EXPECT_EQ(d.SavedKeys, (std::vector<std::string>{"zeta", "alpha", "mid"}));
  EXPECT_EQ(d.SavedValues, (std::vector<int>{3, 2, 4}));

  SerializeDictionary<std::string, int> loaded;
  loaded.SavedKeys = d.SavedKeys;
  loaded.SavedValues = d.SavedValues;
  loaded.OnAfterLoad();
  EXPECT_EQ(Entries(loaded), Entries(d));

  SerializeDictionary<std::string, int> empty;
  empty.OnBeforeSave();
  EXPECT_TRUE(empty.SavedKeys.empty());
  empty.OnAfterLoad();
  EXPECT_EQ(empty.Count(), 0u);

  // A copy takes the entries in order, not the saved lists.
  SerializeDictionary<std::string, int> copy(d);
  EXPECT_EQ(Entries(copy), Entries(d));
  EXPECT_TRUE(copy.SavedKeys.empty());
}

// The two lists are not treated alike: a spare value is ignored, but a key without a value fails.
TEST(SerializeDictionary, LoadingReplacesWhatWasThereOrFailsLeavingItWhole) {
  struct Case {
    const char* Name;
    std::vector<int> Keys;
    std::vector<std::string> Values;
    std::vector<std::pair<int, std::string>> After;
    bool Fails;
  };
  const Case cases[] = {
      {"pairs", {1, 2}, {"x", "y"}, {{1, "x"}, {2, "y"}}, false},
      {"values past the last key are ignored", {1}, {"x", "y"}, {{1, "x"}}, false},
      {"duplicate key", {1, 1}, {"x", "y"}, {{7, "constructor"}}, true},
      {"key without a value", {1, 2}, {"x"}, {{7, "constructor"}}, true},
  };
  for (const Case& c : cases) {
    SerializeDictionary<int, std::string> d;
    // This entry shows which way a load went. A successful load drops it; a failed one must still
    // have it, and nothing from the new lists, so OnAfterLoad may not change the entries before
    // the whole input has proved good.
    d.Add(7, "constructor");
    d.SavedKeys = c.Keys;
    d.SavedValues = c.Values;
    if (c.Fails)
      EXPECT_THROW(d.OnAfterLoad(), std::invalid_argument) << c.Name;
    else
      d.OnAfterLoad();
    EXPECT_EQ(Entries(d), c.After) << c.Name;
  }
}

// A data asset with a table, as the game's configuration assets hold them.
struct FloorWeights {
  SerializeDictionary<Grade, int> Weights;
  // One Fields serves both directions, called with a reader by ReadFields and with a writer by
  // WriteFields. The text is the name of the field in the file and also the start of the paths in
  // load errors, such as "/weights/keys/2".
  template <class V>
  void Fields(V& v) {
    v("weights", Weights);
  }
};

class ShopAsset : public platform::Asset {
 public:
  FloorWeights Data;
  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override {
    platform::ReadFields(ctx, data, Data);
  }
  void Save(nlohmann::json& data) const override { platform::WriteFields(Data, data); }
};

// The keys are pointers to other assets. In the file they are written as asset ids, which the load
// resolves.
struct Pets {
  SerializeDictionary<ShopAsset*, int> ByItem;
  template <class V>
  void Fields(V& v) {
    v("byItem", ByItem);
  }
};

class PetTable : public platform::Asset {
 public:
  Pets Data;
  void Load(const platform::AssetLoadContext& ctx, const nlohmann::json& data) override {
    platform::ReadFields(ctx, data, Data);
  }
};

// The registry is declared before the database that is built with it, so it is constructed first
// and destroyed last. The folder is not meant to exist: the assets come from texts added in
// memory.
class DictionaryFileTest : public ::testing::Test {
 protected:
  DictionaryFileTest() : database("/nonexistent-vorlen-assets", types) { types.Register<ShopAsset>("ShopAsset"); }
  // The argument is pasted in as raw JSON and has to be a complete value. Each call uses the same
  // id, so a test can call it repeatedly only while the earlier loads have failed and left nothing
  // loaded.
  ShopAsset* Load(const std::string& weights) {
    database.AddMemoryAsset("Shop/Floor1", R"({"type": "ShopAsset", "weights": )" + weights + "}");
    return database.Load<ShopAsset>("Shop/Floor1");
  }
  platform::AssetTypeRegistry types;
  platform::AssetDatabase database;
};

// The file's order follows neither the enum nor the alphabet, so sorting by either would show,
// both in the loaded entries and in the saved lists.
TEST_F(DictionaryFileTest, ATableKeepsTheOrderOfItsFile) {
  ShopAsset* shop = Load(R"({"keys": ["Rare", "Common", "Epic"], "values": [30, 60, 10]})");
  EXPECT_EQ(Entries(shop->Data.Weights),
            (std::vector<std::pair<Grade, int>>{{Grade::Rare, 30}, {Grade::Common, 60}, {Grade::Epic, 10}}));
  nlohmann::json saved = shop->SaveToJson();
  EXPECT_EQ(saved["weights"], nlohmann::json::parse(R"({"keys": ["Rare", "Common", "Epic"], "values": [30, 60, 10]})"));
}

TEST_F(DictionaryFileTest, ADuplicateKeyOrAMissingValueFailsTheLoadNamingFileAndKey) {
  struct Case {
    const char* Weights;
    const char* Pointer;
    const char* Detail;
  };
  // A duplicate is reported at its second place, keys/2, and the detail names the first, keys/0. A
  // missing value is reported at the key that lacks it, since there is no place in the values to
  // point to. Detail only has to be part of the message.
  const Case cases[] = {
      {R"({"keys": ["Common", "Rare", "Common"], "values": [1, 2, 3]})", "/weights/keys/2",
       "duplicate key \"Common\" (first at /weights/keys/0)"},
      {R"({"keys": ["Common", "Rare"], "values": [1]})", "/weights/keys/1", "key \"Rare\" has no value"},
      {R"({"keys": ["Common", "Legend"], "values": [1, 2]})", "/weights/keys/1", "unknown enum name 'Legend'"},
      {R"({"keys": ["Common"], "values": ["heavy"]})", "/weights/values/0", "expected an integer"},
      {R"({"key": ["Common"], "values": [1]})", "/weights/key", "unknown field"},
      {R"([["Common", 1]])", "/weights", "expected a table"},
  };
  for (const Case& c : cases) {
    try {
      Load(c.Weights);
      ADD_FAILURE() << "loaded: " << c.Weights;
    } catch (const platform::AssetError& e) {
      EXPECT_EQ(e.File(), "memory:Shop/Floor1.json") << c.Weights;
      EXPECT_EQ(e.Pointer(), c.Pointer) << c.Weights;
      EXPECT_NE(e.Detail().find(c.Detail), std::string::npos) << e.what();
    }
    // The failed load left no asset behind: a fixed file loads afresh.
    EXPECT_FALSE(database.IsLoaded("Shop/Floor1"));
  }
}

// Two values for one key leave 2 - 1 = 1 spare value, which is the count in the message. The load
// still succeeds, and no error is logged.
TEST_F(DictionaryFileTest, ValuesPastTheLastKeyAreIgnoredWithAWarning) {
  platform::LogCapture log;
  ShopAsset* shop = Load(R"({"keys": ["Common"], "values": [1, 2]})");
  EXPECT_EQ(Entries(shop->Data.Weights), (std::vector<std::pair<Grade, int>>{{Grade::Common, 1}}));
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "/weights/values: 1 values after the last key are ignored"));
}

TEST_F(DictionaryFileTest, AssetKeysCompareByIdentity) {
  database.AddMemoryAsset("Items/Sword", R"({"type": "ShopAsset"})");
  database.AddMemoryAsset("Items/Shield", R"({"type": "ShopAsset"})");
  // The fixture registers only ShopAsset, so this type has to be added before a file that names it
  // is loaded.
  types.Register<PetTable>("PetTable");
  database.AddMemoryAsset("Pets", R"({"type": "PetTable", "byItem": {"keys": ["Items/Sword", "Items/Shield"], "values": [1, 2]}})");
  PetTable* pets = database.Load<PetTable>("Pets");
  // The lookup works only because loading an id again returns the same object that the table took
  // as its key.
  EXPECT_EQ(pets->Data.ByItem.At(database.Load<ShopAsset>("Items/Shield")), 2);

  // Both entries resolve to the same object, so they are duplicates even though the keys are
  // pointers, and the load fails.
  database.AddMemoryAsset("Twice", R"({"type": "PetTable", "byItem": {"keys": ["Items/Sword", "Items/Sword"], "values": [1, 2]}})");
  EXPECT_THROW(database.Load<PetTable>("Twice"), platform::AssetError);
}

}  // namespace
