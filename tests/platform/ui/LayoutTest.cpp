// Layout groups and fitters: where children land for padding, spacing, alignment, size control
// and flexible space; grids; fitted content; rebuilds on structure and setting changes.
#include <functional>

#include "UITestSupport.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/GridLayoutGroup.h"
#include "platform/ui/HorizontalLayoutGroup.h"
#include "platform/ui/LayoutElement.h"
#include "platform/ui/LayoutRebuilder.h"
#include "platform/ui/Text.h"
#include "platform/ui/VerticalLayoutGroup.h"

namespace uitest {
namespace {

// Checks the positions and sizes that layout groups give their children, against numbers worked
// out by hand. Each test builds a group with its lower-left corner at the canvas origin, adds
// children, runs a layout pass and compares world rectangles. The pass is normally a runtime step;
// the width-sharing test forces an immediate rebuild instead. Settings and children changed after
// a pass show up in the rectangles only after the next one, so a step stands between each change
// and its expectations. Since y grows upwards, a list that fills from the top starts at the
// group's height and counts down.
class LayoutTest : public UITest {
 protected:
  // A group's rectangle covering (0..width, 0..height) of the screen.
  template <class Group>
  Group& MakeGroup(float width, float height) {
    RectTransform& r = At(canvas, "group", {0, 0}, {width, height});
    return r.GetNode().AddComponent<Group>();
  }
  // The size given here lasts only where the group does not control that axis; grids and
  // controlling groups overwrite it.
  RectTransform& Child(Component& group, Vec2 size) {
    Node& parent = group.GetNode();
    return At(&parent, "child" + std::to_string(parent.ChildCount()), {0, 0}, size);
  }
  // Sets widths only, so the element asks for no height. A flexible value of -1 gives the child no
  // weight of its own when surplus width is shared out.
  static LayoutElement& Sizes(RectTransform& child, float min, float preferred, float flexible) {
    auto& e = child.GetNode().AddComponent<LayoutElement>();
    e.MinWidth = min;
    e.PreferredWidth = preferred;
    e.FlexibleWidth = flexible;
    return e;
  }
  static Rect Box(const RectTransform& r) { return r.WorldBounds(); }
  Node* canvas = MakeCanvas();
};

TEST_F(LayoutTest, VerticalGroupStacksChildrenWithPaddingSpacingAndAlignment) {
  auto& group = MakeGroup<VerticalLayoutGroup>(400, 500);
  group.Padding = {10, 10, 20, 20};
  group.Spacing = 5;
  RectTransform& a = Child(group, {100, 50});
  RectTransform& b = Child(group, {200, 60});
  RectTransform& c = Child(group, {50, 40});
  runtime.Step();
  // The top padding of 20 puts the first child's top at 500 - 20 = 480. Each later top is the
  // previous bottom less the spacing: 430 - 5 = 425, then 365 - 5 = 360.
  EXPECT_EQ(Box(a), Rect::MinMax(10, 430, 110, 480));
  EXPECT_EQ(Box(b), Rect::MinMax(10, 365, 210, 425));
  EXPECT_EQ(Box(c), Rect::MinMax(10, 320, 60, 360));
  // Heights 50 + 60 + 40, two gaps of 5 and 40 of vertical padding make 200. Across, only the
  // widest child counts: 200 + 20.
  EXPECT_FLOAT_EQ(group.LayoutValue(LayoutProperty::PreferredHeight), 200);
  EXPECT_FLOAT_EQ(group.LayoutValue(LayoutProperty::PreferredWidth), 220);

  // A setting changed by a builder is picked up in the next Layout phase.
  group.ChildAlignment = TextAnchor::MiddleCenter;
  runtime.Step();
  // The children and gaps take 160 of the 460 inside the padding, so half of the spare 300 goes
  // above them and the first top is 480 - 150 = 330. Each child is centred on x = 200 by its own
  // width.
  EXPECT_EQ(Box(a), Rect::MinMax(150, 280, 250, 330));
  EXPECT_EQ(Box(b), Rect::MinMax(100, 215, 300, 275));
  group.ReverseArrangement = true;
  runtime.Step();
  // Reversing puts the last child at the same top, 330, while the block as a whole stays centred.
  EXPECT_EQ(Box(c), Rect::MinMax(175, 290, 225, 330));
}

TEST_F(LayoutTest, ControlledChildrenShareSpaceByMinimumPreferredAndFlexibleSizes) {
  struct Case {
    const char* Name;
    float Width;
    bool ForceExpand;
    float Flexible[3];
    float Widths[3];
  };
  // Minimum widths plus gaps need 80 and preferred widths plus gaps need 220, so a width of 120 is
  // 40 of the 140 between them.
  const float f = 40.f / 140.f;  // how far from minimum to preferred 120 pixels reach
  // Two gaps leave 380 of the 400 for children, and preferred widths use 200, so the surplus is
  // 180. Shared equally that is 60 each; with weights 1, 2, 1 it is 45, 90 and 45. At width 50 the
  // children stay at their minimum of 20 and run past the group's edge.
  const Case cases[] = {
      {"preferred sizes, leftover at the alignment", 400, false, {-1, -1, -1}, {50, 100, 50}},
      {"force expand shares the surplus equally", 400, true, {-1, -1, -1}, {110, 160, 110}},
      {"one flexible child takes the surplus", 400, false, {-1, 1, -1}, {50, 280, 50}},
      {"flexible weights split the surplus", 400, false, {1, 2, 1}, {95, 190, 95}},
      {"too narrow: between minimum and preferred", 120, false, {-1, -1, -1}, {20 + 30 * f, 20 + 80 * f, 20 + 30 * f}},
      {"narrower than the minimum", 50, true, {-1, -1, -1}, {20, 20, 20}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto& group = MakeGroup<HorizontalLayoutGroup>(c.Width, 100);
    group.Spacing = 10;
    group.ChildControlWidth = true;
    group.ChildControlHeight = true;
    group.ChildForceExpandWidth = c.ForceExpand;
    float preferred[3] = {50, 100, 50};
    std::vector<RectTransform*> children;
    for (int i = 0; i < 3; ++i) {
      children.push_back(&Child(group, {1, 1}));
      Sizes(*children.back(), 20, preferred[i], c.Flexible[i]);
    }
    LayoutRebuilder::ForceRebuildLayoutImmediate(&RectTransform::Of(group.GetNode()));
    // Without padding the row starts at the left edge, and any unshared surplus stays to the right
    // of the last child.
    float x = 0;
    for (int i = 0; i < 3; ++i) {
      Rect box = Box(*children[i]);
      EXPECT_NEAR(box.width, c.Widths[i], 1e-3f) << "child " << i;
      EXPECT_NEAR(box.x, x, 1e-3f) << "child " << i;
      // Controlled height fills the group (no preferred height asked, so the inner size).
      EXPECT_NEAR(box.height, 0, 1e-3f);
      x += c.Widths[i] + 10;
    }
    Destroy(&group.GetNode());
    runtime.Step();
  }
}

// Child 6 is alone in its row or column, so its place reveals the start corner and fill direction.
// Child 4 is the middle cell of the 3 x 3 block and moves only with the alignment: centring a
// 320-wide block in 400 shifts it by 40.
TEST_F(LayoutTest, GridFillsRowsFromTheStartCornerAndAlignsTheBlock) {
  struct Case {
    GridLayoutGroup::Corner Corner;
    GridLayoutGroup::Axis StartAxis;
    TextAnchor Alignment;
    Vec2 Child4TopLeft;  // index 4 of 7
    Vec2 Child6TopLeft;
  };
  // 400 x 400 group, cells 100 x 100 with 10 spacing, three columns: rows of 3, 3, 1.
  const Case cases[] = {
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperLeft, {110, 290}, {0, 180}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperCenter, {150, 290}, {40, 180}},
      {GridLayoutGroup::Corner::UpperRight, GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperLeft, {110, 290}, {220, 180}},
      {GridLayoutGroup::Corner::LowerLeft, GridLayoutGroup::Axis::Horizontal, TextAnchor::UpperLeft, {110, 290}, {0, 400}},
      {GridLayoutGroup::Corner::UpperLeft, GridLayoutGroup::Axis::Vertical, TextAnchor::UpperLeft, {110, 290}, {220, 400}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << static_cast<int>(c.Corner) << "/" << static_cast<int>(c.StartAxis) << "/"
                                    << static_cast<int>(c.Alignment));
    auto& grid = MakeGroup<GridLayoutGroup>(400, 400);
    grid.CellSize = {100, 100};
    grid.Spacing = {10, 10};
    grid.ConstraintMode = GridLayoutGroup::Constraint::FixedColumnCount;
    grid.ConstraintCount = 3;
    grid.StartCorner = c.Corner;
    grid.StartAxis = c.StartAxis;
    grid.ChildAlignment = c.Alignment;
    std::vector<RectTransform*> cells;
    for (int i = 0; i < 7; ++i) cells.push_back(&Child(grid, {30, 30}));
    runtime.Step();
    Rect four = Box(*cells[4]), six = Box(*cells[6]);
    EXPECT_EQ(four.size(), (Vec2{100, 100}));
    // In the plain upper-left case child 4 is in the second row and column, one 110 pitch from the
    // left and from the top: (110, 400 - 110).
    EXPECT_THAT(Vec2(four.xMin(), four.yMax()), NearVec(c.Child4TopLeft, 1e-3f));
    EXPECT_THAT(Vec2(six.xMin(), six.yMax()), NearVec(c.Child6TopLeft, 1e-3f));
    EXPECT_FLOAT_EQ(grid.LayoutValue(LayoutProperty::PreferredHeight), 320);
    Destroy(&grid.GetNode());
    runtime.Step();
  }
}

// Three columns need 3 * 100 + 2 * 10 = 320, which fits in 335; a fourth would need 430. The
// fourth child therefore wraps to x = 0 with its top at 400 - 60 = 340.
TEST_F(LayoutTest, FlexibleGridFitsAsManyColumnsAsTheWidthAllows) {
  auto& grid = MakeGroup<GridLayoutGroup>(335, 400);
  grid.CellSize = {100, 50};
  grid.Spacing = {10, 10};
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) cells.push_back(&Child(grid, {1, 1}));
  runtime.Step();
  EXPECT_FLOAT_EQ(Box(*cells[2]).x, 220);
  EXPECT_FLOAT_EQ(Box(*cells[3]).x, 0);
  EXPECT_FLOAT_EQ(Box(*cells[3]).yMax(), 340);
  // Five cells in three columns make two rows: 2 * 50 + 10.
  EXPECT_FLOAT_EQ(grid.LayoutValue(LayoutProperty::MinHeight), 110);
}

TEST_F(LayoutTest, AFittedListFollowsChildrenAddedRemovedShownAndHidden) {
  // The starting height of 10 is too small for the content, so the expected heights can only come
  // from the fitter.
  auto& list = MakeGroup<VerticalLayoutGroup>(300, 10);
  list.Spacing = 10;
  auto& fitter = list.GetNode().AddComponent<ContentSizeFitter>();
  fitter.VerticalFit = ContentSizeFitter::FitMode::PreferredSize;
  RectTransform& listRect = RectTransform::Of(list.GetNode());
  RectTransform& first = Child(list, {100, 40});
  Child(list, {100, 40});
  runtime.Step();
  // Two children of 40 and one gap of 10.
  EXPECT_FLOAT_EQ(listRect.Size().y, 90);
  // The list grows downwards from its top edge only when its pivot is at the top; here the
  // pivot is at the bottom, so the first child rides up with the top.
  EXPECT_FLOAT_EQ(Box(first).yMax(), 90);

  RectTransform& third = Child(list, {100, 60});
  runtime.Step();
  EXPECT_FLOAT_EQ(listRect.Size().y, 160);
  third.GetNode().SetActive(false);
  runtime.Step();
  // Hiding the third child takes away its gap as well as its height: 160 - 60 - 10.
  EXPECT_FLOAT_EQ(listRect.Size().y, 90);
  third.GetNode().SetActive(true);
  runtime.Step();
  EXPECT_FLOAT_EQ(listRect.Size().y, 160);
  Destroy(&first.GetNode());
  runtime.Step();
  runtime.Step();
  // The children of 40 and 60 remain, with one gap. Were the badge below counted, the height would
  // become 140.
  EXPECT_FLOAT_EQ(listRect.Size().y, 110);
  // An ignored child keeps its place and its size.
  RectTransform& badge = Child(list, {20, 20});
  badge.GetNode().AddComponent<LayoutElement>().IgnoreLayout = true;
  runtime.Step();
  EXPECT_FLOAT_EQ(listRect.Size().y, 110);
  EXPECT_EQ(Box(badge), Rect::MinMax(0, 0, 20, 20));
}

// The label's height depends on its wrapped width, so one step has to settle widths before it asks
// for heights. The label starts 500 wide to show that the group's 60 is what the wrapping uses.
TEST_F(LayoutTest, WrappedTextGetsItsHeightOnceTheGroupHasGivenItsWidth) {
  auto& column = MakeGroup<VerticalLayoutGroup>(60, 400);
  column.ChildControlWidth = true;
  column.ChildControlHeight = true;
  column.ChildForceExpandWidth = true;
  RectTransform& labelRect = Child(column, {500, 10});
  auto& label = labelRect.GetNode().AddComponent<Text>();
  label.FontSize = 20;
  label.SetText("hello world");
  RectTransform& below = Child(column, {10, 10});
  below.GetNode().AddComponent<LayoutElement>().PreferredHeight = 30;
  runtime.Step();
  EXPECT_EQ(Box(labelRect), Rect::MinMax(0, 352, 60, 400));  // two lines of 24
  EXPECT_EQ(Box(below), Rect::MinMax(0, 322, 60, 352));
  // New text lays out again in the next frame.
  label.SetText("hi");
  runtime.Step();
  // One line of 24 remains, still hanging from the top edge at 400.
  EXPECT_EQ(Box(labelRect), Rect::MinMax(0, 376, 60, 400));
}

struct CountingWatcher : ILayoutWatcher {
  int Checks = 0;
  std::function<void()> OnCheck;
  void CheckLayoutChanges() override {
    ++Checks;
    if (OnCheck) OnCheck();
  }
};

TEST_F(LayoutTest, WatchersLeavingWhileTheWatchersAreCheckedAreNotCalledAfterwards) {
  CountingWatcher first, second, third;
  for (CountingWatcher* w : {&first, &second, &third}) LayoutRebuilder::RegisterWatcher(w);
  first.OnCheck = [&] {
    LayoutRebuilder::UnregisterWatcher(&second);
    LayoutRebuilder::UnregisterWatcher(&first);
  };
  LayoutRebuilder::Update();
  EXPECT_EQ(first.Checks, 1);
  EXPECT_EQ(second.Checks, 0) << "it left before its turn";
  EXPECT_EQ(third.Checks, 1);

  LayoutRebuilder::RegisterWatcher(&second);
  LayoutRebuilder::Update();
  EXPECT_EQ(first.Checks, 1);
  EXPECT_EQ(second.Checks, 1);
  EXPECT_EQ(third.Checks, 2);
  LayoutRebuilder::UnregisterWatcher(&second);
  LayoutRebuilder::UnregisterWatcher(&third);
  LayoutRebuilder::Update();
  EXPECT_EQ(second.Checks + third.Checks, 3);
}

}  // namespace
}  // namespace uitest
