// The lifecycle order rules, one case per rule: every callback is recorded into one journal.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/SceneManager.h"

using namespace platform;

namespace {

// Each test builds nodes, advances the Runtime by hand with one Step per frame, and compares the
// recorded callbacks with an exact expected sequence, so a missing, extra or reordered call fails
// it. Components write their tag and the callback's name into this one list, which every test in
// the file shares. It therefore has to be emptied before a test starts, and many tests empty it
// again after their setup so that only the calls under test remain.
std::vector<std::string> journal;

// Each callback is recorded before its hook runs, so whatever a hook triggers appears in the
// journal after the callback that caused it. The hooks start empty and are checked before use,
// because calling an empty std::function throws.
class Probe : public Component {
 public:
  explicit Probe(std::string tag = "p") : Tag(std::move(tag)) {}
  std::string Tag;
  std::function<void(Probe&)> OnUpdateDo;
  std::function<void(Probe&)> OnDisableDo;
  std::function<void(Probe&)> OnEnableDo;

 protected:
  void Awake() override { journal.push_back(Tag + ".Awake"); }
  void OnEnable() override {
    journal.push_back(Tag + ".OnEnable");
    if (OnEnableDo) OnEnableDo(*this);
  }
  void Start() override { journal.push_back(Tag + ".Start"); }
  void Update() override {
    journal.push_back(Tag + ".Update");
    if (OnUpdateDo) OnUpdateDo(*this);
  }
  void OnDisable() override {
    journal.push_back(Tag + ".OnDisable");
    if (OnDisableDo) OnDisableDo(*this);
  }
  void OnDestroy() override { journal.push_back(Tag + ".OnDestroy"); }
};

// On an active node Awake and OnEnable have already run when this returns, so an OnEnableDo set
// through the returned reference sees only later enables.
Probe& AddProbe(Node* n, std::string tag) { return n->AddComponent<Probe>(std::move(tag)); }

using Journal = std::vector<std::string>;

class LifecycleTest : public ::testing::Test {
 protected:
  // The fixture's Runtime ends after the test body, and its shutdown can still record callbacks.
  // Clearing here keeps those out of the next test.
  void SetUp() override { journal.clear(); }
  Runtime runtime;
};

TEST_F(LifecycleTest, CreateOnActiveNodeWakesAtOnceAndStartsBeforeFirstUpdate) {
  Node* n = Node::Create("n");
  AddProbe(n, "a");
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable"}));
  runtime.Step();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, BuilderDefersWakingUntilItReturns) {
  Instantiate(nullptr, "root", [](Node& root) {
    AddProbe(&root, "a");
    AddProbe(root.CreateChild("child"), "b");
    // This check is what proves the deferral: waking each probe as it was added would leave the
    // same sequence in the journal after the call.
    EXPECT_TRUE(journal.empty());
  });
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable"}));
}

TEST_F(LifecycleTest, InactiveNodeWakesOnFirstActivation) {
  Node* n = Node::Create("n");
  // The node must be switched off before the probe is added, or the probe would wake at once.
  n->SetActive(false);
  AddProbe(n, "a");
  runtime.Step();
  EXPECT_TRUE(journal.empty());
  n->SetActive(true);
  runtime.Step();
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(LifecycleTest, DeactivateDisablesSubtreeAndReactivateEnables) {
  Node* parent = Node::Create("parent");
  AddProbe(parent, "a");
  AddProbe(parent->CreateChild("child"), "b");
  journal.clear();
  parent->SetActive(false);
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable"}));
  EXPECT_FALSE(parent->GetChild(0)->ActiveInHierarchy());
  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ActivationChangedInsideCallbackIsHonoured) {
  Node* parent = Node::Create("parent");
  Node* child = parent->CreateChild("child");
  // a reactivates the child while the parent is being deactivated: the child stays inactive
  // in the hierarchy (its parent is off), and OnEnable/OnDisable still alternate.
  auto& a = AddProbe(parent, "a");
  AddProbe(child, "b");
  a.OnDisableDo = [child](Probe&) {
    child->SetActive(false);
    child->SetActive(true);
  };
  journal.clear();
  parent->SetActive(false);
  // The child was switched off and on inside a's callback, yet b reports a single OnDisable, with
  // no OnEnable between.
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "b.OnDisable"}));
  journal.clear();
  parent->SetActive(true);
  EXPECT_EQ(journal, (Journal{"a.OnEnable", "b.OnEnable"}));
}

TEST_F(LifecycleTest, ComponentDestroyedDuringUpdateGoesAtEndOfFrame) {
  Node* n = Node::Create("n");
  auto& a = AddProbe(n, "a");
  AddProbe(n, "b");
  a.OnUpdateDo = [n](Probe& self) {
    // Index 1 is b, which was added second. It updates after a, so its Update in this frame shows
    // that Destroy only marks it.
    Destroy(n->GetComponentAt(1));
    self.OnUpdateDo = nullptr;
  };
  runtime.Step();
  // b still updates this frame; its OnDisable and OnDestroy come after.
  EXPECT_EQ(journal, (Journal{"a.Awake", "a.OnEnable", "b.Awake", "b.OnEnable", "a.Start", "b.Start",
                              "a.Update", "b.Update", "b.OnDisable", "b.OnDestroy"}));
  EXPECT_EQ(n->ComponentCount(), 1u);
}

