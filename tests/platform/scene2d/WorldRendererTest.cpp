// The world pass: sprite quads in screen pixels through the main camera, in sorting order then
// hierarchy order, with flips, culling and the renderers that must not draw.
#include <gtest/gtest.h>

#include "RecordingBackend.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/scene2d/ParticleSystem.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/scene2d/WorldRenderer.h"

using namespace platform;
using scene2dtest::RecordingBackend;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-2f);
  EXPECT_NEAR(actual.y, expected.y, 1e-2f);
}

// Members are built before the constructor body runs, so the Runtime already exists when the
// camera node is created.
class WorldRendererTest : public ::testing::Test {
 protected:
  WorldRendererTest() {
    Node* cam = Node::Create("Main Camera");
    cam->SetTag(Camera::MainCameraTag);
    cam->SetPosition({2, 3});
    // Matches RecordingBackend::ScreenSize, so camera and backend agree on the pixel grid; its
    // centre, (540, 960), is where world point (2, 3) lands.
    cam->AddComponent<Camera>().ScreenSizeOverride = {1080, 1920};
    art.PixelSize = {100, 200};  // 1 × 2 units at 100 pixels a unit
  }

  // Without a parent the node becomes a root, and creation order then sets its place among the
  // roots.
  SpriteRenderer& MakeSprite(const char* name, Vec2 position, int order, Node* parent = nullptr) {
    Node* n = Node::Create(name, parent);
    n->SetPosition(position);
    auto& r = n->AddComponent<SpriteRenderer>();
    r.Sprite = &art;
    r.SortingOrder = order;
    return r;
  }

  Runtime runtime;
  RecordingBackend backend;
  Sprite art;
};

TEST_F(WorldRendererTest, ASpriteBecomesAQuadInScreenPixelsCornersInOrder) {
  SpriteRenderer& r = MakeSprite("s", {2, 3}, 0);
  r.Color = {1, 0, 0, 1};
  ASSERT_EQ(WorldRenderer::RenderFrame(backend), 1);
  const auto& call = backend.Calls.at(0);
  EXPECT_EQ(call.Sprite, &art);
  EXPECT_EQ(call.Tint, (Color{1, 0, 0, 1}));
  // The draw carries the address of the renderer's own material, not a copy.
  EXPECT_EQ(call.Material, &r.Material);
  // 192 pixels a unit; the sprite is centred on the camera.
  ExpectNear(call.Quad[0], {540 - 96, 960 - 192});  // bottom-left
  // A 1 × 2 unit sprite is 192 × 384 pixels, so its corners sit 96 and 192 from the centre.
  ExpectNear(call.Quad[1], {540 - 96, 960 + 192});  // top-left
  ExpectNear(call.Quad[2], {540 + 96, 960 + 192});  // top-right
  ExpectNear(call.Quad[3], {540 + 96, 960 - 192});  // bottom-right
}

TEST_F(WorldRendererTest, ScalePivotAndFlipsShapeTheQuad) {
  SpriteRenderer& r = MakeSprite("s", {2, 3}, 0);
  r.GetNode().SetLocalScale({2, 1});
  r.Pivot = {0, 0};
  // The flip swaps corners inside the same footprint, x 540 to 924; mirroring about the pivot
  // would give 156 to 540 instead.
  r.FlipX = true;
  WorldRenderer::RenderFrame(backend);
  const auto& q = backend.Calls.at(0).Quad;
  // Two units wide from the pivot at the camera's centre; the art's left edge lands right.
  ExpectNear(q[0], {540 + 384, 960});
  ExpectNear(q[1], {540 + 384, 960 + 384});
  ExpectNear(q[2], {540, 960 + 384});
  ExpectNear(q[3], {540, 960});
}

