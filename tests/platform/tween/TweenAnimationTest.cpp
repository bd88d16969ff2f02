// The scene-configured tween: plays on enable, completes into its callback, replays from the
// start when enabled again (as a pooled object is), and dies with its node.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/tween/TweenManager.h"

using namespace platform;

namespace {

class TweenAnimationTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Node* node = Node::Create("text");
  int completes = 0;

  TweenAnimation& Make(bool recapture) {
    node->SetActive(false);  // pooled: built inactive
    auto& anim = node->AddComponent<TweenAnimation>();
    anim.RecaptureOnRestart = recapture;
    anim.Create = [](Node& n) { return DOLocalMoveY(&n, 1, 0.5f).SetRelative().SetEase(Ease::Linear); };
    anim.OnComplete = [this] {
      ++completes;
      node->SetActive(false);  // back to the pool
    };
    return anim;
  }
};

TEST_F(TweenAnimationTest, EachActivationPlaysFromTheStartAndCompletesIntoTheCallback) {
  Make(false);
  node->SetLocalPosition({0, 2});
  node->SetActive(true);
  runtime.Step(15);
  EXPECT_NEAR(node->LocalPosition().y, 2.5f, 1e-4f);
  runtime.Step(15);
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(node->ActiveSelf());

  node->SetLocalPosition({0, 7});  // moved while pooled: the replay returns to the first start
  node->SetActive(true);
  EXPECT_EQ(node->LocalPosition().y, 2.f);
  runtime.Step(30);
  EXPECT_EQ(node->LocalPosition().y, 3.f);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenAnimationTest, RecapturingReadsTheStartAgainOnEveryPlay) {
  Make(true);
  node->SetActive(true);
  runtime.Step(30);
  node->SetLocalPosition({0, 7});
  node->SetActive(true);
  runtime.Step(30);
  EXPECT_EQ(node->LocalPosition().y, 8.f);
  EXPECT_EQ(completes, 2);
}

TEST_F(TweenAnimationTest, DisablingPausesAndDestroyingKillsWithoutCallbacks) {
  auto& anim = Make(false);
  node->SetActive(true);
  runtime.Step(10);
  anim.SetEnabled(false);
  float y = node->LocalPosition().y;
  runtime.Step(30);
  EXPECT_EQ(node->LocalPosition().y, y);
  anim.SetEnabled(true);  // enabling again replays from the start
  runtime.Step(10);
  Destroy(node);
  runtime.Step(60);
  EXPECT_EQ(completes, 0);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

}  // namespace
