// Floating texts on the frame loop at a fixed 1/60 s: one after another at the pool's interval
// with one random offset per series, pooled, held by a time scale of 0, and recycled when the
// thing they float over goes away.
#include <gtest/gtest.h>

#include <vector>

#include "Core/UI/FloatingText/FloatingTextCanvas.h"
#include "Core/UI/FloatingText/FloatingTextPool.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/tween/NodeTweens.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/TweenAnimation.h"
#include "platform/ui/Text.h"

namespace {

using namespace platform;
using Vorlen::Core::FloatingTextBase;
using Vorlen::Core::FloatingTextCanvas;
using Vorlen::Core::FloatingTextPool;

// A text rises 40 units over half a second.
constexpr float RiseSeconds = 0.5f;

// Puts a pool under an owner node and drives both with a private runtime, so time passes only when
// a test steps it. The pool sits on a child of the owner, which lets tests hide or destroy the
// owner and see what reaches the texts through the hierarchy. The members are built before the
// constructor body, so the runtime already exists when the first node is made.
class FloatingTextTest : public ::testing::Test {
 protected:
  FloatingTextTest() {
    owner = Node::Create("Unit");
    Node* poolNode = owner->CreateChild("Texts");
    pool = &poolNode->AddComponent<FloatingTextPool>();
    // Two shifts add up: a fixed lift of 30, and a random one between the two corners, -20 to 20
    // across and -5 to 5 up.
    pool->_offsetPosition = {0, 30};
    pool->_startRandomPosition = {-20, -5};
    pool->_endRandomPosition = {20, 5};
    // The pool calls this whenever it needs another text. The new node goes under the parent it is
    // given, which is how Showing() can find it.
    pool->_createObject.push_back([](Node& parent) {
      Node* node = Node::Create("FloatingText", &parent);
      auto& label = node->AddComponent<Text>();
      auto& anim = node->AddComponent<TweenAnimation>();
      // A pooled text is shown many times, so its tween must not run by itself. Each showing may
      // start at a different place and the move is relative, so a restart has to take the start
      // position afresh.
      anim.AutoPlay = false;
      anim.RecaptureOnRestart = true;
      anim.Create = [](Node& n) { return DOLocalMoveY(&n, 40, RiseSeconds).SetRelative(); };
      auto& text = node->AddComponent<FloatingTextCanvas>();
      // The text reaches its label and its tween through these pointers, so both are set before it
      // is handed to the pool.
      text._floatingTextCanvas = &label;
      text._tweenAnimation = &anim;
      return &text;
    });
    runtime.Step();
  }

