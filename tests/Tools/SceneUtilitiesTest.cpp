// The small scene tools: the frame-rate target, the safe-area panel, the billboard, the viewport
// test and the point generator, each driven through the app services and the random source of
// the platform.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Tools/Runtime/Billboard.h"
#include "Tools/Runtime/IsInViewportArea.h"
#include "Tools/Runtime/PointGenerator.h"
#include "Tools/Runtime/SafeArea.h"
#include "Tools/Runtime/TargetFrameRate.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/ui/RectTransform.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"
#include "platform/util/Random.h"

using namespace Tesk::Tools;

namespace {

// The app services are static and outlive a test, so they are reset both before and after each
// one. The runtime is a member of this base and therefore exists before the constructors of the
// derived fixtures create nodes.
class SceneToolsTest : public ::testing::Test {
 protected:
  SceneToolsTest() { platform::AppServices::ResetForTests(); }
  ~SceneToolsTest() override { platform::AppServices::ResetForTests(); }

  platform::Runtime runtime;
};

// No frame is stepped here, so both values are applied at waking. Adding the component to an
// existing node wakes it at once with its default of 999. Instantiate wakes it only after the
// callback has run, which is why 60 is already in place.
TEST_F(SceneToolsTest, TargetFrameRateIsSetWhenTheComponentWakes) {
  platform::Node::Create("Default")->AddComponent<TargetFrameRate>();
  EXPECT_EQ(platform::AppServices::TargetFrameRate(), 999);
  platform::Instantiate(nullptr, "Sixty", [](platform::Node& node) { node.AddComponent<TargetFrameRate>().TargetFrame = 60; });
  EXPECT_EQ(platform::AppServices::TargetFrameRate(), 60);
}

class SafeAreaTest : public SceneToolsTest {
 protected:
  // The options are set inside the callback because the component reads them when it wakes. The
  // callback also fills area, so it has to run before Instantiate returns. Each call points panel
  // at the new rectangle, and ExpectAnchors checks that latest one.
  SafeArea& MakePanel(bool conformX, bool conformY, bool logging = false) {
    SafeArea* area = nullptr;
    platform::Instantiate(nullptr, "Panel", [&](platform::Node& node) {
      panel = &platform::RectTransform::Of(node);
      area = &node.AddComponent<SafeArea>();
      area->ConformX = conformX;
      area->ConformY = conformY;
      area->Logging = logging;
    });
    return *area;
  }

  // Anchors are quotients such as 40 / 1080, so they are compared with a tolerance and not for
  // exact equality.
  void ExpectAnchors(platform::Vec2 min, platform::Vec2 max) {
    EXPECT_NEAR(panel->AnchorMin().x, min.x, 1e-6f);
    EXPECT_NEAR(panel->AnchorMin().y, min.y, 1e-6f);
    EXPECT_NEAR(panel->AnchorMax().x, max.x, 1e-6f);
    EXPECT_NEAR(panel->AnchorMax().y, max.y, 1e-6f);
  }

  platform::RectTransform* panel = nullptr;
};

TEST_F(SafeAreaTest, AnchorsFollowTheSafeAreaOnTheAxesItConformsTo) {
  struct Case {
    bool ConformX, ConformY;
    platform::Vec2 Min, Max;
  };
  // A 1080 × 2400 phone whose notch and home bar take 96 pixels at the top and the bottom,
  // and 40 pixels of rounded corner on the left.
  const Case cases[] = {
      {true, true, {40.f / 1080, 0.04f}, {1, 0.96f}},
      {true, false, {40.f / 1080, 0}, {1, 1}},
      {false, true, {0, 0.04f}, {1, 0.96f}},
      {false, false, {0, 0}, {1, 1}},
  };
  platform::AppServices::SetScreenSize(1080, 2400);
  // The rectangle is x, y, width, height. The lower anchors are 40 / 1080 and 96 / 2400 = 0.04;
  // the upper ones are (40 + 1040) / 1080 = 1 and (96 + 2208) / 2400 = 0.96. An axis that does not
  // conform keeps the full span 0 to 1.
  platform::AppServices::SetSafeArea({40, 96, 1040, 2208});
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.ConformX) + std::to_string(c.ConformY));
    SafeArea& area = MakePanel(c.ConformX, c.ConformY);
    ExpectAnchors(c.Min, c.Max);
    platform::Destroy(&area.GetNode());
    runtime.Step();
  }
}