TEST_F(LifecycleTest, DestroyNodeDisablesAllThenDestroysAllAndHandlesGoFalse) {
  Node* parent = Node::Create("parent");
  AddProbe(parent, "a");
  Node* child = parent->CreateChild("child");
  AddProbe(child, "b");
  Handle<Node> hp(parent), hc(child);
  journal.clear();
  Destroy(parent);
  EXPECT_TRUE(hp);  // until the end of the frame
  runtime.Step();
  // The probes were never stepped before Destroy, so their Start and first Update still happen in
  // the frame that ends with their removal. Both are disabled before either is destroyed, parent
  // first.
  EXPECT_EQ(journal, (Journal{"a.Start", "b.Start", "a.Update", "b.Update", "a.OnDisable", "b.OnDisable",
                              "a.OnDestroy", "b.OnDestroy"}));
  EXPECT_FALSE(hp);
  EXPECT_FALSE(hc);
}

TEST_F(LifecycleTest, NeverWokenComponentGetsNoOnDestroy) {
  Node* n = Node::Create("n");
  n->SetActive(false);
  AddProbe(n, "a");
  // The probe never had its Awake, so there is nothing to pair an OnDisable or OnDestroy with.
  Destroy(n);
  runtime.Step();
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, SceneUnloadDisablesBeforeDestroying) {
  SceneManager::Register("One", [](Scene& s) {
    AddProbe(s.CreateRoot("x"), "x");
    AddProbe(s.CreateRoot("y"), "y");
  });
  SceneManager::Register("Two", [](Scene&) {});
  SceneManager::LoadScene("One");
  journal.clear();
  SceneManager::LoadScene("Two");
  // No Step comes between the load and this check: the old scene is disabled and destroyed within
  // LoadScene itself.
  EXPECT_EQ(journal, (Journal{"x.OnDisable", "y.OnDisable", "x.OnDestroy", "y.OnDestroy"}));
  SceneManager::ClearRegistry();
}

// Uses no fixture because the Runtime has to end inside the test body, where the journal can still
// be checked. That also means clearing the journal by hand.
TEST(LifecycleShutdown, ShutdownDisablesEverythingBeforeDestroyingIncludingKeptAlive) {
  journal.clear();
  {
    Runtime runtime;
    Node* kept = Node::Create("kept");
    AddProbe(kept, "k");
    DontDestroyOnLoad(kept);
    AddProbe(Node::Create("n"), "n");
    journal.clear();
  }
  // The kept node was created first but comes after the scene's node in both passes.
  EXPECT_EQ(journal, (Journal{"n.OnDisable", "k.OnDisable", "n.OnDestroy", "k.OnDestroy"}));
}

TEST_F(LifecycleTest, KeptAliveNodeSurvivesSingleLoad) {
  SceneManager::Register("A", [](Scene& s) { s.CreateRoot("inA"); });
  Node* kept = Node::Create("kept");
  AddProbe(kept, "k");
  DontDestroyOnLoad(kept);
  Handle<Node> h(kept);
  SceneManager::LoadScene("A");
  // The second load replaces the first copy of the scene, so the count stays at 1.
  SceneManager::LoadScene("A");
  EXPECT_TRUE(h);
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  SceneManager::ClearRegistry();
}

TEST_F(LifecycleTest, DisabledComponentWakesButStartsOnlyOnceEnabled) {
  auto& a = AddProbe(Node::Create("n"), "a");
  journal.clear();
  // Switched off before the first Step, so Start is still owed. It is held back until the first
  // frame in which the probe is enabled.
  a.SetEnabled(false);
  runtime.Step();
  EXPECT_EQ(journal, (Journal{"a.OnDisable"}));
  a.SetEnabled(true);
  runtime.Step();
  EXPECT_EQ(journal, (Journal{"a.OnDisable", "a.OnEnable", "a.Start", "a.Update"}));
}

struct IMarker {
  virtual ~IMarker() = default;
};
class Marked : public Component, public IMarker {};

