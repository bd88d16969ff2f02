// The object pool: hook order, reuse, the double-release check, the maximum size and Clear,
// on counted objects so that every object made is seen destroyed exactly once.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/util/ObjectPool.h"

using namespace platform;

namespace {

// Runs an object pool against hooks that write to a shared journal, so a test can compare the
// exact sequence of hook calls with a literal list. The pool holds raw pointers and the destroy
// hook is what frees a Thing, so each test that uses MakePool returns what it took and calls Clear
// before it ends. The hooks capture the fixture, whose journal and counters outlive the pool
// because the pool is a local of the test body. The last two tests build their own pools, over int
// pointers and over unique_ptr.
struct Thing {
  int Serial;
};

class ObjectPoolTest : public ::testing::Test {
 protected:
  std::unique_ptr<ObjectPool<Thing*>> MakePool(CollectionCheck check = CollectionCheck::On, int maxSize = 10000) {
    return std::make_unique<ObjectPool<Thing*>>(
        [this] {
          // Serials start at 1 and follow creation order, so "create 2" in the journal names the
          // second object made.
          auto* t = new Thing{++_made};
          Journal.push_back("create " + std::to_string(t->Serial));
          return t;
        },
        [this](Thing*& t) { Journal.push_back("get " + std::to_string(t->Serial)); },
        [this](Thing*& t) { Journal.push_back("release " + std::to_string(t->Serial)); },
        [this](Thing*& t) {
          // Reads Serial, so it has to run before the delete.
          Journal.push_back("destroy " + std::to_string(t->Serial));
          delete t;
          ++Destroyed;
        },
        check, ObjectPool<Thing*>::DefaultCapacity, maxSize);
  }

  std::vector<std::string> Journal;
  int Destroyed = 0;