// Each step after the first changes one of the three inputs alone, so each is shown to trigger a
// new layout by itself.
TEST_F(SafeAreaTest, ReappliesOnlyWhenTheSafeAreaTheScreenOrTheOrientationChanges) {
  platform::AppServices::SetScreenSize(1080, 2400);
  platform::AppServices::SetSafeArea({0, 96, 1080, 2208});
  MakePanel(true, true);
  ExpectAnchors({0, 0.04f}, {1, 0.96f});

  // Unchanged: a layout that moved the anchors meanwhile keeps them.
  panel->SetAnchors({0.2f, 0.2f}, {0.8f, 0.8f});
  runtime.Step(3);
  ExpectAnchors({0.2f, 0.2f}, {0.8f, 0.8f});

  // The safe area and the screen stay as they were, so the result equals the first one. Only the
  // anchors moved by hand in between make the new layout visible.
  platform::AppServices::SetOrientation(platform::ScreenOrientation::PortraitUpsideDown);
  runtime.Step();
  ExpectAnchors({0, 0.04f}, {1, 0.96f});

  platform::AppServices::SetSafeArea({0, 0, 1080, 2400});
  runtime.Step();
  ExpectAnchors({0, 0}, {1, 1});

  // The anchors are divided by the new size: 1080 / 2160 and 2400 / 4800 both give 0.5.
  platform::AppServices::SetScreenSize(2160, 4800);  // the same safe area on a larger screen
  runtime.Step();
  ExpectAnchors({0, 0}, {0.5f, 0.5f});
}

// The left anchor would be -10 / 1080, below zero, so the anchors are not written. The area still
// counts as seen: LastSafeArea holds it and the line is logged.
TEST_F(SafeAreaTest, ANegativeAnchorLeavesThePanelAndTheLogLineIsStillWritten) {
  platform::LogCapture log;
  platform::AppServices::SetScreenSize(1080, 2400);
  platform::AppServices::SetSafeArea({-10, 96, 1080, 2208});
  SafeArea& area = MakePanel(true, true, true);
  ExpectAnchors({0.5f, 0.5f}, {0.5f, 0.5f});  // a new rectangle's anchors, untouched
  EXPECT_EQ(area.LastSafeArea(), (platform::Rect{-10, 96, 1080, 2208}));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Info,
                           "New safe area applied to Panel: x=-10, y=96, w=1080, h=2208 on full extents w=1080, h=2400"));

  // With conformY off the line shows the area after the adjustment.
  log.Clear();
  platform::Destroy(&area.GetNode());
  runtime.Step();
  // The height 2208 and the offset 96.5 must not appear in the line: with y not conforming they
  // are replaced by 0 and the full 2400 before logging.
  platform::AppServices::SetSafeArea({0, 96.5f, 1080, 2208});
  MakePanel(true, false, true);
  EXPECT_TRUE(log.Contains("x=0, y=0, w=1080, h=2400 on full extents w=1080, h=2400")) << log.Lines().back().Text;
}

// The label is never turned itself and reads 50 from its parent, so Rotation is the world
// rotation. Following the camera therefore means reading 30 in spite of the parent's 50.
TEST_F(SceneToolsTest, BillboardTakesTheMainCamerasRotationAfterTheFrame) {
  platform::Node* parent = platform::Node::Create("Parent");
  parent->SetRotation(50);
  platform::Node* label = parent->CreateChild("Label");
  label->AddComponent<Billboard>();
  runtime.Step();
  EXPECT_FLOAT_EQ(label->Rotation(), 50);  // no main camera: left as it was

  platform::Node* cameraNode = platform::Node::Create("Main Camera");
  // The camera appears only after the billboard has already run a frame, so the billboard has to
  // look for it again later and not just once at its start.
  cameraNode->SetTag(platform::Camera::MainCameraTag);
  cameraNode->AddComponent<platform::Camera>();
  cameraNode->SetRotation(30);
  runtime.Step();
  EXPECT_NEAR(label->Rotation(), 30, 1e-3f);
  // A second angle shows that the rotation is taken anew in each frame, not copied once.
  cameraNode->SetRotation(-15);
  runtime.Step();
  EXPECT_NEAR(label->Rotation(), -15, 1e-3f);
}

