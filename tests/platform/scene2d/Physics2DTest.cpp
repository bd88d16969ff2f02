// Point queries: box and circle shapes under the node's transform, layer masks, colliders that
// must not answer, and which of overlapping colliders is on top.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/BoxCollider2D.h"
#include "platform/scene2d/CircleCollider2D.h"
#include "platform/scene2d/Physics2D.h"
#include "platform/scene2d/SpriteRenderer.h"

using namespace platform;

namespace {

class Physics2DTest : public ::testing::Test {
 protected:
  Runtime runtime;

  template <class T>
  T& Make(const char* name, Vec2 position, Vec2 scale = {1, 1}, float rotation = 0, int layer = 0) {
    // The nodes are roots, so local scale and rotation are also those in the world. The shape's
    // own fields are set by the caller on the returned reference, after the collider has been
    // added.
    Node* n = Node::Create(name);
    n->SetPosition(position);
    n->SetLocalScale(scale);
    n->SetLocalRotation(rotation);
    n->SetLayer(layer);
    return n->AddComponent<T>();
  }

  // Keeps the order of the hits, so comparing the names checks which collider is on top as well as
  // which were hit.
  std::vector<std::string> Under(Vec2 point, int mask = Physics2D::AllLayers) {
    std::vector<Collider2D*> hits;
    Physics2D::OverlapPointAll(point, hits, mask);
    std::vector<std::string> names;
    for (Collider2D* c : hits) names.push_back(c->GetNode().Name());
    return names;
  }
};

using Names = std::vector<std::string>;

TEST_F(Physics2DTest, ShapesFollowOffsetScaleAndRotation) {
  // 2 × 1 box scaled (2, 1): x in [-2, 2], y in [-0.5, 0.5].
  Make<BoxCollider2D>("box", {0, 0}, {2, 1}).Size = {2, 1};
  // Offset in the node's units: doubled by the scale, so centred at (10 + 2, 0).
  auto& offsetBox = Make<BoxCollider2D>("offset", {10, 0}, {2, 2});
  // Size is left at its default; the hit at (13, 1) and the miss at (10.9, 0) fit a 1 × 1 box
  // doubled to x in [11, 13] and y in [-1, 1].
  offsetBox.Offset = {1, 0};
  // Turned a quarter: its long side stands up, y in [-2, 2] around (0, 10).
  Make<BoxCollider2D>("turned", {0, 10}, {1, 1}, 90).Size = {4, 1};
  // Radius 0.5 under scale (1, 3): stays a circle of radius 1.5.
  Make<CircleCollider2D>("circle", {5, 0}, {1, 3});

  // Points on an edge count as hits, such as (2, 0.5), a corner of the first box. For the circle,
  // (6.1, 0.9) is inside because 1.1² + 0.9² = 2.02 is below 1.5² = 2.25, while (6.1, 1.1) gives
  // 2.42 and misses.
  struct Case {
    Vec2 Point;
    Names Expected;
  } cases[] = {
      {{0, 0}, {"box"}},          {{2, 0.5f}, {"box"}},       {{2.01f, 0}, {}},          {{0, 0.51f}, {}},
      {{-1.99f, -0.49f}, {"box"}}, {{12, 0}, {"offset"}},      {{13, 1}, {"offset"}},     {{10.9f, 0}, {}},
      {{0, 11.9f}, {"turned"}},   {{1.9f, 10}, {}},           {{5, 1.5f}, {"circle"}},   {{6.1f, 0.9f}, {"circle"}},
      {{6.1f, 1.1f}, {}},         {{5, -1.6f}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.Point.x << ", " << c.Point.y << ")");
    EXPECT_EQ(Under(c.Point), c.Expected);
  }
}

TEST_F(Physics2DTest, LayerMaskSelectsNodeLayers) {
  Make<CircleCollider2D>("default", {0, 0});
  // Layer 8 answers to bit 1 << 8 of the mask; the other node stays on layer 0 and answers to 1 <<
  // 0. This node is created later, so it comes first when both are hit.
  Make<CircleCollider2D>("enemy", {0, 0}, {1, 1}, 0, 8);
  struct Case {
    int Mask;
    Names Expected;
  } cases[] = {
      {Physics2D::AllLayers, {"enemy", "default"}},
      {1 << 8, {"enemy"}},
      {1 << 0, {"default"}},
      {(1 << 3) | (1 << 9), {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Mask);
    EXPECT_EQ(Under({0, 0}, c.Mask), c.Expected);
  }
}

TEST_F(Physics2DTest, DisabledInactiveAndDestroyedCollidersAreNotFound) {
  auto& off = Make<BoxCollider2D>("off", {0, 0});
  auto& hidden = Make<BoxCollider2D>("hidden", {0, 0});
  auto& gone = Make<BoxCollider2D>("gone", {0, 0});
  Make<BoxCollider2D>("flat", {0, 0}, {0, 1});  // scaled to nothing on x
  off.SetEnabled(false);
  hidden.GetNode().SetActive(false);
  Destroy(&gone.GetNode());
  // Disabling and deactivating work at once, but a destroyed node goes only at the end of a frame,
  // so the query needs this Step first.
  runtime.Step();
  EXPECT_EQ(Under({0, 0}), Names{});
  EXPECT_FALSE(Physics2D::Raycast({0, 0}));
}

TEST_F(Physics2DTest, TopmostFirstBySortingOrderThenHierarchy) {
  auto& low = Make<BoxCollider2D>("low", {0, 0});
  low.GetNode().AddComponent<SpriteRenderer>().SortingOrder = -2;
  Make<BoxCollider2D>("bare", {0, 0});  // no renderer: order 0
  auto& high = Make<BoxCollider2D>("high", {0, 0});
  high.GetNode().AddComponent<SpriteRenderer>().SortingOrder = 3;
  Make<BoxCollider2D>("bare later", {0, 0});
  // Sorting order decides first: 3, then 0, then -2. The two without a renderer tie at 0, and
  // there the one later in the hierarchy lies on top.
  EXPECT_EQ(Under({0, 0}), (Names{"high", "bare later", "bare", "low"}));

  // All four boxes contain this point, but the single query returns only the topmost one and
  // repeats the queried point in the hit.
  RaycastHit2D hit = Physics2D::Raycast({0.25f, 0.25f});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.Collider, &high);
  EXPECT_EQ(hit.Point, (Vec2{0.25f, 0.25f}));
  EXPECT_EQ(Physics2D::RaycastAll({0, 0}).size(), 4u);
  // No collider is on layer 5, and a query that finds nothing returns null.
  EXPECT_EQ(Physics2D::OverlapPoint({0, 0}, 1 << 5), nullptr);
}

}  // namespace
