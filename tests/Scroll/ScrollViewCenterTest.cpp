// Centring a scroll view on an item: the item lands in the middle of the mask where the content
// can move that far; a restricted view stops at its ends; an axis whose content is no larger
// than the view is left alone (equal sizes included, where the step would divide by zero).
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "Scroll/ScrollViewCenter.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Mask.h"
#include "platform/ui/RectMask2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"

using platform::Node;
using platform::RectTransform;
using platform::ScrollRect;
using platform::Vec2;

namespace {

// Anchors and pivot are set before size and position, because both of those are measured against
// them. With anchors spread from {0, 0} to {1, 1}, a size of {0, 0} means "as large as the
// parent", which is how the viewport fills the view.
RectTransform& Place(Node* node, Vec2 anchorMin, Vec2 anchorMax, Vec2 pivot, Vec2 position, Vec2 size) {
  RectTransform& r = RectTransform::Of(*node);
  r.SetAnchors(anchorMin, anchorMax);
  r.SetPivot(pivot);
  r.SetSizeDelta(size);
  r.SetAnchoredPosition(position);
  return r;
}

// Each test calls Build first and then Item, since items are children of the content that Build
// creates. The pointers are null until then, and a second Build points them at the newer view.
class ScrollViewCenterTest : public ::testing::Test {
 protected:
  // A 400 x 400 view with a full-size clipping viewport; the content hangs from the viewport's
  // top-left corner.
  void Build(Vec2 contentSize, bool horizontal, bool vertical, bool withMask = true) {
    Node* canvas = Node::Create("Canvas");
    RectTransform::Of(*canvas);
    canvas->AddComponent<platform::Canvas>();
    platform::Instantiate(canvas, "Scroll", [&](Node& view) {
      Place(&view, {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {400, 400});
      Node* viewportNode = view.CreateChild("Viewport");
      viewport = &Place(viewportNode, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
      // Without the mask the viewport is still handed to the ScrollRect, so the view can scroll
      // but the centring component has no mask to find.
      if (withMask) viewportNode->AddComponent<platform::RectMask2D>();
      content = &Place(viewportNode->CreateChild("Content"), {0, 1}, {0, 1}, {0, 1}, {0, 0}, contentSize);
      scroll = &view.AddComponent<ScrollRect>();
      scroll->Horizontal = horizontal;
      scroll->Vertical = vertical;
      scroll->SetContent(content);
      scroll->SetViewport(viewport);
      // Added last, once the viewport and its mask exist: the tests expect maskTransform to be
      // filled in without calling Reset themselves.
      centre = &view.AddComponent<ScrollViewCenter>();
    });
  }
  // An item whose centre sits at `at` from the content's top-left corner (x right, y down).
  RectTransform& Item(Vec2 at, Vec2 pivot = {0.5f, 0.5f}) {
    const Vec2 size{100, 100};
    // Moves from the wanted centre to the pivot, and flips y because UI coordinates grow upwards.
    // For `at` {200, 800} with pivot {0, 1} the position is {200 - 50, -800 + 50} = {150, -750}:
    // the item's top-left corner, with its centre still at {200, 800}.
    const Vec2 position{at.x + (pivot.x - 0.5f) * size.x, -at.y + (pivot.y - 0.5f) * size.y};
    return Place(content->GetNode().CreateChild("Item"), {0, 1}, {0, 1}, pivot, position, size);
  }
  Vec2 MaskCentre() const { return viewport->WorldCenter(); }

  platform::Runtime runtime;
  RectTransform* viewport = nullptr;
  RectTransform* content = nullptr;
  ScrollRect* scroll = nullptr;
  ScrollViewCenter* centre = nullptr;
};

TEST_F(ScrollViewCenterTest, AnItemInTheMiddleLandsInTheMiddleOfTheMask) {
  Build({400, 1600}, false, true);
  ASSERT_TRUE(centre->maskTransform);
  EXPECT_EQ(centre->maskTransform.Get(), viewport);
  RectTransform& item = Item({200, 800}, {0, 1});  // a corner pivot: the rectangle's centre counts
  EXPECT_NEAR(ScrollViewCenter::GetWidgetWorldPoint(item).y, item.WorldCenter().y, 1e-3f);

  centre->CenterOnItem(&item);
  // The content hides 1600 - 400 = 1200 units. A centre 800 down needs the view's top at 800 - 200
  // = 600, and 600 / 1200 is halfway.
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 0.5f, 1e-4f);
  EXPECT_NEAR(item.WorldCenter().y, MaskCentre().y, 1e-2f);
  EXPECT_NEAR(item.WorldCenter().x, MaskCentre().x, 1e-2f);  // it was centred across already
}

TEST_F(ScrollViewCenterTest, BothAxesAreCentredInOneCall) {
  Build({1600, 1600}, true, true);
  // Both targets lie inside the range, so no clamping interferes: x needs 1000 - 200 = 800 of the
  // 1200 hidden units, y needs 500 - 200 = 300.
  RectTransform& item = Item({1000, 500});
  centre->CenterOnItem(&item);
  EXPECT_NEAR(item.WorldCenter().x, MaskCentre().x, 1e-2f);
  EXPECT_NEAR(item.WorldCenter().y, MaskCentre().y, 1e-2f);
}

TEST_F(ScrollViewCenterTest, ARestrictedViewStopsAtTheEndAnUnrestrictedOneCentres) {
  Build({400, 1600}, false, true);
  RectTransform& nearTop = Item({200, 50});
  RectTransform& nearBottom = Item({200, 1550});
  // Centring 1550 would need a scroll of 1350 units where only 1200 are hidden, so the position
  // stops at 0, the bottom end.
  centre->CenterOnItem(&nearBottom);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 0);
  centre->CenterOnItem(&nearTop);
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  // At the top end the item sits 50 below the view's edge and the mask's centre 200 below it, so
  // the item stays 150 units too high; 100 leaves a margin.
  EXPECT_GT(nearTop.WorldCenter().y, MaskCentre().y + 100);