// The tests move the target and read the answer in two ways: directly from IsInViewport, or from
// results, which collects what the event sends during stepped frames.
class ViewportTest : public SceneToolsTest {
 protected:
  // A camera at the origin seeing 10 × 10 world units on a square screen: viewport x is
  // (world x + 5) / 10.
  ViewportTest() {
    platform::Node* node = platform::Node::Create("Main Camera");
    node->SetTag(platform::Camera::MainCameraTag);
    camera = &node->AddComponent<platform::Camera>();
    camera->ScreenSizeOverride = {1000, 1000};
    target = platform::Node::Create("Target");
    // The target and the listener are set in the callback, before the component wakes, so the
    // first frame already has both.
    platform::Instantiate(nullptr, "Test", [&](platform::Node& n) {
      test = &n.AddComponent<IsInViewportArea>();
      test->TargetTransform = target;
      test->IsInViewportEvent.Bind([&](bool inside) { results.push_back(inside); });
    });
  }

  platform::Camera* camera = nullptr;
  platform::Node* target = nullptr;
  IsInViewportArea* test = nullptr;
  std::vector<bool> results;
};

TEST_F(ViewportTest, EdgesCountAsInsideAndTheOffsetWidensTheView) {
  runtime.Step();  // starts: takes the main camera
  struct Case {
    platform::Vec2 Position, Offset;
    bool Inside;
  };
  // A point is inside when each coordinate lies from -Offset to 1 + Offset, ends included. World x
  // -5.5 is viewport -0.05: outside 0 to 1, but inside -0.1 to 1.1. World y 4.5 is 0.95, outside
  // the narrowed 0.1 to 0.9.
  const Case cases[] = {
      {{0, 0}, {0, 0}, true},
      {{-5, 0}, {0, 0}, true},    // on the left edge
      {{5, 5}, {0, 0}, true},     // the top-right corner
      {{-5.5f, 0}, {0, 0}, false},
      {{-5.5f, 0}, {0.1f, 0}, true},   // the view widened by a tenth on each side
      {{0, 5.5f}, {0.1f, 0}, false},   // only along x
      {{0, 4.5f}, {0, -0.1f}, false},  // a negative offset narrows it
  };
  for (const Case& c : cases) {
    target->SetPosition(c.Position);
    test->Offset = c.Offset;
    EXPECT_EQ(test->IsInViewport(), c.Inside) << c.Position.x << "," << c.Position.y;
  }
}

// The target stays at the centre of the view in both checks, so only its depth relative to the
// camera can turn the answer to false.
TEST_F(ViewportTest, BehindTheCameraIsOutsideWhateverTheViewportPosition) {
  runtime.Step();
  target->SetPosition({0, 0});
  EXPECT_TRUE(test->IsInViewport());
  camera->PositionZ = 5;  // the world plane now lies behind it
  EXPECT_FALSE(test->IsInViewport());
}

// Three steps give three equal results, so the event is sent in each frame and not only on a
// change. At x 20 the viewport position is 2.5, well outside.
TEST_F(ViewportTest, TheResultIsSentEveryFrameAndNothingWithoutATarget) {
  target->SetPosition({0, 0});
  runtime.Step(3);
  EXPECT_EQ(results, (std::vector<bool>{true, true, true}));
  target->SetPosition({20, 0});
  runtime.Step();
  EXPECT_EQ(results.back(), false);

  platform::Destroy(target);
  runtime.Step();
  // Clearing after the frame that follows the destroy leaves out whatever was sent until then; the
  // next two frames must send nothing. TargetTransform is not reset here, so the component has to
  // notice by itself that its target is gone.
  results.clear();
  runtime.Step(2);
  EXPECT_TRUE(results.empty());
  EXPECT_FALSE(test->IsInViewport());
}

// The fixed seed makes the draws repeatable. The generator stands at (10, 20), away from the
// origin, so a point that ignores its position is noticed; the tests subtract the 10 to get back
// to area coordinates.
class PointGeneratorTest : public SceneToolsTest {
 protected:
  PointGeneratorTest() {
    platform::Random::InitState(7);
    platform::Node* node = platform::Node::Create("Spawner");
    node->SetPosition({10, 20});
    generator = &node->AddComponent<PointGenerator>();
  }
  PointGenerator* generator = nullptr;
};

