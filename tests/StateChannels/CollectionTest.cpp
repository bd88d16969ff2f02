// Collection assets: a list shared by components, whose content changes raise nothing while a
// whole new list raises the variable's event; list errors leave the list as it was.
#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

#include "StateChannels/CollectionAssets.h"
#include "StateChannels/GameEventListener.h"
#include "StateChannels/TypedCollections.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

using namespace Tesk::Tools;

namespace {

// An item view on screen: it joins the shared list when it starts and leaves it when it is
// destroyed, as the game's item views do.
class ItemView : public platform::Component {
 public:
  // Must be set in the Instantiate callback, because Start and OnDestroy use it without a null
  // check. The list is not owned and has to outlive the component.
  CollectionSceneNode* Views = nullptr;

 protected:
  void Start() override { Views->Add(&GetNode()); }
  void OnDestroy() override { Views->Remove(&GetNode()); }
};

// Walks the shared list each frame and counts what it finds alive.
class ViewCounter : public platform::Component {
 public:
  // Linked in the same way as in ItemView, and dereferenced in each Update without a null check.
  CollectionSceneNode* Views = nullptr;
  // Holds the result of the latest Update only, so a test has to step the runtime before reading
  // it.
  int Seen = 0;

 protected:
  void Update() override {
    Seen = 0;
    // A handle converts to true only while its node is alive, so an entry left behind by a
    // destroyed node would add nothing to the count.
    for (const platform::Handle<platform::Node>& view : *Views) Seen += view ? 1 : 0;
  }
};

// The list is declared before the runtime, so it is destroyed after it, and views still alive at
// the end of the test can take themselves off a list that exists.
TEST(Collection, SharedByTheComponentsLinkedToIt) {
  CollectionSceneNode views;
  platform::Runtime runtime;
  ViewCounter* counter = nullptr;
  platform::Instantiate(nullptr, "Counter", [&](platform::Node& node) {
    counter = &node.AddComponent<ViewCounter>();
    counter->Views = &views;
  });
  // Sword is created before Shield and starts first, which is why it is expected at index 0 below.
  platform::Node* first = platform::Instantiate(nullptr, "Sword", [&](platform::Node& n) { n.AddComponent<ItemView>().Views = &views; });
  platform::Instantiate(nullptr, "Shield", [&](platform::Node& n) { n.AddComponent<ItemView>().Views = &views; });
  runtime.Step();  // the views start and add themselves; the counter walks the list after them
  runtime.Step();
  EXPECT_EQ(counter->Seen, 2);
  EXPECT_EQ(views.IndexOf(first), 0);

  platform::Destroy(first);
  runtime.Step();
  runtime.Step();
  // Count and Seen are both needed: a dead entry left in the list would give a Count of 2 while
  // Seen was already 1. With Sword removed, Shield moves down from index 1 to index 0.
  EXPECT_EQ(views.Count(), 1);
  EXPECT_EQ(counter->Seen, 1);
  EXPECT_EQ(views.Item(0)->Name(), "Shield");
}

// One typed and one untyped listener are attached, so both ways of hearing the event are checked
// for silence and then for calls.
TEST(Collection, ContentChangesRaiseNothingAndANewListRaisesIt) {
  CollectionInt numbers;
  std::vector<std::vector<int32_t>> raised;
  auto record = [&](const std::vector<int32_t>& list) { raised.push_back(list); };
  numbers.AddListener(Listener<std::vector<int32_t>>::Of(record));
  int untyped = 0;
  auto count = [&] { ++untyped; };
  numbers.AddListener(Listener<>::Of(count));

  // Each kind of content change is used once. The list goes from [1] to [5, 1], [5, 2], [2], empty
  // and finally [9], and neither listener may be called on the way.
  numbers.Add(1);
  numbers.Insert(0, 5);
  numbers.SetItem(1, 2);
  numbers.RemoveAt(0);
  numbers.Clear();
  numbers.Add(9);
  EXPECT_TRUE(raised.empty());
  EXPECT_EQ(untyped, 0);

  // SetValue replaces [9] and raises once; RaiseEvent raises again with the unchanged list. That
  // makes two identical records and an untyped count of 2.
  numbers.SetValue({4, 5});
  numbers.RaiseEvent();
  EXPECT_EQ(raised, (std::vector<std::vector<int32_t>>{{4, 5}, {4, 5}}));
  EXPECT_EQ(untyped, 2);
  EXPECT_EQ(numbers.List(), (std::vector<int32_t>{4, 5}));
  // The reported type is that of one element, not of the vector that holds them.
  EXPECT_EQ(numbers.Type(), std::type_index(typeid(int32_t)));
}

// The component receives the event without a single runtime step, so being instantiated with Event
// set is enough for it to listen. The collection is declared before the runtime because the
// component keeps a pointer to it.
TEST(Collection, AListenerComponentHearsOnlyWholeListChanges) {
  CollectionString names;
  platform::Runtime runtime;
  int heard = 0;
  platform::Instantiate(nullptr, "Listener", [&](platform::Node& node) {
    auto& listener = node.AddComponent<GameEventListener>();
    listener.Event = &names;
    listener.Response.Bind([&] { ++heard; });
  });
  names.Add("a");
  names.Remove("a");
  EXPECT_EQ(heard, 0);
  names.SetValue({"b"});
  EXPECT_EQ(heard, 1);
}

// Strings compare by value. Removing "cat" returns false and leaves all three entries, while
// removing "rat" takes index 0 and keeps the later duplicate, giving bat, rat.
TEST(Collection, EqualityAndDuplicates) {
  CollectionString names;
  names.Add("rat");
  names.Add("bat");
  names.Add("rat");
  EXPECT_FALSE(names.Remove("cat"));
  EXPECT_EQ(names.IndexOf("cat"), -1);
  EXPECT_EQ(names.Count(), 3);
  EXPECT_TRUE(names.Remove("rat"));  // the first one only
  EXPECT_EQ(names.List(), (std::vector<std::string>{"bat", "rat"}));
  EXPECT_TRUE(names.Contains("rat"));
  EXPECT_FALSE(names.IsReadOnly());

  // Scene objects compare by identity.
  platform::Runtime runtime;
  CollectionSceneNode nodes;
  // Both nodes carry the same name, so a comparison by name would wrongly find b in the list.
  platform::Node* a = platform::Node::Create("same");
  platform::Node* b = platform::Node::Create("same");
  nodes.Add(a);
  EXPECT_TRUE(nodes.Contains(a));
  EXPECT_FALSE(nodes.Contains(b));
}

// With three elements, reading, setting and removing accept indexes 0 to 2, while inserting also
// accepts 3, the position after the last element. The cases sit just outside each end of those
// ranges, apart from setting, which is tried only at the upper end.
TEST(Collection, OutOfRangeFailsAndChangesNothing) {
  CollectionFloat values;
  values.SetValue({1, 2, 3});
  struct Case {
    const char* Name;
    std::function<void()> Call;
  };
  const Case cases[] = {
      {"get below", [&] { (void)values.Item(-1); }},
      {"get at count", [&] { (void)values.Item(3); }},
      {"set at count", [&] { values.SetItem(3, 9); }},
      {"remove at count", [&] { values.RemoveAt(3); }},
      {"remove below", [&] { values.RemoveAt(-1); }},
      {"insert past count", [&] { values.Insert(4, 9); }},
      {"insert below", [&] { values.Insert(-1, 9); }},
  };
  for (const Case& c : cases) {
    EXPECT_THROW(c.Call(), std::out_of_range) << c.Name;
    // Compared after each case, so a call that altered the list before throwing is reported under
    // its own name.
    EXPECT_EQ(values.List(), (std::vector<float>{1, 2, 3})) << c.Name;
  }
  values.Insert(3, 4);  // at Count: appends
  EXPECT_EQ(values.List(), (std::vector<float>{1, 2, 3, 4}));
}

// The second argument is the first index written in the target. Three elements from index 2 fill
// slots 2 to 4 of five, and the true already in slot 1 must survive.
TEST(Collection, CopyToChecksTheRoomLeft) {
  CollectionBool flags;
  flags.SetValue({true, false, true});
  bool target[5] = {false, true, false, false, false};
  flags.CopyTo(target, 2);
  // Built-in arrays would be compared by address, so the values are copied into std::array first.
  EXPECT_EQ((std::array<bool, 5>{target[0], target[1], target[2], target[3], target[4]}),
            (std::array<bool, 5>{false, true, true, false, true}));

  bool small[4] = {};
  // Starting at 2, three elements need five slots and this array has four. The next two calls
  // start before the array and beyond its end.
  EXPECT_THROW(flags.CopyTo(small, 2), std::out_of_range);
  EXPECT_THROW(flags.CopyTo(small, -1), std::out_of_range);
  EXPECT_THROW(flags.CopyTo(small, 5), std::out_of_range);
  // The first element is true, so a copy that began before the room was checked would leave a true
  // in slot 2.
  EXPECT_EQ((std::array<bool, 4>{small[0], small[1], small[2], small[3]}), (std::array<bool, 4>{}));
}

// The collection belongs to no scene, so loading the second scene leaves the 1 added by the first
// in place.
TEST(Collection, ElementsStayAcrossSceneLoadsUntilTheirOwnersRemoveThem) {
  CollectionInt seen;
  platform::Runtime runtime;
  // The scene registry is static and outlives a test. It is cleared first to drop other tests'
  // scenes, and again at the end because the registered callbacks hold a reference to the local
  // list.
  platform::SceneManager::ClearRegistry();
  platform::SceneManager::Register("First", [&](platform::Scene&) { seen.Add(1); });
  platform::SceneManager::Register("Second", [&](platform::Scene&) { seen.Add(2); });
  platform::SceneManager::LoadScene("First");
  platform::SceneManager::LoadScene("Second");
  EXPECT_EQ(seen.List(), (std::vector<int32_t>{1, 2}));
  platform::SceneManager::ClearRegistry();
}

// The registry is declared before the database because members are built in that order and the
// database is given the registry. The collection kinds are registered afterwards, in the
// constructor body, but before a test loads anything.
class CollectionFiles : public ::testing::Test {
 protected:
  CollectionFiles() : database("/nonexistent-vorlen-assets", types) { RegisterCollectionAssets(types); }