TEST_F(LifecycleTest, ComponentsFoundByClassAndInterfaceInChildrenAndParents) {
  Node* root = Node::Create("root");
  Node* mid = root->CreateChild("mid");
  Node* leaf = mid->CreateChild("leaf");
  auto& marked = leaf->AddComponent<Marked>();
  EXPECT_EQ(root->GetComponentInChildren<IMarker>(), &marked);
  // The search upwards begins at the node itself: the component found is on leaf.
  EXPECT_EQ(leaf->GetComponentInParent<Marked>(), &marked);
  mid->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<IMarker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<IMarker>(IncludeInactive::Yes), &marked);
  std::vector<Marked*> found;
  FindObjectsByType(found);
  EXPECT_TRUE(found.empty());  // inactive nodes are not found
  mid->SetActive(true);
  FindObjectsByType(found);
  EXPECT_EQ(found.size(), 1u);
  // The path is relative to root and leaves out root's own name.
  EXPECT_EQ(root->Find("mid/leaf"), leaf);
}

TEST_F(LifecycleTest, SetParentKeepsOrResetsWorldPosition) {
  Node* a = Node::Create("a");
  a->SetLocalPosition({100, 50});
  a->SetLocalScale({2, 2});
  Node* b = Node::Create("b");
  b->SetLocalPosition({10, 10});
  b->SetParent(a, KeepWorldPosition::Yes);
  EXPECT_FLOAT_EQ(b->Position().x, 10);
  // The world position is 100 + 2 * local, so staying at 10 needs a local x of (10 - 100) / 2 =
  // -45.
  EXPECT_FLOAT_EQ(b->LocalPosition().x, -45);
  Node* c = Node::Create("c");
  c->SetLocalPosition({10, 10});
  c->SetParent(a, KeepWorldPosition::No);
  // Here the local x of 10 is kept, so the node moves to 100 + 2 * 10 = 120.
  EXPECT_FLOAT_EQ(c->Position().x, 120);
  EXPECT_EQ(a->ChildCount(), 2u);
  c->SetAsFirstSibling();
  EXPECT_EQ(a->GetChild(0), c);
}

class Filler : public Component {};

// Notes each change of its node's place in the hierarchy and adds a component to its node
// every time, growing the very list of components that is being told of the change.
class HierarchyWatcher : public Component {
 protected:
  void OnTransformParentChanged() override { Note("ParentChanged"); }
  void OnTransformChildrenChanged() override { Note("ChildrenChanged"); }

 private:
  void Note(const char* what) {
    journal.push_back(GetNode().Name() + "." + what);
    // Adding can reallocate the component list, so a notifier must not hold iterators into it
    // across this call.
    GetNode().AddComponent<Filler>();
  }
};

TEST_F(LifecycleTest, HierarchyCallbacksMayAddComponentsToTheNodeBeingNotified) {
  Node* a = Node::Create("a");
  Node* b = Node::Create("b");
  a->AddComponent<HierarchyWatcher>();
  b->AddComponent<HierarchyWatcher>();
  journal.clear();

  Node* child = Node::Create("child", a);
  Node* second = Node::Create("second", a);
  second->SetAsFirstSibling();
  child->AddComponent<HierarchyWatcher>();
  child->SetParent(b);
  // Two creations and one reorder under a give the first three entries. The move then tells the
  // child, its old parent and its new parent, in that order. The child's watcher was added after
  // its creation, so that first parenting is not recorded.
  EXPECT_EQ(journal, (Journal{"a.ChildrenChanged", "a.ChildrenChanged", "a.ChildrenChanged",
                              "child.ParentChanged", "a.ChildrenChanged", "b.ChildrenChanged"}));
}

// Classes that keep the empty base version of Update or LateUpdate leave that phase's list after
// one call; the others keep their order in both phases through disables and compactions.
class LateOnly : public Component {
 public:
  explicit LateOnly(std::string tag) : Tag(std::move(tag)) {}
  std::string Tag;

 protected:
  void LateUpdate() override { journal.push_back(Tag + ".LateUpdate"); }
};

class Quiet : public Component {};

TEST_F(LifecycleTest, EachPhaseCallsOnlyWhatOverridesItInStartOrder) {
  Node* n = Node::Create("n");
  AddProbe(n, "a");
  n->AddComponent<Quiet>();
  n->AddComponent<LateOnly>("l");
  AddProbe(n, "b");
  auto& late2 = n->AddComponent<LateOnly>("m");
  // This warm-up frame runs every Start and the one call after which components without an
  // override drop out of a phase.
  runtime.Step();
  journal.clear();

  runtime.Step();
  EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "l.LateUpdate", "m.LateUpdate"}));

  // A component gone and one switched off and on: the lists are squeezed, the order stays.
  Destroy(n->GetComponentAt(1));
  // Index 1, just destroyed, was the Quiet component. With m off in the same frame, the lists have
  // both a removed and a disabled entry to deal with.
  late2.SetEnabled(false);
  runtime.Step();
  late2.SetEnabled(true);
  journal.clear();
  runtime.Step();
  runtime.Step();
  // Two frames are compared, so m must return behind l and each phase must call its components
  // once per frame.
  EXPECT_EQ(journal, (Journal{"a.Update", "b.Update", "l.LateUpdate", "m.LateUpdate", "a.Update", "b.Update",
                              "l.LateUpdate", "m.LateUpdate"}));
}

}  // namespace
