// Asset database: one object per id, type checks, references and cycles, the after-load hook,
// clean failure, files on disk, reloads, and the type registry.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>

#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetLoadContext.h"
#include "platform/assets/Record.h"

namespace {

using nlohmann::json;
using platform::Asset;
using platform::AssetDatabase;
using platform::AssetError;
using platform::AssetLoadContext;
using platform::AssetTypeRegistry;
using platform::FieldRule;
using testing::HasSubstr;

// Epic is 5 rather than 2, so a value cannot be used as an index into the name table.
enum class Grade { Common = 0, Rare = 1, Epic = 5 };

}  // namespace

// A specialisation must be declared in a namespace that encloses the template, which an unnamed
// one does not, so the unnamed namespace closes before it and reopens after. It also has to come
// ahead of TestItem, whose fields use it.
template <>
struct platform::EnumNames<Grade> {
  // The order of the entries is visible to users: the error for an unknown name lists them as they
  // stand here.
  static constexpr platform::EnumEntry<Grade> Table[] = {
      {Grade::Common, "Common"}, {Grade::Rare, "Rare"}, {Grade::Epic, "Epic"}};
};

namespace {

// A channel variable written by hand: the saved value, and a working copy made after load.
class TestVariable : public Asset {
 public:
  bool Value = false;
  bool RuntimeValue = false;
  int AfterLoadCalls = 0;

  // Accepts a JSON boolean and nothing looser; a number such as 1 fails the load, which the reload
  // test relies on.
  void Load(const AssetLoadContext& ctx, const json& data) override { Value = ctx.Bool(data, "value"); }
  // Copies the saved value into the working one. Save writes Value, so changes made to
  // RuntimeValue at run time do not reach the file.
  void OnAfterLoad() override {
    RuntimeValue = Value;
    ++AfterLoadCalls;
  }
  void Save(json& data) const override { data["value"] = Value; }
};

// A content asset described by Fields, with a reference to another item.
class TestItem : public Asset {
 public:
  float Cooldown = 0;
  Grade ItemGrade = Grade::Common;
  // References are plain pointers to objects the database owns; null stands for no reference.
  TestItem* Next = nullptr;
  TestVariable* Flag = nullptr;
  int AfterLoadCalls = 0;
  int BeforeSaveCalls = 0;
  // What the hook saw of the referenced item: its fields are read by then, even in a cycle.
  float NextCooldownSeenAfterLoad = -1;

  // "next" comes first, so in a cycle the referenced item's cooldown is still unread while the
  // reference is resolved.
  template <class V>
  void Fields(V& v) {
    // These keys are also the complete set a file may contain besides "type". An unknown key fails
    // the load, and the message lists them in this order.
    v("next", Next);
    v("cooldown", Cooldown);
    v("grade", ItemGrade);
    v("flag", Flag);
  }
  void Load(const AssetLoadContext& ctx, const json& data) override { ReadFields(ctx, data, *this); }
  void OnAfterLoad() override {
    ++AfterLoadCalls;
    if (Next != nullptr) NextCooldownSeenAfterLoad = Next->Cooldown;
  }
  void OnBeforeSave() override { ++BeforeSaveCalls; }
  void Save(json& data) const override { WriteFields(*this, data); }
};

// Its after-load step fails, as a dictionary with a repeated key would.
class FailingHookAsset : public Asset {
 public:
  // Throws an ordinary exception, not an AssetError. The database has to wrap it and add the file,
  // as the last row of the bad-file table expects.
  void OnAfterLoad() override { throw std::runtime_error("duplicate key 'k'"); }
};

// Swallows a failed reference and carries on without it.
class TolerantAsset : public Asset {
 public:
  TestItem* Target = nullptr;
  void Load(const AssetLoadContext& ctx, const json& data) override {
    try {
      // Resolving the reference loads the target at once, so a fault inside the target surfaces
      // here.
      Target = ctx.Ref<TestItem>(data, "target");
    } catch (const AssetError&) {
      Target = nullptr;
    }
  }
};

// One registry for the tests, built on first use and apart from the global one, so these types do
// not leak into it. TestVariable also gives menu details; the other types leave them at their
// defaults.
AssetTypeRegistry& TestTypes() {
  static AssetTypeRegistry types = [] {
    AssetTypeRegistry t;
    t.Register<TestVariable>("TestVariable", {"Variables/Bool", 10, "NewVariable"});
    t.Register<TestItem>("TestItem");
    t.Register<FailingHookAsset>("FailingHookAsset");
    t.Register<TolerantAsset>("TolerantAsset");
    return t;
  }();
  return types;
}

class AssetDatabaseTest : public testing::Test {
 protected:
  // The folder does not exist, so assets can come only from the texts a test adds in memory.
  AssetDatabase Db{"/nonexistent-assets-root", TestTypes()};