  template <class T>
  T* Load(const std::string& id, const std::string& text) {
    database.AddMemoryAsset(id, text);
    return database.Load<T>(id);
  }

  platform::AssetTypeRegistry types;
  platform::AssetDatabase database;
};

// Colours are accepted as hex text or as a number array, where the hex alpha 80 is 128. Characters
// may be a letter or a code, so 66 gives B. A file without "value" loads as an empty list, not as
// an error.
TEST_F(CollectionFiles, ElementsAreReadAsValuesOfTheirKind) {
  auto* colours = Load<CollectionColor32>("Lists/Colours", R"({"type": "CollectionColor32", "value": ["#FF000080", [0, 255, 0, 255]]})");
  EXPECT_EQ(colours->List(), (std::vector<Color32>{{255, 0, 0, 128}, {0, 255, 0, 255}}));
  auto* letters = Load<CollectionChar>("Lists/Letters", R"({"type": "CollectionChar", "value": ["A", 66]})");
  EXPECT_EQ(letters->List(), (std::vector<char16_t>{u'A', u'B'}));
  auto* empty = Load<CollectionVector2>("Lists/Empty", R"({"type": "CollectionVector2"})");
  EXPECT_EQ(empty->Count(), 0);

  auto* flags = Load<CollectionBool>("Lists/Flags", R"({"type": "CollectionBool", "value": [true, false]})");
  EXPECT_EQ(flags->SaveToJson()["value"], nlohmann::json::parse("[true, false]"));
  // Saved data is what the file held; run-time additions are never written to a file here.
  EXPECT_EQ(colours->SaveToJson()["value"][0], "#FF000080");
}

// A byte ends at 255, so the second element is out of range. The error must contain its zero-based
// path, /value/1.
TEST_F(CollectionFiles, ABadElementFailsTheLoadWithItsPosition) {
  try {
    Load<CollectionByte>("Lists/Bytes", R"({"type": "CollectionByte", "value": [1, 300]})");
    // Reached only when the load did not throw; without it the test would pass with no error
    // raised at all.
    FAIL() << "a byte of 300 loaded";
  } catch (const platform::AssetError& e) {
    EXPECT_NE(std::string(e.what()).find("/value/1"), std::string::npos) << e.what();
  }
}

TEST(CollectionAssets, NamesAndMenuDataOfTheKinds) {
  platform::AssetTypeRegistry types;
  RegisterCollectionAssets(types);
  RegisterCollectionAssets(types);  // a second call changes nothing
  int collections = 0;
  // Counts by prefix because this registration also adds VariableMinMaxFloat, which is not a
  // collection.
  for (const platform::AssetType* type : types.All()) collections += type->Name.rfind("Collection", 0) == 0 ? 1 : 0;
  EXPECT_EQ(collections, 21);
  struct Row {
    const char *Name, *MenuPath;
    int Order;
    const char* FileName;
  };
  const Row rows[] = {
      {"CollectionBool", "Collections/bool", 124, "New Bool Collection.asset"},
      {"CollectionString", "Collections/string", 129, "New String Collection.asset"},
      {"CollectionSceneNode", "Collections/SceneNode", 133, "New SceneNode Collection.asset"},
      {"CollectionObject", "Collections/Object", 134, "New Object Collection.asset"},
      {"CollectionByte", "Collections/Advanced/byte", 154, "New Byte Collection.asset"},
      {"CollectionChar", "Collections/Advanced/char", 161, "New Char Collection.asset"},
      {"CollectionColor32", "Collections/Advanced/Color32", 168, "New Color32 Collection.asset"},
      {"VariableMinMaxFloat", "Variables/Advanced/Extentions/MinMaxFloat", 181, "New MinMax Float Variable.asset"},
  };
  for (const Row& row : rows) {
    const platform::AssetType* type = types.Find(row.Name);
    // Fatal, unlike the checks after it, because those dereference the pointer.
    ASSERT_NE(type, nullptr) << row.Name;
    EXPECT_EQ(type->Info.MenuPath, row.MenuPath) << row.Name;
    EXPECT_EQ(type->Info.Order, row.Order) << row.Name;
    EXPECT_EQ(type->Info.DefaultFileName, row.FileName) << row.Name;
  }
  // Sprite, Transform and Component exist as runtime variable kinds but have no collection kind.
  for (const char* absent : {"CollectionSprite", "CollectionTransform", "CollectionComponent"})
    EXPECT_EQ(types.Find(absent), nullptr) << absent;
}

}  // namespace
