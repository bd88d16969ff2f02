// A particle system scaled to a UI rectangle, and a rectangle gliding onto another.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "Effect/ImageFollower.h"
#include "Effect/ParticleScaler.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/ParticleSystem.h"
#include "platform/ui/RectTransform.h"

using platform::Node;
using platform::RectTransform;
using platform::Vec2;

namespace {

// Tests two components that carry geometry from one rectangle to another object. The scaler turns
// a rectangle's size into a particle node's scale at once, when it is enabled or called directly,
// while the follower moves a rectangle towards a target over several frames. The glide tests
// therefore sample positions between runtime steps, and the number of steps decides which part of
// the glide they see. The last test calls the damping function without any nodes and carries the
// velocity from call to call itself.
TEST(ParticleScalerTest, ScalesToTheRectangleOnEachEnable) {
  platform::Runtime runtime;
  RectTransform& item = RectTransform::Of(*Node::Create("Item"));
  item.SetSizeDelta({240, 60});
  auto& particles = Node::Create("Sparkle")->AddComponent<platform::ParticleSystem>();
  ParticleScaler* scaler = nullptr;
  platform::Instantiate(nullptr, "Scaler", [&](Node& n) {
    scaler = &n.AddComponent<ParticleScaler>();
    // Both references are set inside the callback because the scale is expected as soon as
    // Instantiate returns, with no frame in between.
    scaler->particleSystem = &particles;
    scaler->itemTransform = &item;
  });
  // A side of 120 units stands for a scale of 1: 240 / 120 = 2 and 60 / 120 = 0.5.
  EXPECT_EQ(particles.GetNode().LocalScale(), (Vec2{2, 0.5f}));
  item.SetSizeDelta({120, 120});
  scaler->SetEnabled(false);
  scaler->SetEnabled(true);
  EXPECT_EQ(particles.GetNode().LocalScale(), (Vec2{1, 1}));

  scaler->itemTransform = nullptr;  // nothing to match: left as it is
  scaler->AdjustParticleScale();
  EXPECT_EQ(particles.GetNode().LocalScale(), (Vec2{1, 1}));
}

class ImageFollowerTest : public ::testing::Test {
 protected:
  ImageFollowerTest() {
    Node* panel = Node::Create("Panel");
    RectTransform::Of(*panel);
    target = &RectTransform::Of(*panel->CreateChild("Target"));
    target->SetAnchoredPosition({300, -120});
    following = &RectTransform::Of(*panel->CreateChild("Highlight"));
    follower = &panel->AddComponent<ImageFollower>();
    follower->targetImage = target;
    follower->followingImage = following;
  }
  platform::Runtime runtime;
  RectTransform* target;
  RectTransform* following;
  ImageFollower* follower;
};

TEST_F(ImageFollowerTest, GlidesWithoutOvershootAndLandsExactlyOnTheTarget) {
  follower->TriggerFollowEvent();
  // The first sample is taken before any frame, so xs[n] is the position after n frames.
  std::vector<float> xs{following->AnchoredPosition().x};
  for (int i = 0; i < 14; ++i) {
    runtime.Step();
    xs.push_back(following->AnchoredPosition().x);
  }
  for (size_t i = 1; i < xs.size(); ++i) {
    EXPECT_GE(xs[i], xs[i - 1]) << i;
    EXPECT_LE(xs[i], 300.f) << i;
  }
  // Critically damped: about 9 % of the way after 3 frames, more than half at 0.2 s, where the
  // glide ends on the target.
  EXPECT_NEAR(xs[3], 300 * (1 - 1.5 * std::exp(-0.5)), 3.f);
  // The curve is 1 - (1 + x) * exp(-x), with x at 0.5 after 3 frames and so about 1.83 after 11.
  // That gives 0.55 of 300, or roughly 164.
  EXPECT_GT(xs[11], 150.f);
  // Exact equality holds because the end of the glide puts the rectangle on the target; damping
  // alone would still be well short of it.
  EXPECT_EQ(following->AnchoredPosition(), (Vec2{300, -120}));
}

TEST_F(ImageFollowerTest, AGlideEndsQuietlyWhenARectangleOrTheFollowerGoes) {
  follower->FollowTarget();
  runtime.Step(2);
  platform::Destroy(&target->GetNode());
  // Twenty frames are more than a full glide takes, so staying below 300 shows that the final jump
  // onto the target did not happen either.
  runtime.Step(20);
  EXPECT_LT(following->AnchoredPosition().x, 300.f);

  Node* newTarget = following->GetNode().Parent()->CreateChild("NewTarget");
  follower->targetImage = &RectTransform::Of(*newTarget);
  follower->FollowTarget();
  runtime.Step();
  platform::Destroy(follower);
  runtime.Step();  // the destroy happens at the end of this frame
  const Vec2 stopped = following->AnchoredPosition();
  runtime.Step(20);
  EXPECT_EQ(following->AnchoredPosition(), stopped);
}

TEST(SmoothDampTest, ApproachesWithoutPassingTheTarget) {
  Vec2 velocity;
  Vec2 position{0, 0};
  // 120 steps of 1/60 s make 2 s, ten times the smoothing time, which is enough to come within
  // 0.01. The velocity is updated by each call and must be handed to the next. The y target is
  // negative, so its bound is a lower one.
  for (int i = 0; i < 120; ++i) {
    position = ImageFollower::SmoothDamp(position, {10, -5}, velocity, 0.2f, 1.f / 60);
    ASSERT_LE(position.x, 10.f);
    ASSERT_GE(position.y, -5.f);
  }
  EXPECT_NEAR(position.x, 10, 1e-2f);
  EXPECT_NEAR(position.y, -5, 1e-2f);
  // No time passed: no step.
  EXPECT_EQ(ImageFollower::SmoothDamp({1, 1}, {5, 5}, velocity, 0.2f, 0), (Vec2{1, 1}));
}

}  // namespace
