// Scene loading: alone and beside others, awaitable, the active scene, and failures.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneManager.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

// Registration order matters here: A, B and Broken get build indices 0, 1 and 2.
class SceneTest : public ::testing::Test {
 protected:
  void SetUp() override {
    SceneManager::Register("A", [](Scene& s) {
      s.CreateRoot("a1");
      s.CreateRoot("a2");
    });
    SceneManager::Register("B", [](Scene& s) { s.CreateRoot("b1"); });
    SceneManager::Register("Broken", [](Scene& s) {
      // The root is created before the throw, so there is something half-built that the failed
      // load must discard.
      s.CreateRoot("half");
      throw std::runtime_error("missing asset");
    });
  }
  void TearDown() override { SceneManager::ClearRegistry(); }
  Runtime runtime;
};

TEST_F(SceneTest, BuildIndexIsRegistrationOrderAndRootsKeepOrder) {
  EXPECT_EQ(SceneManager::BuildIndexOf("B"), 1);
  Scene* a = SceneManager::LoadScene("A");
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->RootCount(), 2u);
  EXPECT_EQ(a->GetRoot(1)->Name(), "a2");
  EXPECT_EQ(SceneManager::GetActiveScene(), a);
}

TEST_F(SceneTest, AsyncLoadHappensNextFrameAndAdditiveKeepsOthers) {
  SceneManager::LoadScene("A");
  int phase = 0;
  auto tBody = [&]() -> Task<> {
    co_await SceneManager::LoadSceneAsync("B", LoadSceneMode::Additive);
    phase = 1;
  };
  // The task runs at once up to its co_await, so the load is already requested here, yet the scene
  // count stays 1 until the next Step.
  auto t = tBody();
  EXPECT_EQ(SceneManager::SceneCount(), 1);
  runtime.Step();
  EXPECT_EQ(SceneManager::SceneCount(), 2);
  // The awaiting task resumes in the same Step that performs the load, not one frame later.
  EXPECT_EQ(phase, 1);
  EXPECT_EQ(SceneManager::GetActiveScene()->Name(), "A");  // additive loads don't take over
  SceneManager::SetActiveScene(SceneManager::GetSceneByName("B"));
  // A node created without a parent goes to the active scene, so this shows that the switch took
  // effect.
  EXPECT_EQ(Node::Create("new")->GetScene()->Name(), "B");
  auto unload = SceneManager::UnloadSceneAsync("A");
  runtime.Step();
  EXPECT_TRUE(unload.IsDone());
  EXPECT_EQ(SceneManager::SceneCount(), 1);
}

TEST_F(SceneTest, UnknownOrThrowingSceneFailsWithItsNameAndLeavesNothingHalfBuilt) {
  // The capture has to exist before the Step below, because that is when the loads run and log
  // their errors.
  LogCapture log;
  // Asking for an unknown name does not throw here; the failure shows on the returned operation
  // after the Step.
  auto unknown = SceneManager::LoadSceneAsync("Nowhere");
  auto broken = SceneManager::LoadSceneAsync("Broken", LoadSceneMode::Additive);
  runtime.Step();
  EXPECT_TRUE(unknown.IsDone() && unknown.Failed());
  EXPECT_TRUE(broken.IsDone() && broken.Failed());
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Nowhere"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, "missing asset"));
  EXPECT_EQ(SceneManager::GetSceneByName("Broken"), nullptr);
}

}  // namespace

namespace {

TEST(FrameHooks, AHookRemovingItselfSkipsNoOtherHook) {
  platform::Runtime runtime;
  std::vector<int> ran;
  int first = 0;
  // The hook captures first by reference because the id is only assigned once AddHook has
  // returned. The variable must outlive the hook.
  first = runtime.AddHook(platform::FramePhase::Layout, [&] {
    ran.push_back(1);
    runtime.RemoveHook(first);
  });
  runtime.AddHook(platform::FramePhase::Layout, [&] { ran.push_back(2); });
  runtime.Step(2);
  // Frame one runs both hooks, even though the first removes itself while the hooks are being run;
  // frame two runs only the second, giving 1, 2, 2.
  EXPECT_EQ(ran, (std::vector<int>{1, 2, 2}));
}

}  // namespace
