// Point and rectangle tests against layout rectangles in world coordinates, the world box of a
// rectangle, and the game's fixed numbers.
#include <gtest/gtest.h>

#include <string>

#include "Global/Vorlen.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/RectTransform.h"

namespace {

using platform::RectTransform;
using platform::Vec2;

// Layout rectangles are built by centre, size and turn, then handed to the geometry functions,
// whose answers are compared with numbers worked out by hand. Since nodes are created without a
// parent, the centre given is also the world position. The point test works on a rectangle's world
// box, whereas the rectangle test looks at the target's own turned corners, so the two can
// disagree about the same turned shape. The constants are checked separately, without a runtime.
class VorlenGeometryTest : public ::testing::Test {
 protected:
  // A rectangle centred at `center` with `size`, turned by `degrees` about its centre.
  RectTransform& Rect(Vec2 center, Vec2 size, float degrees = 0) {
    // The counter gives each node its own name: rect1, rect2 and so on.
    platform::Node* node = platform::Node::Create("rect" + std::to_string(++_count));
    RectTransform& rect = RectTransform::Of(*node);
    rect.SetSizeDelta(size);
    rect.SetAnchoredPosition(center);
    node->SetLocalRotation(degrees);
    return rect;
  }

  platform::Runtime runtime;

 private:
  int _count = 0;
};

TEST_F(VorlenGeometryTest, PointTestUsesTheWorldBoxWithItsEdgesInside) {
  RectTransform& flat = Rect({100, 100}, {40, 20});
  // A square of side 20 turned by 45 degrees: its box reaches 10 * sqrt(2) from the centre.
  RectTransform& turned = Rect({0, 0}, {20, 20}, 45);
  struct Case {
    const char* Name;
    RectTransform* Rt;
    Vec2 Point;
    bool Inside;
  };
  // The flat rectangle spans x 80 to 120 and y 90 to 110. The turned one's box reaches about
  // 14.14, so 14 is in and 14.2 is out, although (14, 14) lies far outside the square itself.
  const Case cases[] = {
      {"centre", &flat, {100, 100}, true},
      {"left edge", &flat, {80, 100}, true},
      {"top-right corner", &flat, {120, 110}, true},
      {"just past the right edge", &flat, {120.01f, 100}, false},
      {"just below the bottom edge", &flat, {100, 89.99f}, false},
      {"outside the turned square but inside its box", &turned, {13, 0}, true},
      {"corner of the box of the turned square", &turned, {14, 14}, true},
      {"past the box of the turned square", &turned, {14.2f, 0}, false},
  };
  for (const Case& c : cases) EXPECT_EQ(Vorlen::IsInsidePoint(*c.Rt, c.Point), c.Inside) << c.Name;
}

TEST_F(VorlenGeometryTest, RectangleTestAsksWhetherACornerOfTheTargetIsInside) {
  // The area spans -50 to 50 on both axes. The two arguments are not interchangeable: a target
  // that covers the area has its corners at 150 and counts as outside.
  RectTransform& area = Rect({0, 0}, {100, 100});
  struct Case {
    const char* Name;
    Vec2 Center, Size;
    float Degrees;
    bool Inside;
  };
  // Touching counts, as 60 - 10 = 50 lands on the edge. Turned by 45 degrees at (0, 60), the
  // lowest corner is at about 60 - 14.14 = 45.86 and is inside. At (60, 60) the nearest corners
  // are about (45.86, 60) and (60, 45.86), each with one coordinate past 50.
  const Case cases[] = {
      {"target inside", {0, 0}, {10, 10}, 0, true},
      {"only its bottom-left corner inside", {60, 60}, {30, 30}, 0, true},
      {"touching at a corner", {60, 60}, {20, 20}, 0, true},
      {"apart", {200, 0}, {10, 10}, 0, false},
      {"covering the area without a corner inside", {0, 0}, {300, 300}, 0, false},
      {"crossing through the middle, corners outside", {0, 0}, {300, 10}, 0, false},
      {"turned so one corner reaches in", {0, 60}, {20, 20}, 45, true},
      {"turned at the area's corner: its box overlaps, no corner of its own is in", {60, 60}, {20, 20}, 45, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    RectTransform& target = Rect(c.Center, c.Size, c.Degrees);
    EXPECT_EQ(Vorlen::IsInsideRect(area, target), c.Inside);
  }
}

TEST_F(VorlenGeometryTest, ExtentAndBoxOfFlatAndTurnedRectangles) {
  RectTransform& flat = Rect({50, -20}, {30, 10});
  Vec2 lo, hi;
  Vorlen::TryGetMinMaxXY(flat, lo, hi);
  EXPECT_EQ(lo, Vec2(35, -25));
  EXPECT_EQ(hi, Vec2(65, -15));

  Vorlen::Bounds box = Vorlen::GetBoundingBox(flat);
  EXPECT_FLOAT_EQ(box.Center.x, 50);
  EXPECT_FLOAT_EQ(box.Center.y, -20);
  // Extents are half sizes: 30 x 10 gives 15 and 5.
  EXPECT_FLOAT_EQ(box.Extents.x, 15);
  EXPECT_FLOAT_EQ(box.Extents.y, 5);
  // A canvas rectangle lies flat: no depth.
  EXPECT_FLOAT_EQ(box.Extents.z, 0);

  // A 40 x 20 rectangle turned a quarter turn covers 20 x 40.
  Vorlen::Bounds turned = Vorlen::GetBoundingBox(Rect({0, 0}, {40, 20}, 90));
  EXPECT_NEAR(turned.Extents.x, 10, 1e-4);
  EXPECT_NEAR(turned.Extents.y, 20, 1e-4);
}

TEST(VorlenConstantsTest, RunNumbers) {
  EXPECT_EQ(Vorlen::MaxBackpackSize.Cols, 8);
  EXPECT_EQ(Vorlen::MaxBackpackSize.Rows, 6);
  EXPECT_EQ(Vorlen::RerollPrice, 1);
  EXPECT_EQ(Vorlen::ExpandSlotCount, 4);
  EXPECT_FLOAT_EQ(Vorlen::PotionHealRate, 0.25f);
  EXPECT_EQ(Vorlen::MainBattleTime, 45);
  EXPECT_EQ(Vorlen::MainBattleEmergencyTime, 15);
  EXPECT_EQ(Vorlen::MainBattleWarningTipTime, 25);
}

}  // namespace
