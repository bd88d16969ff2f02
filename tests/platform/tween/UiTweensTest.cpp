// Canvas shortcuts: anchored position and size through the rectangle, colour and alpha of a
// graphic, a group's alpha, and an element destroyed mid-tween.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/tween/TweenManager.h"
#include "platform/tween/UiTweens.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using namespace platform;

namespace {

class UiTweensTest : public ::testing::Test {
 protected:
  Runtime runtime;
  Node* parent = Node::Create("panel");
  Node* node = parent->CreateChild("element");
  RectTransform& rect = MakeRects();

  RectTransform& MakeRects() {
    RectTransform::Of(*parent).SetSizeDelta({400, 400});
    RectTransform& r = RectTransform::Of(*node);
    r.SetAnchors({0, 0}, {0, 0});
    r.SetAnchoredPosition({10, 20});
    return r;
  }
};

TEST_F(UiTweensTest, AnchoredPositionAndSizeMoveThroughTheRectangle) {
  DOAnchorPos(&rect, {110, -80}, 0.5f).SetEase(Ease::Linear);
  DOSizeDelta(&rect, {200, 50}, 0.5f).SetEase(Ease::Linear);
  runtime.Step(15);
  EXPECT_NEAR(rect.AnchoredPosition().x, 60.f, 1e-3f);
  EXPECT_NEAR(rect.AnchoredPosition().y, -30.f, 1e-3f);
  runtime.Step(15);
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{110, -80}));
  EXPECT_EQ(rect.SizeDelta(), (Vec2{200, 50}));
  // The node's transform follows at once: the parent's lower-left corner is (-200, -200).
  EXPECT_NEAR(node->LocalPosition().x, -90.f, 1e-3f);

  DOAnchorPosY(&rect, 0, 0.25f);
  runtime.Step(15);
  EXPECT_EQ(rect.AnchoredPosition(), (Vec2{110, 0}));
}

TEST_F(UiTweensTest, ColourFadeAndGroupAlpha) {
  Image& image = node->AddComponent<Image>();
  image.SetColor({1, 0.5f, 0, 1});
  CanvasGroup& group = parent->AddComponent<CanvasGroup>();
  DOFade(&image, 0, 0.5f).SetEase(Ease::Linear);
  DOFade(&group, 0.2f, 0.5f).SetEase(Ease::Linear);
  runtime.Step(15);
  EXPECT_NEAR(image.GetColor().a, 0.5f, 1e-4f);
  EXPECT_EQ(image.GetColor().g, 0.5f);  // the fade leaves the colour alone
  EXPECT_NEAR(group.Alpha, 0.6f, 1e-4f);
  runtime.Step(15);
  EXPECT_EQ(image.GetColor(), (Color{1, 0.5f, 0, 0}));
  EXPECT_EQ(group.Alpha, 0.2f);

  DOColor(&image, {0, 0, 1, 1}, 0.5f).SetEase(Ease::Linear);
  runtime.Step(30);
  EXPECT_EQ(image.GetColor(), (Color{0, 0, 1, 1}));
}

TEST_F(UiTweensTest, ScrollPositionRunsOverTheContentsHiddenRange) {
  // A 100 × 100 view over content 300 wide, its left end at the view's left edge: 200 pixels
  // of the content are hidden, and position 0 shows its left end.
  Node* view = Node::Create("view");
  RectTransform::Of(*view).SetSizeDelta({100, 100});
  Node* contentNode = view->CreateChild("content");
  RectTransform& content = RectTransform::Of(*contentNode);
  content.SetSizeDelta({300, 100});
  content.SetAnchoredPosition({100, 0});
  ScrollRect& scroll = view->AddComponent<ScrollRect>();
  scroll.SetContent(&content);
  scroll.Vertical = false;
  ASSERT_NEAR(scroll.HorizontalNormalizedPosition(), 0.f, 1e-4f);

  DOHorizontalNormalizedPos(&scroll, 1, 0.5f).SetEase(Ease::Linear);
  runtime.Step(15);
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.5f, 1e-3f);
  EXPECT_NEAR(content.AnchoredPosition().x, 0.f, 0.1f);
  runtime.Step(15);
  EXPECT_NEAR(content.AnchoredPosition().x, -100.f, 0.1f);

  DONormalizedPos(&scroll, {0.25f, 0}, 0.5f);
  runtime.Step(30);
  EXPECT_NEAR(scroll.HorizontalNormalizedPosition(), 0.25f, 1e-3f);
}

TEST_F(UiTweensTest, DestroyingTheElementEndsItsTweens) {
  Image& image = node->AddComponent<Image>();
  Tween fade = DOFade(&image, 0, 1.f);
  Tween move = DOAnchorPos(&rect, {0, 0}, 1.f);
  runtime.Step(10);
  Destroy(node);
  runtime.Step(60);
  EXPECT_FALSE(fade.IsActive());
  EXPECT_FALSE(move.IsActive());
  EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0);
  // A missing element starts nothing.
  EXPECT_FALSE(DOFade(static_cast<Graphic*>(nullptr), 0, 1.f).IsActive());
}

}  // namespace
