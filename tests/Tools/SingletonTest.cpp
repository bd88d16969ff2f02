// Scene singletons: the weak lookup by class with its cache and its error line, and the three
// smaller singleton bases.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "Tools/Runtime/AssetSingleton.h"
#include "Tools/Runtime/BehaviourSingleton.h"
#include "Tools/Runtime/Singleton.h"
#include "Tools/Runtime/TypeName.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetTypeRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/util/Log.h"

using namespace Tesk::Tools;
using platform::LogCapture;
using platform::LogLevel;
using platform::Node;

namespace Vorlen::Core {
// The empty body is enough, since the tests use only the inherited Instance(). The namespace
// matters: kTwoManagersLine spells out the qualified name.
class MainGameManager : public WeakBehaviourSingleton<MainGameManager> {};
}  // namespace Vorlen::Core

namespace Vorlen::Analytics {
class ServiceAnalyticsManager : public WeakBehaviourSingleton<ServiceAnalyticsManager> {};
// Has no singleton base of its own, so Instance() called through this class is still the
// ServiceAnalyticsManager lookup and returns that type.
class VorlenAnalytics : public ServiceAnalyticsManager {};
}  // namespace Vorlen::Analytics

namespace {

using Vorlen::Core::MainGameManager;

// Compared character by character with the logged line, so its spelling has to follow the log
// text, "Singlton" included.
const std::string kTwoManagersLine =
    "[Weak Singleton] Singlton 'Vorlen::Core::MainGameManager' should never be more than 1!";

// Every call creates a new node, so two calls give two instances even under the same name.
MainGameManager* AddManager(const char* name) { return &Node::Create(name)->AddComponent<MainGameManager>(); }

TEST(WeakBehaviourSingleton, AnswersTheOnlyInstanceNothingOrAnErrorForSeveral) {
  struct Case {
    int Instances;
    bool Answers;
    int ErrorLines;
  };
  // Zero instances is a silent null, while two give a null and one error line. A null answer alone
  // therefore does not tell a caller which of the two happened.
  const Case cases[] = {{0, false, 0}, {1, true, 0}, {2, false, 1}};
  for (const Case& c : cases) {
    // A runtime for each row: the managers of one row are destroyed with it, so the row with two
    // instances does not also find the one made before it.
    platform::Runtime runtime;
    std::vector<MainGameManager*> made;
    for (int i = 0; i < c.Instances; ++i) made.push_back(AddManager("Manager"));
    // Starts after the managers are made, so only lines written by the lookup are counted.
    LogCapture log;
    MainGameManager* answer = MainGameManager::Instance();
    EXPECT_EQ(answer != nullptr, c.Answers) << c.Instances << " instances";
    if (c.Answers) {
      EXPECT_EQ(answer, made.front());
    }
    EXPECT_EQ(log.Count(LogLevel::Error), c.ErrorLines) << c.Instances << " instances";
    if (c.ErrorLines > 0) {
      // Stops the test before front() is called on an empty list.
      ASSERT_FALSE(log.Lines().empty());
      EXPECT_EQ(log.Lines().front().Text, kTwoManagersLine);
    }
  }
}

// A refused lookup leaves nothing in the cache, so each read searches again and logs again: two
// reads, two error lines. Once a single instance is left, the read succeeds and the count stays at
// 2.
TEST(WeakBehaviourSingleton, SeveralInstancesLogOnEveryReadUntilOneIsDestroyed) {
  platform::Runtime runtime;
  MainGameManager* first = AddManager("First");
  MainGameManager* second = AddManager("Second");
  LogCapture log;
  EXPECT_EQ(MainGameManager::Instance(), nullptr);
  EXPECT_EQ(MainGameManager::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // The step after this call gives the destruction a frame to finish before the next read.
  platform::Destroy(&first->GetNode());
  runtime.Step();
  EXPECT_EQ(MainGameManager::Instance(), second);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
}

TEST(WeakBehaviourSingleton, TheCacheHoldsUntilAnyInstanceIsDestroyed) {
  platform::Runtime runtime;
  MainGameManager* cached = AddManager("Cached");
  ASSERT_EQ(MainGameManager::Instance(), cached);

  // Cached and deactivated later: still answered, since it is not destroyed.
  cached->GetNode().SetActive(false);
  // A search skips deactivated nodes, as the end of this test shows, so this answer can only come
  // from the cache.
  EXPECT_EQ(MainGameManager::Instance(), cached);

  // A manager on a deactivated node is not found by a search.
  Node* hidden = Node::Create("Hidden");
  // Deactivated before the component is added, so this manager is at no time on an active node.
  hidden->SetActive(false);
  hidden->AddComponent<MainGameManager>();
  EXPECT_EQ(MainGameManager::Instance(), cached);

  // Destroying another instance, one that was never cached, clears the cache; the next read
  // searches and finds no instance on an active node.
  MainGameManager* other = AddManager("Other");
  platform::Destroy(&other->GetNode());
  runtime.Step();
  // The instance cached earlier is still alive here. The null shows that the cache was emptied and
  // that the new search passed over both deactivated managers.
  EXPECT_EQ(MainGameManager::Instance(), nullptr);

  // Makes exactly one of the two remaining managers findable, so the search succeeds without the
  // error for several.
  cached->GetNode().SetActive(true);
  EXPECT_EQ(MainGameManager::Instance(), cached);
  platform::Destroy(&cached->GetNode());
  runtime.Step();
  EXPECT_EQ(MainGameManager::Instance(), nullptr);
}

TEST(WeakBehaviourSingleton, AManagerDestroyedWithItsSceneGivesWayToTheNextScenes) {
  MainGameManager* previous = nullptr;
  {
    // The inner block ends this runtime, and its scene with it, before the second one is built.
    platform::Runtime runtime;
    previous = AddManager("Manager");
    ASSERT_EQ(MainGameManager::Instance(), previous);
  }
  platform::Runtime runtime;
  // If the cache outlived the runtime, this would return the dangling pointer held in previous.
  // That pointer is not dereferenced after the block.
  EXPECT_EQ(MainGameManager::Instance(), nullptr);
  MainGameManager* next = AddManager("Manager");
  // The null read just before is not remembered, so a manager added later is found.
  EXPECT_EQ(MainGameManager::Instance(), next);
}

TEST(WeakBehaviourSingleton, FindsAComponentOfADerivedClass) {
  platform::Runtime runtime;
  auto* derived = &Node::Create("Analytics")->AddComponent<Vorlen::Analytics::VorlenAnalytics>();
  EXPECT_EQ(Vorlen::Analytics::ServiceAnalyticsManager::Instance(), derived);
  // The lookup goes by class: a live analytics manager does not answer for another singleton
  // class.
  EXPECT_EQ(MainGameManager::Instance(), nullptr);
}

class AudioService : public BehaviourSingleton<AudioService> {
 public:
  // Goes up once per component awakened, so a value of 1 after two reads means the second read
  // created nothing.
  int Awakened = 0;

 protected:
  void Awake() override { ++Awakened; }
};

// Needs a class that no other test reads, because once the first runtime has ended AudioService
// answers null for the rest of the process.
TEST(BehaviourSingleton, CreatesItsKeptAliveNodeOnceThenAnswersNothingAfterADestruction) {
  {
    platform::Runtime runtime;
    AudioService* service = AudioService::Instance();
    ASSERT_NE(service, nullptr);
    // Built with FullTypeName instead of a literal, since the printed name of a class in an
    // unnamed namespace depends on the compiler.
    EXPECT_EQ(service->GetNode().Name(), "(Singleton) " + FullTypeName(typeid(AudioService)));
    EXPECT_EQ(service->GetNode().GetScene(), platform::World::Get().KeptAliveScene());
    EXPECT_EQ(AudioService::Instance(), service);
    EXPECT_EQ(service->Awakened, 1);
  }
  // Shutdown destroyed it: the class is done for the rest of the process.
  platform::Runtime runtime;
  LogCapture log;
  EXPECT_EQ(AudioService::Instance(), nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "[Singleton] Instance '" + FullTypeName(typeid(AudioService)) +
                                                  "' already destroyed on application quit. Won't create again - "
                                                  "returning null."));
}

// A class of its own, because AudioService can no longer give an instance after the test above.
class MusicService : public BehaviourSingleton<MusicService> {};

// The first read finds the component placed by hand and caches it instead of creating a node. The
// second component is added only after that, so it causes neither a search nor an error.
TEST(BehaviourSingleton, AdoptsTheInstanceItFindsAndRefusesSeveral) {
  platform::Runtime runtime;
  Node* root = Node::Create("Root");
  Node* child = root->CreateChild("Music");
  auto* found = &child->AddComponent<MusicService>();
  EXPECT_EQ(MusicService::Instance(), found);
  // The component sits on the child, yet it is the root that is checked: the whole tree moves to
  // the kept-alive scene.
  EXPECT_EQ(root->GetScene(), platform::World::Get().KeptAliveScene());

  Node::Create("Another")->AddComponent<MusicService>();
  LogCapture log;
  // The cache answers without a search while the first one lives.
  EXPECT_EQ(MusicService::Instance(), found);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

class GameSettings : public AssetSingleton<GameSettings> {};
class MissingSettings : public AssetSingleton<MissingSettings> {};

TEST(AssetSingleton, LoadsTheAssetNamedAfterItsClassOrLogsItsAbsence) {
  auto& types = platform::AssetTypeRegistry::Global();
  // The registered name is what the "type" entry of an asset refers to, so both classes are
  // registered before their assets are read.
  types.Register<GameSettings>("GameSettings");
  types.Register<MissingSettings>("MissingSettings");
  auto& database = platform::AssetDatabase::Instance();
  database.AddMemoryAsset("Resources/GameSettings", R"({"type": "GameSettings"})");
  // A file of another class under the name counts as missing.
  database.AddMemoryAsset("Resources/MissingSettings", R"({"type": "GameSettings"})");

  LogCapture log;
  GameSettings* settings = GameSettings::Instance();
  ASSERT_NE(settings, nullptr);
  EXPECT_EQ(settings->Id(), "Resources/GameSettings");
  EXPECT_EQ(GameSettings::Instance(), settings);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);

  EXPECT_EQ(MissingSettings::Instance(), nullptr);
  // A failed load is not cached: each read tries again and logs again, which gives the two errors
  // counted below.
  EXPECT_EQ(MissingSettings::Instance(), nullptr);
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "[Singleton] Could not found MissingSettings asset in Resources"));

  database.Clear();
  // The database is shared by the whole process, so the assets added here are taken out again for
  // the tests that follow.
  database.RemoveMemoryAsset("Resources/GameSettings");
  database.RemoveMemoryAsset("Resources/MissingSettings");
}

struct Counter : Singleton<Counter> {
  int Value = 0;
};

TEST(Singleton, CreatesOneObjectOnFirstRead) {
  // The first read creates the object. The 4 written here is read back through a later call, which
  // works only if both calls reach the same object.
  Counter::Instance().Value = 4;
  EXPECT_EQ(&Counter::Instance(), &Counter::Instance());
  EXPECT_EQ(Counter::Instance().Value, 4);
}

TEST(TypeName, ShortNamesDropNamespacesOutsideTemplateArguments) {
  EXPECT_EQ(ShortTypeName(std::string_view("Vorlen::Core::MainGameManager")), "MainGameManager");
  // Cutting at the last "::" of the whole string would leave "Item>". Only separators outside the
  // angle brackets count, so the argument keeps its namespaces.
  EXPECT_EQ(ShortTypeName(std::string_view("Tesk::Tools::Box<Vorlen::Core::Item>")), "Box<Vorlen::Core::Item>");
  EXPECT_EQ(ShortTypeName(std::string_view("Plain")), "Plain");
}

}  // namespace