  // Texts showing now, in creation order.
  std::vector<FloatingTextBase*> Showing() const {
    // Idle texts stay under the pool's node as well, so the children are filtered by whether they
    // show. The last entry is the newest text only as long as no older one has been reused.
    std::vector<FloatingTextBase*> all;
    pool->GetNode().GetComponentsInChildren(all);
    std::vector<FloatingTextBase*> showing;
    for (FloatingTextBase* text : all)
      if (text->IsShowing()) showing.push_back(text);
    return showing;
  }
  Runtime runtime;
  Node* owner = nullptr;
  FloatingTextPool* pool = nullptr;
};

TEST_F(FloatingTextTest, ASeriesAppearsOneIntervalApartWithOneOffset) {
  // Points far apart make the shared offset visible: it is what remains after each text's own
  // point and the fixed lift are subtracted.
  const Vec2 points[] = {{100, 100}, {300, 50}, {-80, 10}};
  for (Vec2 p : points) pool->DisplayFloatingText(p, "-12");

  std::vector<FloatingTextBase*> first = Showing();
  // Three requests in one frame show one text at once; the other two wait their turn.
  ASSERT_EQ(first.size(), 1u);
  // Measured before any frame has run, so the rise hasn't added to the height yet.
  const Vec2 offset = first[0]->GetNode().Position() - points[0] - pool->_offsetPosition;
  EXPECT_GE(offset.x, -20.f);
  EXPECT_LE(offset.x, 20.f);
  EXPECT_GE(offset.y, -5.f);
  EXPECT_LE(offset.y, 5.f);

  int frame = 0;
  std::vector<int> appeared = {0};
  std::vector<Vec2> starts = {first[0]->GetNode().Position()};
  // The frame limit turns a series that never completes into a failed check instead of an endless
  // loop.
  while (appeared.size() < 3 && frame < 60) {
    runtime.Step();
    ++frame;
    std::vector<FloatingTextBase*> now = Showing();
    // Counting works because nothing disappears meanwhile: the third text comes at about frame 12,
    // and the first lives for 30 frames.
    if (now.size() > appeared.size()) {
      appeared.push_back(frame);
      starts.push_back(now.back()->GetNode().Position());
    }
  }
  ASSERT_EQ(appeared.size(), 3u);
  // 0.1 s is six frames of 1/60 s, give or take the rounding of the summed frame times.
  EXPECT_NEAR(appeared[1] - appeared[0], 6, 1);
  EXPECT_NEAR(appeared[2] - appeared[1], 6, 1);
  // The rise only moves texts up, so the series' offset shows across.
  for (int i = 1; i < 3; ++i) {
    const Vec2 got = starts[static_cast<size_t>(i)] - points[i] - pool->_offsetPosition;
    EXPECT_NEAR(got.x, offset.x, 1e-3f) << "text " << i;
  }
  EXPECT_TRUE(pool->IsFloatingTextEvent());
  // Seven frames cover the six of one interval plus one for rounding.
  runtime.Step(7);
  EXPECT_FALSE(pool->IsFloatingTextEvent()) << "the loop ends one interval after its last text";
  EXPECT_EQ(pool->ObjectPool().CountAll(), 3);
}

TEST_F(FloatingTextTest, ALateRequestJoinsTheRunningSeriesAndALaterOneStartsANewSeries) {
  pool->DisplayFloatingText(Vec2{0, 0}, "a");
  runtime.Step(3);  // 0.05 s: the loop still waits
  pool->DisplayFloatingText(Vec2{0, 0}, "b");
  EXPECT_EQ(Showing().size(), 1u) << "the running loop shows it at its next turn";
  // The second text is due about three frames from now; ten is just an upper limit.
  runtime.StepUntil([&] { return Showing().size() == 2; }, 10);
  std::vector<FloatingTextBase*> series = Showing();
  ASSERT_EQ(series.size(), 2u);
  EXPECT_NEAR(series[0]->GetNode().Position().x, series[1]->GetNode().Position().x, 1e-3f);

  // The loop keeps running for one more interval after "b". A request made before it ends would
  // join the old series and share its offset.
  runtime.StepUntil([&] { return !pool->IsFloatingTextEvent(); }, 20);
  pool->DisplayFloatingText(Vec2{0, 0}, "c");
  std::vector<FloatingTextBase*> now = Showing();
  // All three still show, since "c" comes at about frame 12 and "a" lasts for 30. The pool
  // therefore had to make a new text, which puts "c" last in the list.
  ASSERT_EQ(now.size(), 3u);
  EXPECT_NE(now.back()->GetNode().Position().x, series[0]->GetNode().Position().x) << "a new series draws a new offset";
}

TEST_F(FloatingTextTest, TextsGoBackToThePoolAndAreReused) {
  for (int round = 0; round < 3; ++round) {
    for (int i = 0; i < 4; ++i) pool->DisplayFloatingText("+" + std::to_string(i));
    // The four texts appear at 0, 0.1, 0.2 and 0.3 s and the last ends at 0.8 s, so 1.5 s empties
    // the screen. In the first round none ends before the fourth is needed, hence four objects;
    // the later rounds reuse them.
    runtime.StepSeconds(1.5f);
    EXPECT_TRUE(Showing().empty()) << "round " << round;
    EXPECT_EQ(pool->ObjectPool().CountInactive(), pool->ObjectPool().CountAll()) << "round " << round;
  }
  EXPECT_EQ(pool->ObjectPool().CountAll(), 4) << "no text is made once the pool holds enough";
}

TEST_F(FloatingTextTest, AZeroTimeScaleHoldsTheSeries) {
  pool->DisplayFloatingText("a");
  pool->DisplayFloatingText("b");
  Time::SetTimeScale(0);
  // Thirty frames would normally bring up "b" and finish "a". With time held, neither happens.
  runtime.Step(30);
  EXPECT_EQ(Showing().size(), 1u);
  // The scale is set through a static call and not on this fixture's objects, so it is put back to
  // 1.
  Time::SetTimeScale(1);
  runtime.Step(8);
  EXPECT_EQ(Showing().size(), 2u);
}

TEST_F(FloatingTextTest, HidingTheOwnerRecyclesTextsInFlightAndDropsRequests) {
  pool->DisplayFloatingText("a");
  pool->DisplayFloatingText("b");
  // Long enough for "b" to join "a", and far too short for either to finish, so both are in flight
  // when the owner is hidden.
  runtime.Step(7);
  ASSERT_EQ(Showing().size(), 2u);

  owner->SetActive(false);
  EXPECT_TRUE(Showing().empty());
  EXPECT_EQ(pool->ObjectPool().CountInactive(), 2) << "texts stopped mid-flight are back in the pool";
  pool->DisplayFloatingText("while hidden");
  // Longer than an interval, so a request that had merely been queued would have appeared by now.
  runtime.Step(10);
  EXPECT_EQ(pool->ObjectPool().CountActive(), 0) << "a text for a hidden owner is not taken";

  owner->SetActive(true);
  runtime.Step();
  EXPECT_TRUE(Showing().empty()) << "nothing replays with stale words when the owner comes back";
  pool->DisplayFloatingText("again");
  EXPECT_EQ(Showing().size(), 1u);
}

TEST_F(FloatingTextTest, DestroyingTheOwnerMidSeriesEndsQuietly) {
  for (int i = 0; i < 5; ++i) pool->DisplayFloatingText(std::to_string(i));
  // Two of the five texts are up by now and three still wait, so the destruction hits moving texts
  // and pending ones together.
  runtime.Step(8);
  // Handles turn false once their node is destroyed, where plain pointers would dangle.
  std::vector<Handle<Node>> shown;
  for (FloatingTextBase* text : Showing()) shown.emplace_back(&text->GetNode());
  ASSERT_FALSE(shown.empty());
  Destroy(owner);
  // The whole series would have ended after 0.4 + 0.5 = 0.9 s; a full second shows that nothing
  // still comes late.
  runtime.Step(60);
  // No text is left on screen, none of the series still to come appears, and nothing is left
  // waiting or moving for the texts that are gone.
  for (const Handle<Node>& text : shown) EXPECT_FALSE(text);
  // Searches everywhere, because Showing() goes through the pool and the pool is gone.
  std::vector<FloatingTextBase*> anywhere;
  FindObjectsByType(anywhere);
  EXPECT_TRUE(anywhere.empty());
  EXPECT_EQ(Scheduler::Instance().WaitingCount(), 0u);
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
}

TEST_F(FloatingTextTest, ATextOutlivingItsPoolIsDestroyedWhenItEnds) {
  pool->DisplayFloatingText("a");
  runtime.Step();
  Node* textNode = &Showing().front()->GetNode();
  Handle<Node> text(textNode);
  // Destroys only the component. Its node and the text below it live on, so the text must finish
  // with no pool to return to; 40 frames outlast its 30.
  Destroy(pool);
  runtime.Step(40);
  EXPECT_FALSE(text) << "a text whose pool is gone is not left behind";
}

}  // namespace
