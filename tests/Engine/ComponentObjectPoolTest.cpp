// Component and scene-object pools: copies made from templates under the pool, handed out
// inactive, reused after release, destroyed whole, and the demonstration flight.
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "Engine/ObjectPool/ComponentObjectPool.h"
#include "Engine/ObjectPool/SceneNodePool.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"

using namespace platform;
using Tesk::Engine::ComponentObjectPool;
using Tesk::Engine::ComponentTemplate;
using Tesk::Engine::SceneNodePool;

namespace {

// Runs the component pool and the scene-node pool against a live Runtime. Each fixture puts a pool
// on a node of its own and fills its template list, then the tests drive it through Get, Release
// and Clear. Templates mark their copies, by a number or an odd scale, so a test can tell which
// template ran or whether a value was reset. Where something is destroyed, Handles are taken
// beforehand and read after the runtime has stepped, because raw pointers could not show that an
// object is gone.
class Pooled : public Component {
 public:
  int Template = -1;
  int Awakes = 0;

 protected:
  void Awake() override { ++Awakes; }
};

class PooledPool : public ComponentObjectPool<Pooled> {};

// Overrides creation only; the pool's settings must come along all the same.
class CustomPool : public ComponentObjectPool<Pooled> {
 public:
  // Counts creations rather than Gets, so a reused copy leaves it unchanged.
  int Made = 0;