TEST_F(WorldRendererTest, DrawsBySortingOrderThenHierarchyOrder) {
  Node* group = Node::Create("group");
  SpriteRenderer& top = MakeSprite("top", {2, 3}, 5);
  SpriteRenderer& a = MakeSprite("a", {2, 3}, 0, group);
  SpriteRenderer& back = MakeSprite("back", {2, 3}, -1);
  SpriteRenderer& b = MakeSprite("b", {2, 3}, 0, group);
  SpriteRenderer& c = MakeSprite("c", {2, 3}, 0);  // a root after the group
  (void)back;
  std::vector<Renderer2D*> order;
  WorldRenderer::CollectInDrawOrder(order);
  std::vector<std::string> names;
  for (Renderer2D* r : order) names.push_back(r->GetNode().Name());
  EXPECT_EQ(names, (std::vector<std::string>{"back", "a", "b", "c", "top"}));

  group->SetAsLastSibling();
  // The same vector is passed again, so the indices below hold only if the call replaces the old
  // contents. The group now follows c among the roots, giving back, c, a, b, top.
  WorldRenderer::CollectInDrawOrder(order);
  EXPECT_EQ(order[1], &c);
  EXPECT_EQ(order[2], &a);
  EXPECT_EQ(order[3], &b);
  EXPECT_EQ(order[4], &top);
}

TEST_F(WorldRendererTest, HiddenDisabledAndOffScreenRenderersDrawNothing) {
  MakeSprite("shown", {2, 3}, 0);
  MakeSprite("disabled", {2, 3}, 0).SetEnabled(false);
  MakeSprite("inactive", {2, 3}, 0).GetNode().SetActive(false);
  // The view reaches 540 / 192, about 2.8 units, to each side of x = 2.
  MakeSprite("far away", {50, 3}, 0);
  MakeSprite("no art", {2, 3}, 0).Sprite = nullptr;
  MakeSprite("clear", {2, 3}, 0).Color.a = 0;
  // Half off the bottom edge of the view still draws.
  MakeSprite("edge", {2, -2.5f}, 0);
  // Only "shown" and "edge" count: the edge sprite spans y -3.5 to -1.5, and the view's bottom is
  // at 3 - 960 / 192 = -2.
  EXPECT_EQ(WorldRenderer::RenderFrame(backend), 2);
}

TEST_F(WorldRendererTest, WithoutAMainCameraNothingDraws) {
  MakeSprite("s", {2, 3}, 0);
  // Only the tag changes; the camera component stays on its node.
  Camera::Main()->GetNode().SetTag("Untagged");
  EXPECT_EQ(WorldRenderer::RenderFrame(backend), 0);
  EXPECT_TRUE(backend.Calls.empty());
}

TEST_F(WorldRendererTest, ParticlesDrawAsTintedSquaresInTheirOrder) {
  MakeSprite("s", {2, 3}, 1);
  Node* n = Node::Create("fx");
  n->SetPosition({2, 3});
  auto& ps = n->AddComponent<ParticleSystem>();
  // With no emission over time, Emit is the only source of particles, and zero speed keeps them
  // from drifting.
  ps.RateOverTime = 0;
  ps.StartSpeed = 0;
  ps.StartSize = 0.5f;
  ps.StartColor = {0, 1, 0, 1};
  ps.Emit(3);
  std::vector<Renderer2D*> order;
  WorldRenderer::CollectInDrawOrder(order);
  ASSERT_EQ(order.size(), 2u);
  EXPECT_EQ(order[0], &ps);  // order 0 below the sprite's 1

  // The particle system is one entry in the order list but draws once per particle: 3 + 1 = 4.
  EXPECT_EQ(WorldRenderer::RenderFrame(backend), 4);
  const auto& particle = backend.Calls.at(0);
  EXPECT_EQ(particle.Sprite, nullptr);
  EXPECT_EQ(particle.Tint, (Color{0, 1, 0, 1}));
  // 0.5 units × 192 is 96 pixels a side, so 48 each way from the centre.
  ExpectNear(particle.Quad[0], {540 - 48, 960 - 48});
  ExpectNear(particle.Quad[2], {540 + 48, 960 + 48});
}

}  // namespace