  // The error `load` raised.
  template <class F>
  AssetError ErrorOf(F load) {
    // Returns the error by value so a test can look at file, pointer and detail. A load that
    // succeeds is recorded as a failure and yields an empty error, which lets the test run on;
    // other exception types pass through.
    try {
      load();
    } catch (const AssetError& e) {
      return e;
    }
    ADD_FAILURE() << "no error";
    return AssetError("", "", "");
  }
};

TEST_F(AssetDatabaseTest, LoadsEachIdOnceAndHandsOutTheSameObject) {
  Db.AddMemoryAsset("Channels/IsPopupAble", R"({"type": "TestVariable", "value": true})");
  auto* first = Db.Load<TestVariable>("Channels/IsPopupAble");
  auto* second = Db.Load<TestVariable>("Channels/IsPopupAble");
  EXPECT_EQ(first, second);
  // Asking by the base class also hands out the cached object; the type check accepts it as any
  // Asset.
  EXPECT_EQ(Db.Load<Asset>("Channels/IsPopupAble"), first);
  EXPECT_EQ(first->Id(), "Channels/IsPopupAble");
  EXPECT_EQ(first->TypeName(), "TestVariable");
  EXPECT_TRUE(first->Value);
  EXPECT_TRUE(first->RuntimeValue);
  // Three loads, one object, so the hook ran once: cached requests do not repeat it.
  EXPECT_EQ(first->AfterLoadCalls, 1);
}

TEST_F(AssetDatabaseTest, BadFilesFailWithFileAndPointer) {
  Db.AddMemoryAsset("Flag", R"({"type": "TestVariable", "value": false})");
  struct Case {
    const char* text;  // under "Items/Sword"; nullptr for no such asset
    std::function<void(AssetDatabase&)> load;
    const char* message;
  };
  auto asItem = [](AssetDatabase& db) { db.Load<TestItem>("Items/Sword"); };
  // A message is made of the file, the JSON pointer to the faulty value and the detail. The
  // pointer is left out when the fault concerns the whole file, as with an array at the top or a
  // failed hook. Memory assets are named "memory:" plus the id plus ".json".
  const Case cases[] = {
      {R"({"type": "TestItem", "cooldown": "slow"})", asItem,
       "memory:Items/Sword.json: /cooldown: expected a number, got string"},
      {R"({"type": "TestItem", "grade": "Legendary"})", asItem,
       "memory:Items/Sword.json: /grade: unknown enum name 'Legendary' (expected one of Common, Rare, Epic)"},
      {R"({"type": "TestItem", "cooldon": 1})", asItem,
       "memory:Items/Sword.json: /cooldon: unknown field (fields are: next, cooldown, grade, flag)"},
      {R"({"type": "Sword"})", asItem,
       "memory:Items/Sword.json: /type: unknown asset type 'Sword' (is its layer's registration function called at "
       "start-up?)"},
      {R"({"cooldown": 1})", asItem, "memory:Items/Sword.json: /type: missing (expected an asset type name)"},
      {R"([1, 2])", asItem, "memory:Items/Sword.json: expected an object, got array"},
      {R"({"type": "TestItem", "cooldown": 1, "cooldown": 2})", asItem,
       "memory:Items/Sword.json: /cooldown: duplicate key 'cooldown'"},
      {R"({"type": "TestVariable", "value": true})", asItem,
       "memory:Items/Sword.json: /type: asset 'Items/Sword' is a 'TestVariable', expected 'TestItem'"},
      {R"({"type": "TestItem", "next": "Items/Nope"})", asItem,
       "memory:Items/Sword.json: /next: unknown asset id 'Items/Nope'"},
      {R"({"type": "TestItem", "next": "Flag"})", asItem,
       "memory:Items/Sword.json: /next: asset 'Flag' is a 'TestVariable', expected 'TestItem'"},
      {R"({"type": "TestItem", "next": "../../etc/passwd"})", asItem,
       "memory:Items/Sword.json: /next: invalid asset id '../../etc/passwd' (ids are '/'-separated paths under the "
       "assets folder without \".json\", with no empty, '.' or '..' parts)"},
      {R"({"type": "TestItem", "next": 3})", asItem, "memory:Items/Sword.json: /next: expected an asset id, got 3"},
      {nullptr, [](AssetDatabase& db) { db.Load<TestItem>("Items/Missing"); },
       "/nonexistent-assets-root/Items/Missing.json: unknown asset id 'Items/Missing' (no such file)"},
      {R"({"type": "FailingHookAsset"})", asItem,
       "memory:Items/Sword.json: after-load step failed: duplicate key 'k'"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    // Drops the loaded objects but keeps the memory texts: "Flag" was added once before the loop
    // and a later row still refers to it.
    Db.Clear();
    if (c.text != nullptr) Db.AddMemoryAsset("Items/Sword", c.text);
    // The whole text is compared, so rewording a message in the database means updating its row
    // here.
    EXPECT_EQ(std::string(ErrorOf([&] { c.load(Db); }).what()), c.message);
    // Only the wrongly typed request leaves an asset loaded: its file was sound.
    EXPECT_EQ(Db.IsLoaded("Items/Sword"), std::string(c.message).find("'Items/Sword' is a") != std::string::npos);
  }
}

TEST_F(AssetDatabaseTest, ReferencesResolveAndACycleGetsTheSameObjects) {
  Db.AddMemoryAsset("Items/A", R"({"type": "TestItem", "cooldown": 1, "next": "Items/B", "flag": "Flag"})");
  Db.AddMemoryAsset("Items/B", R"({"type": "TestItem", "cooldown": 2, "next": "Items/A", "grade": "Rare"})");
  Db.AddMemoryAsset("Flag", R"({"type": "TestVariable", "value": true})");

  // A reads "next" first and so loads B, whose own "next" asks for A again. A is still being read,
  // and B gets the pointer to that same object instead of a second load that would never end.
  auto* a = Db.Load<TestItem>("Items/A");
  auto* b = Db.Load<TestItem>("Items/B");
  EXPECT_EQ(a->Next, b);
  EXPECT_EQ(b->Next, a);
  // The flag was loaded along with A, so this request finds it already there.
  EXPECT_EQ(a->Flag, Db.Load<TestVariable>("Flag"));
  EXPECT_EQ(b->ItemGrade, Grade::Rare);
  // Each hook ran once, after every field of the load was read: B's Load saw A half-read, its
  // hook sees A complete.
  EXPECT_EQ(a->AfterLoadCalls, 1);
  EXPECT_EQ(b->AfterLoadCalls, 1);
  EXPECT_EQ(a->Flag->AfterLoadCalls, 1);
  // When B took its pointer, A's cooldown was still 0. A hook run straight after B's own Load
  // would have recorded that 0 instead of 1.
  EXPECT_FLOAT_EQ(b->NextCooldownSeenAfterLoad, 1);
  EXPECT_FLOAT_EQ(a->NextCooldownSeenAfterLoad, 2);
}

TEST_F(AssetDatabaseTest, AFailedLoadCachesNothingAndARetryStartsClean) {
  Db.AddMemoryAsset("Items/A", R"({"type": "TestItem", "next": "Items/B"})");
  Db.AddMemoryAsset("Items/B", R"({"type": "TestItem", "next": "Items/A", "cooldown": "x"})");
  // A starts first and pulls in B, which resolves its reference back to A and then fails on its
  // cooldown. The error travels out through A's load.
  AssetError e = ErrorOf([&] { Db.Load<TestItem>("Items/A"); });
  // The fault is reported against the file that holds it.
  EXPECT_EQ(e.File(), "memory:Items/B.json");
  EXPECT_EQ(e.Pointer(), "/cooldown");
  // A must go as well: it never finished reading, and caching it would hand a half-filled object
  // to the next caller.
  EXPECT_FALSE(Db.IsLoaded("Items/A"));
  EXPECT_FALSE(Db.IsLoaded("Items/B"));

  // Replaces the faulty text. Nothing of the failed load was cached, so the new text is used
  // without a Reload.
  Db.AddMemoryAsset("Items/B", R"({"type": "TestItem", "next": "Items/A", "cooldown": 3})");
  auto* a = Db.Load<TestItem>("Items/A");
  EXPECT_FLOAT_EQ(a->Next->Cooldown, 3);
  // A count of 1 shows a fresh object whose hook ran in this load alone.
  EXPECT_EQ(a->AfterLoadCalls, 1);
  EXPECT_EQ(a->Next->AfterLoadCalls, 1);
}

TEST_F(AssetDatabaseTest, AReferenceThatFailedInsideACaughtLoadIsNotLeftHalfRead) {
  Db.AddMemoryAsset("Tolerant", R"({"type": "TolerantAsset", "target": "Items/Broken"})");
  Db.AddMemoryAsset("Items/Broken", R"({"type": "TestItem", "next": "Items/Good", "cooldown": "x"})");
  Db.AddMemoryAsset("Items/Good", R"({"type": "TestItem", "next": "Items/Broken"})");
  // The load runs Tolerant, Broken, Good. Good points back at the half-read Broken and finishes;
  // then Broken fails on its cooldown, and Tolerant catches the error and completes with a null
  // target.
  auto* tolerant = Db.Load<TolerantAsset>("Tolerant");
  EXPECT_EQ(tolerant->Target, nullptr);
  // Good was read under Broken and holds a pointer to it, so it goes too.
  EXPECT_FALSE(Db.IsLoaded("Items/Broken"));
  EXPECT_FALSE(Db.IsLoaded("Items/Good"));

  Db.AddMemoryAsset("Items/Broken", R"({"type": "TestItem", "next": "Items/Good", "cooldown": 4})");
  auto* fixed = Db.Load<TestItem>("Items/Broken");
  // Following the cycle from the fixed asset leads back to itself, so Good was read again and does
  // not hold the discarded object.
  EXPECT_EQ(fixed->Next->Next, fixed);
  EXPECT_EQ(fixed->AfterLoadCalls, 1);
  EXPECT_EQ(fixed->Next->AfterLoadCalls, 1);
}

TEST_F(AssetDatabaseTest, ReloadReplacesTheObjectButKeepsTheOldOneAlive) {
  Db.AddMemoryAsset("Flag", R"({"type": "TestVariable", "value": false})");
  auto* before = Db.Load<TestVariable>("Flag");
  Db.AddMemoryAsset("Flag", R"({"type": "TestVariable", "value": true})");
  EXPECT_FALSE(Db.Load<TestVariable>("Flag")->Value) << "new text only takes effect at Reload";

  // Builds a new object under the same id. Pointers taken earlier keep the old object with its old
  // values, so a holder that wants the new data has to load again.
  auto* after = Db.Reload<TestVariable>("Flag");
  EXPECT_NE(after, before);
  EXPECT_TRUE(after->Value);
  EXPECT_EQ(Db.Load<TestVariable>("Flag"), after);
  EXPECT_FALSE(before->Value);  // stale but still a live object (ASan would catch a freed one)

  Db.AddMemoryAsset("Flag", R"({"type": "TestVariable", "value": 1})");
  // The number is not a boolean, so the reload fails. The cached object is exchanged only on
  // success, and the next load still returns the previous one.
  EXPECT_THROW(Db.Reload("Flag"), AssetError);
  EXPECT_EQ(Db.Load<TestVariable>("Flag"), after);
}

TEST_F(AssetDatabaseTest, SaveRunsTheHookAndRoundTrips) {
  Db.AddMemoryAsset("Items/A", R"({"type": "TestItem", "cooldown": 1.5, "grade": "Epic", "next": "Items/A"})");
  auto* a = Db.Load<TestItem>("Items/A");
  // SaveToJson runs the before-save hook and adds "type" to what Save writes. References are
  // written as ids and a null one as JSON null, so the result can be loaded again as it is.
  const json saved = a->SaveToJson();
  EXPECT_EQ(a->BeforeSaveCalls, 1);
  EXPECT_EQ(saved, json::parse(R"({"type": "TestItem", "cooldown": 1.5, "grade": "Epic", "next": "Items/A",
                                  "flag": null})"));

  Db.AddMemoryAsset("Items/Copy", saved.dump());
  auto* copy = Db.Load<TestItem>("Items/Copy");
  EXPECT_EQ(copy->Cooldown, a->Cooldown);
  EXPECT_EQ(copy->ItemGrade, Grade::Epic);
  // The original referred to itself by id, so the copy's "next" leads to the original and not to
  // the copy.
  EXPECT_EQ(copy->Next, a);
}

// A run-time record pointing at shared assets: a copy points at the same assets, never copies.
struct LoadoutRecord {
  std::vector<TestItem*> Items;
  TestVariable* Flag = nullptr;
  template <class V>
  void Fields(V& v) {
    v("items", Items);
    v("flag", Flag);
  }
};

TEST_F(AssetDatabaseTest, DeepCopyKeepsReferencesToTheSameAssets) {
  Db.AddMemoryAsset("Items/A", R"({"type": "TestItem"})");
  // Lives on the stack and was never loaded, so it has no id. Copying needs just the pointer,
  // whereas writing JSON needs an id.
  TestVariable madeInCode;
  LoadoutRecord source{{Db.Load<TestItem>("Items/A"), nullptr}, &madeInCode};
  LoadoutRecord copy = platform::DeepCopy(source);
  EXPECT_EQ(copy.Items, source.Items);
  EXPECT_EQ(copy.Flag, &madeInCode);
  // An asset made in code has no id a file could name.
  EXPECT_THROW(platform::ToJson(source), std::logic_error);
  source.Flag = nullptr;
  // With the code-made asset removed the record can be written: list entries become ids, and an
  // empty slot stays in place as null.
  EXPECT_EQ(platform::ToJson(source), json::parse(R"({"items": ["Items/A", null], "flag": null})"));
}

TEST(AssetIds, OneSpellingPerFileAndNothingOutsideTheRoot) {
  // Dots inside a part and spaces are allowed; only whole parts of "." or ".." are refused.
  for (const char* ok : {"A", "Channels/IsPopupAble", "Items/Sub/Bow", "a.b", "Grade 1"})
    EXPECT_TRUE(AssetDatabase::IsValidId(ok)) << ok;
  // Each of these would either leave the root or give a file a second spelling, and with it a
  // second object. The extension is refused for that reason too, as the database appends it
  // itself.
  for (const char* bad : {"", "/A", "A/", "A//B", "./A", "A/./B", "../A", "A/..", "A\\B", "Items/Sword.json"})
    EXPECT_FALSE(AssetDatabase::IsValidId(bad)) << bad;
}

// Files on disk in a fresh folder per test.
class AssetFilesTest : public testing::Test {
 protected:
  // Process id and test name together keep parallel test processes out of each other's folders.
  std::filesystem::path Root = std::filesystem::temp_directory_path() /
                               ("vorlen-assets-" + std::to_string(::getpid()) + "-" +
                                testing::UnitTest::GetInstance()->current_test_info()->name());

  void SetUp() override { std::filesystem::create_directories(Root); }
  void TearDown() override { std::filesystem::remove_all(Root); }
  void Write(const std::string& relative, const std::string& text) {
    std::filesystem::create_directories((Root / relative).parent_path());
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // test loads it.
    std::ofstream(Root / relative) << text;
  }
};

TEST_F(AssetFilesTest, ListsAndLoadsAFolderInIdOrder) {
  Write("Items/Sword.json", R"({"type": "TestItem", "cooldown": 1})");
  Write("Items/Shield.json", R"({"type": "TestItem", "cooldown": 2, "next": "Items/Sub/Bow"})");
  Write("Items/Sub/Bow.json", R"({"type": "TestItem", "cooldown": 3})");
  Write("Items/readme.txt", "not an asset");
  Write("Channels/Flag.json", R"({"type": "TestVariable", "value": true})");
  AssetDatabase db(Root, TestTypes());
  // A memory asset takes part in listing and loading next to the files on disk.
  db.AddMemoryAsset("Items/Axe", R"({"type": "TestItem", "cooldown": 4})");

  // Ids from both sources are merged and sorted as text, subfolders included: "Shield", "Sub/Bow",
  // "Sword". The .txt file is not listed.
  EXPECT_EQ(db.ListIds("Items"), (std::vector<std::string>{"Items/Axe", "Items/Shield", "Items/Sub/Bow", "Items/Sword"}));
  EXPECT_EQ(db.ListIds("Channels"), (std::vector<std::string>{"Channels/Flag"}));
  EXPECT_TRUE(db.ListIds("Nothing").empty());
  // Four items and the flag; without a folder the listing covers the whole root.
  EXPECT_EQ(db.ListIds().size(), 5u);

  std::vector<TestItem*> items = db.LoadAll<TestItem>("Items");
  ASSERT_EQ(items.size(), 4u);
  EXPECT_FLOAT_EQ(items[0]->Cooldown, 4);
  EXPECT_FLOAT_EQ(items[1]->Cooldown, 2);
  // Shield comes before Bow in the list, so Bow was loaded through the reference first. LoadAll
  // then returns that same object in its own place.
  EXPECT_EQ(items[1]->Next, items[2]);
  EXPECT_EQ(items[2]->Id(), "Items/Sub/Bow");
  EXPECT_EQ(db.Load<TestItem>("Items/Sword"), items[3]);
  // A folder holding another type fails as a whole.
  EXPECT_THROW(db.LoadAll<TestItem>(""), AssetError);
}

TEST_F(AssetFilesTest, FileErrorsNameTheFilePath) {
  // The value is missing on the second line, and the error detail has to carry the parser's line
  // number.
  Write("Items/Broken.json", "{\"type\": \"TestItem\",\n \"cooldown\": }");
  Write("Items/Bad.json", R"({"type": "TestItem", "cooldown": true})");
  AssetDatabase db(Root, TestTypes());
  try {
    db.Load<TestItem>("Items/Broken");
    ADD_FAILURE();
  } catch (const AssetError& e) {
    // For a file on disk the error names its full path, not the "memory:" form.
    EXPECT_EQ(e.File(), (Root / "Items/Broken.json").string());
    EXPECT_THAT(e.Detail(), HasSubstr("line 2"));
  }
  try {
    db.Load<TestItem>("Items/Bad");
    ADD_FAILURE();
  } catch (const AssetError& e) {
    EXPECT_EQ(std::string(e.what()), (Root / "Items/Bad.json").string() + ": /cooldown: expected a number, got boolean");
  }
}

TEST_F(AssetFilesTest, DefaultRootFollowsTheEnvironment) {
  const char* previous = std::getenv("VORLEN_ASSETS_DIR");
  // Copied into a string at once, because the pointer from getenv may become invalid when the
  // variable is changed below.
  const std::optional<std::string> saved = previous ? std::optional<std::string>(previous) : std::nullopt;
  ::setenv("VORLEN_ASSETS_DIR", Root.c_str(), 1);
  EXPECT_EQ(AssetDatabase::DefaultRoot(), Root);
  ::unsetenv("VORLEN_ASSETS_DIR");
  // Without it, the repository's assets folder above the test executable.
  EXPECT_EQ(AssetDatabase::DefaultRoot().filename(), "assets");
  // Needs the test to run from a build inside the repository, since the fallback looks for a real
  // folder above the executable.
  EXPECT_TRUE(std::filesystem::is_directory(AssetDatabase::DefaultRoot()));
  // The checks above do not abort the test on failure, so the variable is restored in any case. If
  // it was unset before, it simply stays unset.
  if (saved) ::setenv("VORLEN_ASSETS_DIR", saved->c_str(), 1);
}

class StaticallyRegistered : public Asset {};
// The constructor of this object registers the class in the global registry during static
// initialisation, without a call from any test.
const platform::AssetTypeRegistrar<StaticallyRegistered> registrar{"StaticallyRegistered", {"Tests/Static", 3, "New"}};

TEST(AssetTypeRegistry, KeepsOneClassPerNameAndOneNamePerClass) {
  AssetTypeRegistry types;
  const auto& item = types.Register<TestItem>("TestItem", {"Items/Item", 5, "NewItem"});
  // Repeating a registration with the same class and name is allowed and returns the first entry.
  // The menu details given the first time remain, although this call passes none.
  EXPECT_EQ(&types.Register<TestItem>("TestItem"), &item);
  EXPECT_EQ(item.Info.MenuPath, "Items/Item");
  EXPECT_EQ(item.Info.Order, 5);
  EXPECT_EQ(item.Info.DefaultFileName, "NewItem");
  // A taken name with another class is refused, and so, on the next line, is a second name for a
  // registered class. Both are programming errors, hence logic_error and not AssetError.
  EXPECT_THROW(types.Register<TestVariable>("TestItem"), std::logic_error);
  EXPECT_THROW(types.Register<TestItem>("OtherName"), std::logic_error);
  types.Register<TestVariable>("ATestVariable");
  std::vector<std::string> names;
  for (const auto* type : types.All()) names.push_back(type->Name);
  // Registered last but listed first: All goes by name, not by order of registration.
  EXPECT_EQ(names, (std::vector<std::string>{"ATestVariable", "TestItem"}));
  // Create returns an owning pointer to the base class; the cast shows that the object behind it
  // is the registered class.
  EXPECT_NE(dynamic_cast<TestItem*>(types.Find("TestItem")->Create().get()), nullptr);
  EXPECT_EQ(types.Find("Missing"), nullptr);

  const auto* fromStatic = AssetTypeRegistry::Global().Find("StaticallyRegistered");
  ASSERT_NE(fromStatic, nullptr);
  EXPECT_EQ(fromStatic->Info.Order, 3);
}

}  // namespace