// Scale is the full width, so a scale of 2 allows 1 to each side of the centre. With a count of 2
// the third area, around -100, must never be drawn.
TEST_F(PointGeneratorTest, DrawsInTheFirstCountAreasAroundTheGenerator) {
  generator->GenerateAreas = {{{0, 0, 0}, {2, 1, 2}}, {{100, 0, 0}, {2, 1, 2}}, {{-100, 0, 0}, {2, 1, 2}}};
  int inFirst = 0, inSecond = 0;
  for (int i = 0; i < 200; ++i) {
    const platform::Vec3 p = generator->GeneratePointInPartialArea(2);
    EXPECT_EQ(p.y, 20);  // y is the generator's
    EXPECT_GE(p.z, -1);
    EXPECT_LE(p.z, 1);
    const float x = p.x - 10;
    if (x >= -1 && x <= 1) ++inFirst;
    else if (x >= 99 && x <= 101) ++inSecond;
    else ADD_FAILURE() << "x " << x << " outside both areas";
  }
  // Each area has to get more than a quarter of the 200 draws, which leaves room for chance but
  // fails if one area is hardly ever chosen.
  EXPECT_GT(inFirst, 50);
  EXPECT_GT(inSecond, 50);

  // A count above the number of areas draws from all of them; GeneratePoint likewise.
  bool third = false;
  // Only the third area can pass: its x runs from -101 to -99, plus the generator's 10, so from
  // -91 to -89. The loop stops at the first hit.
  for (int i = 0; i < 200 && !third; ++i) third = generator->GeneratePointInPartialArea(5).x < -80;
  EXPECT_TRUE(third);
}

// The same seed is replayed by hand with the same calls. Every draw moves the sequence on, so
// changing the order or adding a draw in the generator changes the points that a given seed
// yields.
TEST_F(PointGeneratorTest, DrawsIndexThenXThenZFromTheGameRandomSource) {
  generator->GenerateAreas = {{{1, 0, 2}, {4, 1, 6}}, {{-3, 0, -3}, {2, 1, 2}}};
  platform::Random::InitState(99);
  const platform::Vec3 point = generator->GeneratePoint();
  platform::Random::InitState(99);
  const int index = platform::Random::Range(0, 2);
  const PointGenerator::GenerateArea& a = generator->GenerateAreas[static_cast<size_t>(index)];
  const float x = platform::Random::Range(a.Position.x - a.Scale.x * 0.5f, a.Position.x + a.Scale.x * 0.5f);
  // The bounds for z go from high to low, unlike those for x. For the first area that is x from -1
  // to 3 and z from 5 to -1. The points are compared exactly, so this order has to match the
  // generator's.
  const float z = platform::Random::Range(a.Position.z + a.Scale.z * 0.5f, a.Position.z - a.Scale.z * 0.5f);
  EXPECT_EQ(point, (platform::Vec3{x + 10, 20, z}));
}

// A count of zero or less, or an empty list, answers (0, 0, 0) and not the generator's own
// position. The seed is set again after noting its first value, so the last check shows that no
// draw was used up.
TEST_F(PointGeneratorTest, NothingToDrawFromAnswersTheOriginWithoutDrawing) {
  generator->GenerateAreas = {{{5, 0, 5}, {1, 1, 1}}};
  platform::Random::InitState(3);
  const float first = platform::Random::Value();
  platform::Random::InitState(3);
  EXPECT_EQ(generator->GeneratePointInPartialArea(0), (platform::Vec3{0, 0, 0}));
  EXPECT_EQ(generator->GeneratePointInPartialArea(-2), (platform::Vec3{0, 0, 0}));
  generator->GenerateAreas.clear();
  EXPECT_EQ(generator->GeneratePoint(), (platform::Vec3{0, 0, 0}));
  EXPECT_EQ(platform::Random::Value(), first);  // the sequence was not touched
}

TEST_F(PointGeneratorTest, ANegativeScaleDrawsWithinItsSpanAsGiven) {
  // Scale −4 along x spans 2 .. −2 from the centre, −2 along z spans −1 .. 1.
  generator->GenerateAreas = {{{0, 0, 0}, {-4, 1, -2}}};
  // The extremes start on the wrong sides of the range, so the first point replaces both.
  float minX = 10, maxX = -10;
  for (int i = 0; i < 500; ++i) {
    const platform::Vec3 p = generator->GeneratePoint();
    const float x = p.x - 10;
    ASSERT_GE(x, -2);
    ASSERT_LE(x, 2);
    ASSERT_GE(p.z, -1);
    ASSERT_LE(p.z, 1);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
  }
  // Staying inside the span is not enough: the draws have to come close to both ends, so a span
  // collapsed to a point or cut to one half fails.
  EXPECT_LT(minX, -1.5f);
  EXPECT_GT(maxX, 1.5f);
}

}  // namespace