 private:
  int _made = 0;
};

TEST_F(ObjectPoolTest, GetCreatesWhenEmptyAndReusesTheLastReleased) {
  auto pool = MakePool();
  Thing* a = pool->Get();
  Thing* b = pool->Get();
  EXPECT_EQ(pool->CountAll(), 2);
  EXPECT_EQ(pool->CountActive(), 2);
  pool->Release(a);
  pool->Release(b);
  EXPECT_EQ(pool->CountInactive(), 2);
  EXPECT_EQ(pool->CountActive(), 0);
  // Object 2 went back last and comes out first. No "create 3" is journalled and CountAll stays at
  // 2.
  EXPECT_EQ(pool->Get(), b);
  EXPECT_EQ(pool->CountAll(), 2);
  EXPECT_EQ(Journal, (std::vector<std::string>{"create 1", "get 1", "create 2", "get 2", "release 1", "release 2",
                                                "get 2"}));
  pool->Release(b);
  pool->Clear();
  EXPECT_EQ(Destroyed, 2);
}

TEST_F(ObjectPoolTest, ReleasingAPooledObjectAgainThrowsAndChangesNothing) {
  auto pool = MakePool();
  Thing* a = pool->Get();
  pool->Release(a);
  // Emptied here so that the later check covers the refused release alone: the release hook must
  // not run before the duplicate is detected.
  Journal.clear();
  try {
    pool->Release(a);
    FAIL() << "expected std::logic_error";
  } catch (const std::logic_error& e) {
    EXPECT_NE(std::string(e.what()).find("already in the pool"), std::string::npos) << e.what();
  }
  EXPECT_TRUE(Journal.empty());
  EXPECT_EQ(pool->CountInactive(), 1);
  // Handed out once, it is one object again, not two.
  EXPECT_EQ(pool->Get(), a);
  EXPECT_EQ(pool->CountInactive(), 0);
  pool->Release(a);
  pool->Clear();
  EXPECT_EQ(Destroyed, 1);
}

TEST_F(ObjectPoolTest, WithoutTheCheckADoubleReleaseIsNotCaught) {
  auto pool = MakePool(CollectionCheck::Off);
  Thing* a = pool->Get();
  pool->Release(a);
  EXPECT_NO_THROW(pool->Release(a));
  // One object now fills two slots, so a Clear at this point would run the destroy hook twice on
  // the same pointer.
  EXPECT_EQ(pool->CountInactive(), 2);
  // Drop the duplicate by hand so the object is freed once.
  EXPECT_EQ(pool->Get(), a);
  EXPECT_EQ(pool->Get(), a);
  pool->Release(a);
  pool->Clear();
}

TEST_F(ObjectPoolTest, ReleasesBeyondTheMaximumGoToTheDestroyHook) {
  auto pool = MakePool(CollectionCheck::On, 2);
  Thing* a = pool->Get();
  Thing* b = pool->Get();
  Thing* c = pool->Get();
  pool->Release(a);
  pool->Release(b);
  Journal.clear();
  pool->Release(c);
  // Objects 1 and 2 already fill the pool of two. Object 3 still gets its release hook, then is
  // destroyed instead of kept, which takes CountAll from 3 to 2.
  EXPECT_EQ(Journal, (std::vector<std::string>{"release 3", "destroy 3"}));
  EXPECT_EQ(pool->CountInactive(), 2);
  EXPECT_EQ(pool->CountAll(), 2);
  EXPECT_EQ(pool->CountActive(), 0);
  pool->Clear();
  EXPECT_EQ(Destroyed, 3);
}

TEST_F(ObjectPoolTest, ClearDestroysOnlyPooledObjectsAndKeepsActiveOnesCounted) {
  auto pool = MakePool();
  Thing* a = pool->Get();
  Thing* b = pool->Get();
  pool->Release(a);
  pool->Clear();
  EXPECT_EQ(Destroyed, 1);
  // CountAll covers active and pooled objects: two made, one destroyed by Clear, leaving the one
  // still held in b.
  EXPECT_EQ(pool->CountAll(), 1);
  EXPECT_EQ(pool->CountActive(), 1);
  EXPECT_EQ(pool->CountInactive(), 0);
  pool->Release(b);
  EXPECT_EQ(pool->CountActive(), 0);
  EXPECT_EQ(pool->Get(), b);  // pooled again, not lost
  pool->Release(b);
  pool->Clear();
  EXPECT_EQ(Destroyed, 2);
}

TEST_F(ObjectPoolTest, DefaultsAndRefusedSettings) {
  // Default settings: the check is on, and 10000 released objects are kept.
  int destroyed = 0;
  int serial = 0;
  std::vector<std::unique_ptr<int>> storage;
  ObjectPool<int*> pool(
      [&] {
        // The vector owns the ints and the destroy hook only counts, so pointers in the out list
        // stay valid whatever the pool drops.
        storage.push_back(std::make_unique<int>(serial++));
        return storage.back().get();
      },
      {}, {}, [&](int*&) { ++destroyed; });
  std::vector<int*> out;
  for (int i = 0; i < 10001; ++i) out.push_back(pool.Get());
  for (int* p : out) pool.Release(p);
  EXPECT_EQ(pool.CountInactive(), 10000);
  EXPECT_EQ(destroyed, 1);
  // The first pointer released is among the 10000 kept, so releasing it again must trip the check
  // that is on by default.
  EXPECT_THROW(pool.Release(out.front()), std::logic_error);

  EXPECT_THROW(ObjectPool<int*>(nullptr), std::invalid_argument);
  EXPECT_THROW(ObjectPool<int*>([] { return nullptr; }, {}, {}, {}, CollectionCheck::On, 10, 0),
               std::invalid_argument);
}

TEST(ObjectPoolMoveOnlyTest, PoolsMoveOnlyObjects) {
  ObjectPool<std::unique_ptr<int>> pool([] { return std::make_unique<int>(5); });
  auto p = pool.Get();
  // The address is taken before the move empties p. Getting the same address back shows that the
  // object itself passed through the pool and was not made anew.
  int* raw = p.get();
  pool.Release(std::move(p));
  EXPECT_EQ(pool.Get().get(), raw);
}

}  // namespace
