// Rectangle geometry: anchors, pivots, stretching, nesting, the canvas fit and scale, and that
// reads after a write see the new geometry at once.
#include <cmath>

#include "UITestSupport.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/RectTransformUtility.h"

namespace uitest {
namespace {

using GeometryTest = UITest;

struct PlacementCase {
  const char* Name;
  Vec2 AnchorMin, AnchorMax, Pivot, Position, Size;
  std::array<Vec2, 4> Expected;
};

TEST_F(GeometryTest, AnchorsAndPivotsGiveWorldCornersOnTheFullScreenCanvas) {
  const PlacementCase cases[] = {
      {"centred", {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {100, 200}, Box(490, 860, 590, 1060)},
      {"bottom-left corner", {0, 0}, {0, 0}, {0, 0}, {10, 20}, {100, 50}, Box(10, 20, 110, 70)},
      {"top-right corner", {1, 1}, {1, 1}, {1, 1}, {-10, -20}, {100, 50}, Box(970, 1850, 1070, 1900)},
      {"pivot at top-left, anchored at centre", {.5f, .5f}, {.5f, .5f}, {0, 1}, {0, 0}, {100, 100}, Box(540, 860, 640, 960)},
      {"stretched both ways with margins", {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -40}, Box(10, 20, 1070, 1900)},
      {"stretched along the top edge", {0, 1}, {1, 1}, {.5f, 1}, {0, -10}, {-100, 80}, Box(50, 1830, 1030, 1910)},
      {"stretched over the left half, shifted", {0, 0}, {.5f, 1}, {0, 0}, {5, 0}, {0, 0}, Box(5, 0, 545, 1920)},
  };
  Node* canvas = MakeCanvas();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    RectTransform& r = Place(canvas->CreateChild(c.Name), c.AnchorMin, c.AnchorMax, c.Pivot, c.Position, c.Size);
    EXPECT_TRUE(CornersNear(Corners(r), c.Expected));
    // The node's own world position is the pivot's.
    Vec2 pivotWorld = c.Expected[0] + Vec2::Scale(c.Expected[2] - c.Expected[0], c.Pivot);
    EXPECT_THAT(r.GetNode().Position(), NearVec(pivotWorld, 1e-3f));
  }
}

TEST_F(GeometryTest, NestedRectanglesFollowTheirParentAtOnce) {
  Node* canvas = MakeCanvas();
  RectTransform& panel = At(canvas, "panel", {100, 100}, {400, 300});
  RectTransform& fill = Place(panel.GetNode().CreateChild("fill"), {0, 0}, {1, 1}, {.5f, .5f}, {0, 0}, {-20, -20});
  RectTransform& badge = Place(panel.GetNode().CreateChild("badge"), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {50, 50});
  RectTransform& dot = Place(badge.GetNode().CreateChild("dot"), {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {0, 0}, {10, 10});
  EXPECT_TRUE(CornersNear(Corners(fill), Box(110, 110, 490, 390)));
  EXPECT_TRUE(CornersNear(Corners(badge), Box(450, 350, 500, 400)));

  // Growing the panel restretches the fill and carries the badge (and its child) to the new
  // corner before anything else runs.
  panel.SetSizeDelta({600, 500});
  EXPECT_TRUE(CornersNear(Corners(fill), Box(110, 110, 690, 590)));
  EXPECT_THAT(badge.GetNode().Position(), NearVec(Vec2(700, 600), 1e-3f));
  EXPECT_THAT(dot.GetNode().Position(), NearVec(Vec2(675, 575), 1e-3f));

  // Moving the panel's pivot keeps its anchored position, so the rectangle moves around it.
  panel.SetPivot({.5f, .5f});
  EXPECT_TRUE(CornersNear(Corners(panel), Box(-200, -150, 400, 350)));
  EXPECT_TRUE(CornersNear(Corners(fill), Box(-190, -140, 390, 340)));
}

TEST_F(GeometryTest, WritesStraightToTheNodeAreAdoptedAsAnchoredMoves) {
  Node* canvas = MakeCanvas();
  RectTransform& r = Place(canvas->CreateChild("e"), {1, 0}, {1, 0}, {.5f, .5f}, {-50, 50}, {100, 100});
  Node& node = r.GetNode();
  node.SetLocalPosition(node.LocalPosition() + Vec2{5, -7});
  EXPECT_THAT(r.AnchoredPosition(), NearVec(Vec2(-45, 43), 1e-4f));
  // A later write through the rectangle starts from the adopted position.
  r.SetSizeDelta({200, 200});
  EXPECT_THAT(node.Position(), NearVec(Vec2(1035, 43), 1e-3f));

  // Reparenting with the world position kept keeps the corners; the anchored position is
  // measured against the new parent.
  RectTransform& other = At(canvas, "other", {300, 300}, {100, 100});
  auto before = Corners(r);
  node.SetParent(&other.GetNode(), KeepWorldPosition::Yes);
  EXPECT_TRUE(CornersNear(Corners(r), before));
  // The new parent's anchor point (1, 0) is its lower-right corner at (400, 300).
  EXPECT_THAT(r.AnchoredPosition(), NearVec(Vec2(1035 - 400, 43 - 300), 1e-3f));
}

TEST_F(GeometryTest, EdgeInsetsAndSizesWithCurrentAnchors) {
  Node* canvas = MakeCanvas();
  RectTransform& panel = At(canvas, "panel", {0, 0}, {400, 300});
  RectTransform& e = Place(panel.GetNode().CreateChild("e"), {0, 0}, {1, 1}, {.25f, .5f}, {0, 0}, {0, 0});

  e.SetSizeWithCurrentAnchors(RectAxis::Horizontal, 100);
  EXPECT_FLOAT_EQ(e.SizeDelta().x, -300);
  EXPECT_FLOAT_EQ(e.Size().x, 100);

  e.SetInsetAndSizeFromParentEdge(RectEdge::Top, 20, 50);
  e.SetInsetAndSizeFromParentEdge(RectEdge::Right, 10, 80);
  EXPECT_TRUE(CornersNear(Corners(e), Box(310, 230, 390, 280)));
  e.SetInsetAndSizeFromParentEdge(RectEdge::Left, 15, 40);
  e.SetInsetAndSizeFromParentEdge(RectEdge::Bottom, 5, 30);
  EXPECT_TRUE(CornersNear(Corners(e), Box(15, 5, 55, 35)));

  // Offsets move one corner and leave the other.
  e.SetOffsetMax({100, 100});
  EXPECT_TRUE(CornersNear(Corners(e), Box(15, 5, 100, 100)));
  EXPECT_THAT(e.OffsetMin(), NearVec(Vec2(15, 5), 1e-4f));
}

// A screen where nothing moves keeps every node's placement version, so what caches a box by
// the versions (a backpack board's cells) stays valid, though the canvas refits every frame.
TEST_F(GeometryTest, AStillScaledScreenChangesNoPlacementFromFrameToFrame) {
  backend.SetScreenSize({540, 960});
  Node* canvasNode = MakeCanvas();
  canvasNode->AddComponent<CanvasScaler>();
  RectTransform& cell = At(canvasNode, "cell", {100, 200}, {120, 120});
  runtime.Step();
  runtime.Step();
  const uint64_t clock = Node::TransformClock();
  const uint64_t canvasVersion = canvasNode->TransformVersion();
  for (int frame = 0; frame < 3; ++frame) runtime.Step();
  EXPECT_EQ(canvasNode->TransformVersion(), canvasVersion);
  EXPECT_EQ(Node::TransformClock(), clock);
  // A real move still counts.
  cell.SetAnchoredPosition({110, 200});
  EXPECT_GT(Node::TransformClock(), clock);
}

TEST_F(GeometryTest, CanvasScalerMapsTheReferenceLayoutOntoTheWindow) {
  struct ScaleCase {
    Vec2Int Screen;
    float Match;
    float Scale;
  };
  const ScaleCase cases[] = {
      {{1080, 1920}, 0, 1},
      {{540, 960}, 0, 0.5f},
      {{540, 960}, 1, 0.5f},
      {{2160, 1920}, 0, 2},
      {{2160, 1920}, 1, 1},
      {{2160, 1920}, 0.5f, std::sqrt(2.f)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Screen.x << "x" << c.Screen.y << " match " << c.Match);
    backend.SetScreenSize(c.Screen);
    Node* canvasNode = MakeCanvas();
    auto& scaler = canvasNode->AddComponent<CanvasScaler>();
    scaler.MatchWidthOrHeight = c.Match;
    Canvas::ForceUpdateCanvases();
    auto* canvas = canvasNode->GetComponent<Canvas>();
    EXPECT_NEAR(canvas->ScaleFactor(), c.Scale, 1e-4f);
    RectTransform& root = RectTransform::Of(*canvasNode);
    EXPECT_TRUE(CornersNear(Corners(root), Box(0, 0, static_cast<float>(c.Screen.x), static_cast<float>(c.Screen.y)), 1e-2f));
    EXPECT_NEAR(root.Size().x * c.Scale, c.Screen.x, 1e-2f);
    // An element given in canvas units lands at screen pixels scaled by the factor.
    RectTransform& e = At(canvasNode, "e", {100, 200}, {200, 100});
    EXPECT_TRUE(CornersNear(Corners(e), Box(100 * c.Scale, 200 * c.Scale, 300 * c.Scale, 300 * c.Scale), 1e-2f));
    Destroy(canvasNode);
    runtime.Step();
  }
}

TEST_F(GeometryTest, AWindowResizeRefitsTheCanvasInTheNextLayoutPhase) {
  Node* canvasNode = MakeCanvas();
  canvasNode->AddComponent<CanvasScaler>();
  RectTransform& corner = Place(canvasNode->CreateChild("corner"), {1, 1}, {1, 1}, {1, 1}, {0, 0}, {100, 100});
  EXPECT_THAT(corner.GetNode().Position(), NearVec(Vec2(1080, 1920), 1e-3f));
  backend.SetScreenSize({540, 960});
  runtime.Step();
  EXPECT_THAT(corner.GetNode().Position(), NearVec(Vec2(540, 960), 1e-3f));
  EXPECT_TRUE(CornersNear(Corners(corner), Box(490, 910, 540, 960), 1e-3f));
}

// A camera that shows world units at 100 pixels each, with the world origin at the screen centre.
class TestCamera : public ICameraProjection {
 public:
  Vec2 WorldToScreenPoint(Vec2 w) const override { return {540 + w.x * 100, 960 + w.y * 100}; }
  Vec2 ScreenToWorldPoint(Vec2 s) const override { return {(s.x - 540) / 100, (s.y - 960) / 100}; }
};

TEST_F(GeometryTest, ScreenPointsMapIntoRotatedAndWorldSpaceRectangles) {
  Node* canvas = MakeCanvas();
  RectTransform& e = Place(canvas->CreateChild("e"), {0, 0}, {0, 0}, {.5f, .5f}, {500, 500}, {200, 100});
  e.GetNode().SetLocalRotation(90);
  Vec2 local;
  ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(e, {500, 580}, nullptr, local));
  EXPECT_THAT(local, NearVec(Vec2(80, 0), 1e-3f));
  // Turned a quarter, the 200-wide rectangle stands 200 tall.
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(e, {500, 590}));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(e, {560, 500}));

  TestCamera camera;
  Node* world = Node::Create("world canvas");
  auto& worldCanvas = world->AddComponent<Canvas>();
  worldCanvas.Mode = RenderMode::WorldSpace;
  worldCanvas.SetWorldCamera(&camera);
  RectTransform& worldRect = Place(world, {.5f, .5f}, {.5f, .5f}, {.5f, .5f}, {1, 2}, {4, 2});
  world->SetLocalScale({1, 1});
  EXPECT_THAT(RectTransformUtility::WorldToScreenPoint(&camera, worldRect.Position()), NearVec(Vec2(640, 1160), 1e-3f));
  EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(worldRect, {820, 1240}, &camera));
  EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(worldRect, {860, 1240}, &camera));
  EXPECT_EQ(worldCanvas.EventCamera(), &camera);
}

}  // namespace
}  // namespace uitest
