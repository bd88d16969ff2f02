// The camera fit: the design aspect or a wider screen shows baseHeight / 200 units above and
// below the centre; a narrower screen shows proportionally more.
#include <gtest/gtest.h>

#include "Camera/ResolutionIndependentCamera.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/Camera.h"
#include "platform/util/AppServices.h"
#include "platform/util/Log.h"

using platform::Node;

namespace {

// Sets a screen size, creates the fit component and reads the orthographic size it gives the
// camera. The screen size lives in AppServices, outside the fixture, so the destructor resets it
// for the next test; the Runtime member is still alive at that point.
class ResolutionIndependentCameraTest : public ::testing::Test {
 protected:
  ~ResolutionIndependentCameraTest() override { platform::AppServices::ResetForTests(); }
  platform::Runtime runtime;
};

TEST_F(ResolutionIndependentCameraTest, FitsTheOrthographicSizeToTheScreenAspect) {
  struct Case {
    int Width, Height;
    float Size;
  };
  platform::Camera* camera = &Node::Create("Main Camera")->AddComponent<platform::Camera>();
  // The square case gives 1125 / 200 = 5.625. At 1080 x 1920 the aspect is 0.5625, so the size
  // grows to 5.625 / 0.5625 = 10; at 2000 x 1000 it stays 5.625.
  for (const Case& c : {Case{1125, 1125, 5.625f}, Case{1000, 2000, 11.25f}, Case{2000, 1000, 5.625f},
                        Case{1080, 1920, 10.f}}) {
    SCOPED_TRACE(testing::Message() << c.Width << " x " << c.Height);
    platform::AppServices::SetScreenSize(c.Width, c.Height);
    // Each case adds a new component after the screen size is set, with its camera assigned inside
    // the callback.
    platform::Instantiate(nullptr, "Fit", [&](Node& n) { n.AddComponent<ResolutionIndependentCamera>().cam = camera; });
    EXPECT_NEAR(camera->OrthographicSize, c.Size, 1e-4f);
  }
}

TEST_F(ResolutionIndependentCameraTest, WithoutACameraItLogsAndDisablesItself) {
  platform::LogCapture log;
  ResolutionIndependentCamera* fit = nullptr;
  platform::Instantiate(nullptr, "Fit", [&](Node& n) { fit = &n.AddComponent<ResolutionIndependentCamera>(); });
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Camera component is not attached to Fit"));
  EXPECT_FALSE(fit->Enabled());
  // A direct call on the disabled component must also return without touching a camera.
  fit->AdjustCameraSize();
}

}  // namespace