  scroll->Movement = ScrollRect::MovementType::Unrestricted;
  centre->CenterOnItem(&nearTop);
  // The same item now gets its missing 150 units: 1 + 150 / 1200 = 1.125, beyond the normal range.
  EXPECT_GT(scroll->VerticalNormalizedPosition(), 1);
  EXPECT_NEAR(nearTop.WorldCenter().y, MaskCentre().y, 1e-2f);
}

TEST_F(ScrollViewCenterTest, AnAxisWhoseContentIsNoLargerThanTheViewStaysWhereItIs) {
  struct Case {
    Vec2 Content;
    const char* Name;
  };
  for (const Case& c : {Case{{400, 400}, "equal"}, Case{{400, 399.9999f}, "a rounding error smaller"},
                        Case{{400, 200}, "smaller"}}) {
    SCOPED_TRACE(c.Name);
    Build(c.Content, true, true);
    // Off the view's centre on both axes, by 100 across and 50 up, so an axis that was not skipped
    // would show a movement.
    RectTransform& item = Item({300, 150});
    const Vec2 before = content->AnchoredPosition();
    centre->CenterOnItem(&item);
    const Vec2 after = content->AnchoredPosition();
    EXPECT_TRUE(std::isfinite(after.x) && std::isfinite(after.y));
    EXPECT_EQ(after, before);
    // The whole view goes, canvas included, and a frame runs before the next round builds its own.
    platform::Destroy(platform::Canvas::Find(content->GetNode())->GetNodePtr());
    runtime.Step();
  }
}

TEST(ScrollViewCenterAxisTest, OneAxisStepMovesByTheOffsetOverTheHiddenLengthAndSkipsContentThatFits) {
  struct Case {
    float Normalized, Offset, Content, View;
    bool Clamp;
    std::optional<float> Expected;
  };
  // The expected value is Normalized - Offset / (Content - View), held to 0..1 when Clamp is set.
  // For the second row that is 0.5 + 300 / 1200 = 0.75. An empty result means the axis must not be
  // touched.
  const Case cases[] = {
      {1, 600, 1600, 400, true, 0.5f},     // 600 of 1200 hidden units
      {0.5f, -300, 1600, 400, true, 0.75f},
      {1, -100, 1600, 400, true, 1.f},     // past the end: clamped
      {1, -100, 1600, 400, false, 1.f + 100.f / 1200},
      {0.2f, 50, 400, 400, true, std::nullopt},  // equal sizes: nothing to scroll, no division
      {0.2f, 50, 400, 400, false, std::nullopt},
      {0.2f, 50, 400.00001f, 400, false, std::nullopt},  // a rounding error larger
      {0.2f, 50, 200, 400, false, std::nullopt},  // smaller: the step would run backwards
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.Normalized << " " << c.Offset << " " << c.Content << " " << c.View);
    const std::optional<float> got = ScrollViewCenter::CenteredAxisPosition(c.Normalized, c.Offset, c.Content, c.View, c.Clamp);
    // A mismatch ends the test here, so both optionals hold a value where they are dereferenced
    // below.
    ASSERT_EQ(got.has_value(), c.Expected.has_value());
    if (got) {
      EXPECT_NEAR(*got, *c.Expected, 1e-5f);
    }
  }
}

TEST_F(ScrollViewCenterTest, AnAxisTheViewDoesNotScrollIsLeftAlone) {
  // The content is 1200 units taller than the view, so size alone would allow a vertical step; the
  // ScrollRect's Vertical flag is what must prevent it.
  Build({1600, 1600}, true, false);
  RectTransform& item = Item({1000, 1000});
  const float y = content->AnchoredPosition().y;
  centre->CenterOnItem(&item);
  EXPECT_NEAR(item.WorldCenter().x, MaskCentre().x, 1e-2f);
  EXPECT_FLOAT_EQ(content->AnchoredPosition().y, y);
}

TEST_F(ScrollViewCenterTest, WithoutAMaskOrATargetNothingMoves) {
  Build({400, 1600}, false, true, false);
  EXPECT_FALSE(centre->maskTransform);
  // With a mask this item would scroll the view halfway, so an unchanged position shows that the
  // call did nothing.
  RectTransform& item = Item({200, 800});
  const Vec2 before = content->AnchoredPosition();
  centre->CenterOnItem(&item);
  centre->CenterOnItem(nullptr);
  EXPECT_EQ(content->AnchoredPosition(), before);
}

TEST_F(ScrollViewCenterTest, ResetPrefersAMaskToARectMaskAndLooksAtInactiveChildren) {
  Build({400, 1600}, false, true);
  Node* hidden = content->GetNode().CreateChild("HiddenMask");
  RectTransform& hiddenRect = Place(hidden, {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0});
  hidden->AddComponent<platform::Mask>();
  hidden->SetActive(false);
  // Cleared first because Reset keeps a reference that is already set; otherwise the viewport
  // found during Build would stay.
  centre->maskTransform = nullptr;
  centre->Reset();
  // The inactive Mask below the content wins over the active RectMask2D on the viewport, although
  // the viewport is its ancestor.
  EXPECT_EQ(centre->maskTransform.Get(), &hiddenRect);
  // A mask set in the scene is kept.
  centre->maskTransform = viewport;
  centre->Reset();
  EXPECT_EQ(centre->maskTransform.Get(), viewport);
}

}  // namespace
