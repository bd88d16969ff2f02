// The orthographic camera: known points on a portrait screen, round trips between world,
// viewport and screen, a turned camera, and which camera is the main one.
#include <gtest/gtest.h>

#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/render/HeadlessBackend.h"
#include "platform/scene2d/Camera.h"

using namespace platform;

namespace {

void ExpectNear(Vec2 actual, Vec2 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
}

class CameraTest : public ::testing::Test {
 protected:
  Runtime runtime;
  // Must stay below runtime: members are initialised in the order of declaration, and MakeCamera
  // creates a node, which needs the runtime.
  Camera& camera = MakeCamera("Main Camera", {2, 3}, true);

  Camera& MakeCamera(const char* name, Vec2 position, bool main) {
    Node* n = Node::Create(name);
    n->SetPosition(position);
    if (main) n->SetTag(Camera::MainCameraTag);
    Camera& c = n->AddComponent<Camera>();
    // Fixes the screen size for the camera, so the expected pixels do not depend on the current
    // backend.
    c.ScreenSizeOverride = {1080, 1920};
    return c;
  }
};

TEST_F(CameraTest, KnownPointsOfAPortraitScreen) {
  // Size 5: the view is 10 units high and 10 × 1080 / 1920 = 5.625 wide, 192 pixels a unit.
  EXPECT_NEAR(camera.Aspect(), 0.5625f, 1e-6f);
  ExpectNear(camera.ViewSize(), {5.625f, 10});
  // The corners follow from the view size: 2 - 5.625 / 2 = -0.8125 and 3 - 5 = -2. The last case
  // is one unit right and half a unit up from the centre, so 192 and 96 pixels.
  struct Case {
    Vec2 World, Screen;
  } cases[] = {
      {{2, 3}, {540, 960}},            // the camera's position is the screen's centre
      {{-0.8125f, -2}, {0, 0}},        // bottom-left corner
      {{4.8125f, 8}, {1080, 1920}},    // top-right corner
      {{3, 3.5f}, {540 + 192, 960 + 96}},
  };
  for (const Case& c : cases) {
    ExpectNear(camera.WorldToScreenPoint(c.World), c.Screen);
    ExpectNear(camera.ScreenToWorldPoint(c.Screen), c.World);
  }
  Rect view = camera.WorldViewBounds();
  ExpectNear(view.min(), {-0.8125f, -2});
  ExpectNear(view.max(), {4.8125f, 8});
}

TEST_F(CameraTest, ViewportPointsCarryTheDepthInFrontOfTheCamera) {
  Vec3 centre = camera.WorldToViewportPoint(Vec2{2, 3});
  EXPECT_NEAR(centre.x, 0.5f, 1e-6f);
  EXPECT_NEAR(centre.y, 0.5f, 1e-6f);
  // A 2D point is taken at z = 0, which lies 10 in front of the camera; a point at z = -20 is on
  // the other side, so its depth turns negative.
  EXPECT_EQ(centre.z, 10.f);
  EXPECT_LT(camera.WorldToViewportPoint(Vec3{2, 3, -20}).z, 0.f);  // behind the camera

  // Viewport (1, 0) is the bottom-right corner: x = 2 + 2.8125 and y = 3 - 5. Depth 10 leads back
  // to the plane z = 0.
  Vec3 corner = camera.ViewportToWorldPoint({1, 0, 10});
  ExpectNear(corner.xy(), {4.8125f, -2});
  EXPECT_EQ(corner.z, 0.f);
  // Viewport fractions scale straight to pixels: 0.25 × 1080 = 270 and 0.75 × 1920 = 1440.
  ExpectNear(camera.ViewportToScreenPoint({0.25f, 0.75f}), {270, 1440});
  ExpectNear(camera.ScreenToViewportPoint({270, 1440}), {0.25f, 0.75f});
}

TEST_F(CameraTest, SizeAndTurnRoundTrip) {
  // The view becomes 22.5 units high, so one unit is 1920 / 22.5, about 85.3 pixels. The point one
  // unit towards -x then appears that far above the centre.
  camera.OrthographicSize = 11.25f;
  camera.GetNode().SetRotation(90);
  // Turned a quarter counter-clockwise, the camera's up is the world's -x.
  ExpectNear(camera.WorldToScreenPoint({1, 3}), {540, 960 + 1920 / 22.5f});
  for (Vec2 p : {Vec2{0, 0}, Vec2{-7.5f, 12}, Vec2{100, -3}}) {
    ExpectNear(camera.ScreenToWorldPoint(camera.WorldToScreenPoint(p)), p);
    Vec3 v = camera.WorldToViewportPoint(p);
    ExpectNear(camera.ViewportToWorldPoint(v).xy(), p);
  }
}

TEST_F(CameraTest, ScreenSizeComesFromTheBackendUnlessOverridden) {
  HeadlessBackend landscape({800, 400});
  RenderBackend::SetCurrent(&landscape);
  // An empty override makes the camera ask the current backend: 800 / 400 gives an aspect of 2,
  // and its own position falls on pixel (400, 200).
  camera.ScreenSizeOverride = {};
  EXPECT_EQ(camera.Aspect(), 2.f);
  ExpectNear(camera.WorldToScreenPoint({2, 3}), {400, 200});
  // The backend is local to this test, so it must not stay current after the test returns.
  RenderBackend::SetCurrent(nullptr);
}

TEST_F(CameraTest, MainIsTheFirstEnabledCameraTaggedMain) {
  EXPECT_EQ(Camera::Main(), &camera);
  Camera& untagged = MakeCamera("Other", {0, 0}, false);
  Camera& second = MakeCamera("Second", {0, 0}, true);
  // A second tagged camera does not displace the first one while that is enabled.
  EXPECT_EQ(Camera::Main(), &camera);
  camera.SetEnabled(false);
  EXPECT_EQ(Camera::Main(), &second);
  // The two ways of switching off count alike: the component of the first camera is disabled, here
  // the node of the second is inactive. The untagged camera stays enabled but is never chosen.
  second.GetNode().SetActive(false);
  EXPECT_EQ(Camera::Main(), nullptr);
  camera.SetEnabled(true);
  EXPECT_EQ(Camera::Main(), &camera);
  Destroy(&camera.GetNode());
  runtime.Step();
  // The second camera's node is still inactive, so destroying the first leaves no candidate.
  EXPECT_EQ(Camera::Main(), nullptr);
  (void)untagged;
}

}  // namespace