 protected:
  Pooled* CreateSceneNode() override {
    ++Made;
    return &Node::Create("Custom", &GetNode())->AddComponent<Pooled>();
  }
};

// The number is captured by value, because the template runs long after the loop variable in
// MakePool has gone. The child is made before the component is added, which gives a copy a subtree
// to wake and to destroy.
ComponentTemplate<Pooled> TemplateNumbered(int number) {
  return [number](Node& parent) {
    Node* node = Node::Create("Copy of " + std::to_string(number), &parent);
    node->CreateChild("Part");
    auto& pooled = node->AddComponent<Pooled>();
    pooled.Template = number;
    return &pooled;
  };
}

class ComponentObjectPoolTest : public ::testing::Test {
 protected:
  // Templates are numbered from 0 to templates - 1, and 0 leaves the list empty. They are in place
  // before a test first calls ObjectPool(), the call that builds the pool.
  PooledPool& MakePool(int templates) {
    Node* node = Node::Create("Pool");
    auto& pool = node->AddComponent<PooledPool>();
    for (int i = 0; i < templates; ++i) pool._createObject.push_back(TemplateNumbered(i));
    return pool;
  }
  Runtime runtime;
};

TEST_F(ComponentObjectPoolTest, FirstAccessBuildsThePoolAndLaterAccessesReturnIt) {
  PooledPool& pool = MakePool(1);
  auto* first = &pool.ObjectPool();
  EXPECT_EQ(&pool.ObjectPool(), first);
  EXPECT_EQ(first->CountAll(), 0);
}

TEST_F(ComponentObjectPoolTest, CopiesAreHandedOutInactiveAndReusedAfterRelease) {
  PooledPool& pool = MakePool(1);
  Pooled* item = pool.ObjectPool().Get();
  ASSERT_NE(item, nullptr);
  EXPECT_EQ(item->GetNode().Parent(), &pool.GetNode());
  EXPECT_FALSE(item->GetNode().ActiveSelf());
  EXPECT_EQ(item->Awakes, 1) << "the copy woke once its whole subtree was built";
  EXPECT_EQ(item->GetNode().ChildCount(), 1u);

  // Copies arrive inactive, so this one is switched on first; otherwise the check after Release
  // would pass without Release doing anything.
  item->GetNode().SetActive(true);
  pool.ObjectPool().Release(item);
  EXPECT_FALSE(item->GetNode().ActiveSelf());
  // A second release of the same copy must throw, or one object could be handed to two users.
  EXPECT_THROW(pool.ObjectPool().Release(item), std::logic_error);

  EXPECT_EQ(pool.ObjectPool().Get(), item);
  // The only idle copy has just been lent again, so this Get has to create one. Both copies are
  // now out, and CountAll still counts them: 2 in total, matching the two children under the
  // pool's node.
  Pooled* second = pool.ObjectPool().Get();
  EXPECT_NE(second, item);
  EXPECT_EQ(pool.ObjectPool().CountAll(), 2);
  EXPECT_EQ(pool.GetNode().ChildCount(), 2u);
}

TEST_F(ComponentObjectPoolTest, AnEmptyTemplateListFailsEveryGet) {
  PooledPool& pool = MakePool(0);
  try {
    pool.ObjectPool().Get();
    FAIL() << "Get made an object without a template";
  } catch (const std::runtime_error& e) {
    EXPECT_STREQ(e.what(), "Create Object is Empty");
  }
  // A creation that threw must not be counted as an object of the pool.
  EXPECT_EQ(pool.ObjectPool().CountAll(), 0);
}

TEST_F(ComponentObjectPoolTest, EachCopyPicksAnyTemplateWithEqualChance) {
  PooledPool& pool = MakePool(3);
  std::array<int, 3> picks{};
  // Nothing is released, so every Get creates a copy and makes a fresh pick. With 3000 picks over
  // 3 templates each should come up about 1000 times; the standard deviation is about 26, so
  // limits 100 away leave room for chance but catch a real bias.
  for (int i = 0; i < 3000; ++i) ++picks[static_cast<size_t>(pool.ObjectPool().Get()->Template)];
  for (int count : picks) {
    EXPECT_GT(count, 900);
    EXPECT_LT(count, 1100);
  }
  PooledPool& single = MakePool(1);
  for (int i = 0; i < 5; ++i) EXPECT_EQ(single.ObjectPool().Get()->Template, 0);
}

TEST_F(ComponentObjectPoolTest, DestroyingAPooledCopyRemovesItsWholeNode) {
  PooledPool& pool = MakePool(1);
  Pooled* item = pool.ObjectPool().Get();
  Handle<Node> node(&item->GetNode());
  Handle<Node> part(item->GetNode().GetChild(0));
  // The copy has to be idle before Clear, which works on what the pool is holding.
  pool.ObjectPool().Release(item);
  pool.ObjectPool().Clear();  // the destroy hook, as at the maximum size
  runtime.Step();
  EXPECT_FALSE(node);
  EXPECT_FALSE(part);
  EXPECT_EQ(pool.GetNode().ChildCount(), 0u);
}

TEST_F(ComponentObjectPoolTest, AnOverriddenCreateKeepsThePoolsSettings) {
  // No template is added here. The base creation would fail on the empty list, so a successful Get
  // also shows that the override took its place.
  auto& pool = Node::Create("Custom pool")->AddComponent<CustomPool>();
  Pooled* item = pool.ObjectPool().Get();
  EXPECT_EQ(pool.Made, 1);
  EXPECT_FALSE(item->GetNode().ActiveSelf()) << "the on-get hook still applies";
  pool.ObjectPool().Release(item);
  EXPECT_THROW(pool.ObjectPool().Release(item), std::logic_error);
  EXPECT_EQ(pool.ObjectPool().Get(), item);
  EXPECT_EQ(pool.Made, 1);
}

TEST_F(ComponentObjectPoolTest, DestroyingThePoolTakesItsCopiesAlong) {
  PooledPool& pool = MakePool(1);
  Handle<Pooled> lent(pool.ObjectPool().Get());
  // The first copy is still out, so this is a different one. The test thus covers a lent copy and
  // an idle one, both children of the pool's node.
  Pooled* kept = pool.ObjectPool().Get();
  pool.ObjectPool().Release(kept);
  Handle<Pooled> pooled(kept);
  Destroy(&pool.GetNode());
  runtime.Step();
  EXPECT_FALSE(lent);
  EXPECT_FALSE(pooled);
}

class SceneNodePoolTest : public ::testing::Test {
 protected:
  SceneNodePool& MakePool() {
    SceneNodePool* made = nullptr;
    Instantiate(nullptr, "Node pool", [&](Node& node) {
      // The scale of 3 set by the template below differs from the expected (1, 1), so a pool that
      // skipped its reset would be noticed on the very first Get.
      node.SetPosition({10, 20});
      made = &node.AddComponent<SceneNodePool>();
      made->_createObject.push_back([](Node& parent) {
        Node* copy = Node::Create("Spark", &parent);
        copy->SetLocalScale({3, 3});
        return copy;
      });
    });
    return *made;
  }
  Runtime runtime;
};

TEST_F(SceneNodePoolTest, CopiesComeBackWithAFreshTransform) {
  SceneNodePool& pool = MakePool();
  ASSERT_NE(pool.ObjectPool(), nullptr);
  Node* spark = pool.ObjectPool()->Get();
  EXPECT_EQ(spark->Parent(), &pool.GetNode());
  EXPECT_FALSE(spark->ActiveSelf());
  EXPECT_EQ(spark->Position(), SceneNodePool::ResetPosition);
  EXPECT_EQ(spark->LocalScale(), (Vec2{1, 1}));

  // Every transform value is disturbed while the copy is lent. They are read again only after the
  // next Get, so the test doesn't fix whether the reset happens on release or on get.
  spark->SetActive(true);
  spark->SetPosition({-7, 3});
  spark->SetRotation(45);
  spark->SetLocalScale({2, 5});
  pool.ObjectPool()->Release(spark);
  EXPECT_FALSE(spark->ActiveSelf());

  ASSERT_EQ(pool.ObjectPool()->Get(), spark);
  EXPECT_EQ(spark->Position(), SceneNodePool::ResetPosition);
  EXPECT_FLOAT_EQ(spark->Rotation(), 0);
  EXPECT_EQ(spark->LocalScale(), (Vec2{1, 1}));
}

TEST_F(SceneNodePoolTest, TheDemonstrationShowsACopyForASecondOfGameTime) {
  SceneNodePool& pool = MakePool();
  pool.GenerateAndDestroyObject();
  ASSERT_EQ(pool.GetNode().ChildCount(), 1u);
  Node* spark = pool.GetNode().GetChild(0);
  EXPECT_TRUE(spark->ActiveSelf());
  // The x position is a whole number from -4 to 3: the upper limit is exclusive, and the floor
  // check rules out fractions.
  EXPECT_GE(spark->Position().x, -4.f);
  EXPECT_LT(spark->Position().x, 4.f);
  EXPECT_FLOAT_EQ(spark->Position().x, std::floor(spark->Position().x));
  runtime.StepSeconds(0.9f);
  EXPECT_TRUE(spark->ActiveSelf());
  // This brings the total to 1.1 seconds, just past the one second on show; at 0.9 the copy was
  // still active.
  runtime.StepSeconds(0.2f);
  EXPECT_FALSE(spark->ActiveSelf());
  EXPECT_EQ(pool.ObjectPool()->CountInactive(), 1);
}

TEST_F(SceneNodePoolTest, ThePoolGoingDuringTheDemonstrationEndsItQuietly) {
  SceneNodePool& pool = MakePool();
  pool.GenerateAndDestroyObject();
  ASSERT_EQ(pool.GetNode().ChildCount(), 1u);
  Handle<Node> spark(pool.GetNode().GetChild(0));
  Handle<Node> poolNode(&pool.GetNode());
  Destroy(&pool.GetNode());
  // Stepping 1.5 seconds goes beyond the demonstration's one second, so a wait that had outlived
  // the pool would have come due by now.
  runtime.StepSeconds(1.5f);
  // Nothing is left on screen, and the demonstration's wait went with the pool instead of
  // returning the copy to a pool that is gone.
  EXPECT_FALSE(poolNode);
  EXPECT_FALSE(spark) << "the copy on show went with its pool";
  EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
}

}  // namespace
