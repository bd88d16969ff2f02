// Scrolling backgrounds: sprite layers move their texture offset sideways at their own speeds,
// and the controller drives canvas images' UV rectangles with the speeds it holds.
#include <gtest/gtest.h>

#include "BackGround/MultiSpeedScrollingBackground.h"
#include "BackGround/UIAnimationController.h"
#include "BackGround/UVImageAnimator.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/ui/RawImage.h"
#include "platform/ui/RectTransform.h"

using platform::Node;

namespace {

// Runs components for whole frames on a platform Runtime and compares the texture offsets or UV
// rectangles they leave behind with speed times elapsed time. Frame is one step at 60 frames per
// second, so Step(60) covers one second and Step(30) half a second. Each test makes its own
// Runtime before creating nodes.
constexpr float Frame = 1.f / 60;

TEST(ScrollingBackgroundTest, EachLayerScrollsSidewaysAtItsOwnSpeed) {
  platform::Runtime runtime;
  Node* root = Node::Create("Background");
  auto& far = root->CreateChild("Far")->AddComponent<platform::SpriteRenderer>();
  auto& near = root->CreateChild("Near")->AddComponent<platform::SpriteRenderer>();
  // The starting y of 0.25 isn't zero, so the last check can tell a layer that keeps its y from
  // one that resets it.
  near.Material.SetTextureOffset("_MainTex", {0, 0.25f});
  auto* gone = &root->CreateChild("Gone")->AddComponent<platform::SpriteRenderer>();
  auto& background = root->AddComponent<MultiSpeedScrollingBackground>();
  // The destroyed layer sits between the two live ones, so skipping it must not end the loop
  // before Near is moved.
  background.layers = {{&far, 0.1f}, {gone, 1.f}, {&near, -0.5f}};
  platform::Destroy(&gone->GetNode());  // a layer that went away is skipped
  runtime.Step(60);
  EXPECT_NEAR(far.Material.GetTextureOffset("_MainTex").x, 0.1f, 1e-4f);
  EXPECT_NEAR(near.Material.GetTextureOffset("_MainTex").x, -0.5f, 1e-4f);
  EXPECT_FLOAT_EQ(near.Material.GetTextureOffset("_MainTex").y, 0.25f);
}

TEST(ScrollingBackgroundTest, TheControllerDrivesItsImagesWithItsOwnSpeeds) {
  platform::Runtime runtime;
  auto makeImage = [](const char* name) {
    UVImageAnimator* animator = nullptr;
    platform::Instantiate(nullptr, name, [&](Node& n) {
      platform::RectTransform::Of(n);
      // A width of 2 lets the later checks see that scrolling moves the rectangle without resizing
      // it.
      n.AddComponent<platform::RawImage>().UvRect = {0, 0, 2, 1};
      animator = &n.AddComponent<UVImageAnimator>();
    });
    return animator;
  };
  UVImageAnimator* clouds = makeImage("Clouds");
  UVImageAnimator* stars = makeImage("Stars");
  auto& controller = Node::Create("Controller")->AddComponent<UIAnimationController>();
  // Clouds is listed twice and both pairs apply in a frame: 30 frames at 0.5 + 9 move x by 0.5 s *
  // 9.5 = 4.75.
  controller.imageSpeedPairs = {{clouds, {0.5f, 0}}, {stars, {0, -1}}, {clouds, {9, 9}}};
  stars->speed = {100, 100};  // the controller's speed wins

  runtime.Step(30);
  const platform::Rect cloudsUv = clouds->uvImage->UvRect;
  EXPECT_NEAR(cloudsUv.x, 30 * Frame * (0.5f + 9), 1e-3f);
  EXPECT_FLOAT_EQ(cloudsUv.width, 2);
  EXPECT_FLOAT_EQ(cloudsUv.height, 1);
  EXPECT_NEAR(stars->uvImage->UvRect.y, -0.5f, 1e-4f);

  // Only the first pair of an animator changes; an animator without a pair is ignored.
  controller.SetSpeedForImage(clouds, {0, 0});
  // A null animator matches no pair, so both speeds checked below must come from the clouds call
  // alone.
  controller.SetSpeedForImage(nullptr, {5, 5});
  EXPECT_EQ(controller.imageSpeedPairs[0].speed, (platform::Vec2{0, 0}));
  EXPECT_EQ(controller.imageSpeedPairs[2].speed, (platform::Vec2{9, 9}));
}

TEST(ScrollingBackgroundTest, AnAnimatorWithoutARawImageDoesNothing) {
  platform::Runtime runtime;
  auto& animator = Node::Create("Plain")->AddComponent<UVImageAnimator>();
  animator.speed = {1, 1};
  animator.UpdateAnimation(1);
  EXPECT_FALSE(animator.uvImage);
}

}  // namespace
