// The cut-out mask on a full-screen overlay canvas: touches in the hole reach the control below,
// touches elsewhere stop at the overlay, and the hole follows its target as it moves.
#include <gtest/gtest.h>

#include <vector>

#include "platform/anim/CutoutMask.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIRenderer.h"

using namespace platform;

namespace {

class CutoutMaskTest : public ::testing::Test {
 protected:
  HeadlessBackend backend;  // 1080 x 1920
  Runtime runtime;
  Node* canvas = nullptr;
  Node* button = nullptr;
  Node* overlay = nullptr;
  CutoutMask* mask = nullptr;

  void SetUp() override {
    RenderBackend::SetCurrent(&backend);
    Node::Create("EventSystem")->AddComponent<EventSystem>();
    canvas = Node::Create("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<Canvas>();
    button = canvas->CreateChild("Button");
    Pin(*button, {100, 200}, {200, 100});
    button->AddComponent<Image>();
    overlay = canvas->CreateChild("Overlay");
    RectTransform& o = RectTransform::Of(*overlay);
    o.SetAnchors({0, 0}, {1, 1});
    o.SetSizeDelta({0, 0});
    mask = &overlay->AddComponent<CutoutMask>();
    runtime.Step();
  }
  void TearDown() override { RenderBackend::SetCurrent(nullptr); }

  // Lower-left corner at a point of the parent's lower-left corner.
  static void Pin(Node& node, Vec2 position, Vec2 size) {
    RectTransform& r = RectTransform::Of(node);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetPivot({0, 0});
    r.SetSizeDelta(size);
    r.SetAnchoredPosition(position);
  }
  Node* TopHit(Vec2 screen) {
    std::vector<RaycastResult> hits;
    EventSystem::RaycastAllAt(screen, hits);
    return hits.empty() ? nullptr : hits.front().HitNode.Get();
  }
};

TEST_F(CutoutMaskTest, TouchesPassThroughTheHoleOnly) {
  // Without a target the overlay blocks everything, the button too.
  EXPECT_EQ(TopHit({150, 250}), overlay);

  mask->SetFitTarget(&RectTransform::Of(*button));
  struct Case {
    Vec2 Point;
    bool ReachesButton;
  };
  const Case cases[] = {
      {{150, 250}, true},  {{100, 200}, true},   // inside, and on the hole's lower-left edge
      {{299, 299}, true},  {{300, 250}, false},  // the upper and right edges belong outside
      {{99, 250}, false},  {{600, 1500}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Point.x << ", " << c.Point.y);
    EXPECT_EQ(TopHit(c.Point), c.ReachesButton ? button : overlay);
  }
}

TEST_F(CutoutMaskTest, HoleFollowsTheTargetAndGrowsByThePadding) {
  mask->SetFitTarget(&RectTransform::Of(*button));
  mask->Padding = 10;
  EXPECT_EQ(mask->HoleLocalRect(), (Rect::MinMax(90 - 540, 190 - 960, 310 - 540, 310 - 960)));
  EXPECT_TRUE(mask->IsInHole({95, 195}, nullptr));

  RectTransform::Of(*button).SetAnchoredPosition({700, 1400});
  EXPECT_EQ(TopHit({150, 250}), overlay);
  EXPECT_EQ(TopHit({750, 1450}), button);

  // A target that goes away leaves no hole.
  button->SetActive(false);
  EXPECT_FALSE(mask->HoleLocalRect().has_value());
  EXPECT_EQ(TopHit({750, 1450}), overlay);
}

TEST_F(CutoutMaskTest, DrawsFourBandsAroundTheHole) {
  EXPECT_EQ(UIRenderer::RenderFrame(backend), 2);  // the button and the overlay
  EXPECT_EQ(backend.SpritesDrawn, 2);               // the overlay as a single quad
  mask->SetFitTarget(&RectTransform::Of(*button));
  backend.SpritesDrawn = 0;
  UIRenderer::RenderFrame(backend);
  EXPECT_EQ(backend.SpritesDrawn, 1 + 4);
}

}  // namespace
