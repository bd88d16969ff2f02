// The property binding layer: a component type registers its properties once and clips reach
// them by address, channel by channel; accessors outlive their component safely.
#include <gtest/gtest.h>

#include <memory>

#include "platform/anim/AnimationClip.h"
#include "platform/anim/Animator.h"
#include "platform/anim/AnimatorController.h"
#include "platform/anim/PropertyRegistry.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/scene2d/SpriteRenderer.h"
#include "platform/ui/CanvasGroup.h"

using namespace platform;

namespace {

// A component this layer knows nothing about.
struct Gauge : Component {
  float Fill = 0;
  Vec2 Offset;
  bool Lit = false;
};

class PropertyRegistryTest : public ::testing::Test {
 protected:
  // Registration runs once for the whole suite, because the registry is a shared instance rather
  // than a fixture member. Each entry pairs a getter with a setter on the component type, so a
  // clip needs no knowledge of Gauge itself.
  static void SetUpTestSuite() {
    auto& r = PropertyRegistry::Instance();
    r.RegisterComponent<Gauge, float>("Gauge", "fill", [](Gauge& g) { return g.Fill; },
                                      [](Gauge& g, float v) { g.Fill = v; });
    // A Vec2 is registered as one property, yet clips address its channels separately, as in
    // "offset.y". Writing one channel therefore has to keep the value of the other.
    r.RegisterComponent<Gauge, Vec2>("Gauge", "offset", [](Gauge& g) { return g.Offset; },
                                     [](Gauge& g, Vec2 v) { g.Offset = v; });
    r.RegisterComponent<Gauge, bool>("Gauge", "lit", [](Gauge& g) { return g.Lit; },
                                     [](Gauge& g, bool v) { g.Lit = v; });
  }
  // Members are built in declaration order, so the runtime exists before the nodes and is
  // destroyed after the fixture's other members.
  Runtime runtime;
  Node* root = Node::Create("Root");
  Node* bar = root->CreateChild("Bar");
  Gauge& gauge = bar->AddComponent<Gauge>();
};

TEST_F(PropertyRegistryTest, RegisteredComponentsAreAnimatedByAddress) {
  AnimationClip clip("Fill", 1);
  clip.AddLinear("Bar:Gauge.fill", {{0, 0}, {1, 1}})
      .AddLinear("Bar:Gauge.offset.y", {{0, 0}, {1, -10}})
      .AddStep("Bar:Gauge.lit", {{0, 0}, {0.5f, 1}});
  // Three quarters in, fill is 0.75 and offset.y is -10 x 0.75 = -7.5. The step track passed its
  // key at 0.5 s, so lit already reads 1, which a bool property takes as true.
  clip.SampleAnimation(*root, 0.75f);
  EXPECT_FLOAT_EQ(gauge.Fill, 0.75f);
  EXPECT_FLOAT_EQ(gauge.Offset.y, -7.5f);
  EXPECT_EQ(gauge.Offset.x, 0.f);  // the other channel is left alone
  EXPECT_TRUE(gauge.Lit);
  EXPECT_TRUE(PropertyRegistry::Instance().IsRegistered("Gauge", "fill"));
}

TEST_F(PropertyRegistryTest, AnyComponentAddressFindsTheFirstThatHasTheProperty) {
  auto& renderer = bar->AddComponent<SpriteRenderer>();
  auto& group = root->AddComponent<CanvasGroup>();
  auto& r = PropertyRegistry::Instance();
  // An empty component name searches the node's components. Gauge was added to bar first but has
  // no "color", so the search goes on to the sprite renderer.
  r.ResolveFloat(*bar, "", "color.g").Set(0.25f);
  EXPECT_FLOAT_EQ(renderer.Color.g, 0.25f);
  r.ResolveFloat(*root, *PropertyPath::Parse("CanvasGroup.alpha")).Set(0.5f);
  EXPECT_FLOAT_EQ(group.Alpha, 0.5f);
  // Root has a CanvasGroup but no colour, and the search does not go down to bar. An accessor that
  // found nothing converts to false.
  EXPECT_FALSE(r.ResolveFloat(*root, "", "color.g"));
  // A float has no channel "q", so a registered property with a wrong channel also fails to
  // resolve.
  EXPECT_FALSE(r.ResolveFloat(*bar, "Gauge", "fill.q"));
  EXPECT_EQ(PropertyPath::Parse("A/B:Image.color.a")->NodePath, "A/B");
  EXPECT_EQ(PropertyPath::Parse("A/B:Image.color.a")->Property, "color.a");
  EXPECT_FALSE(PropertyPath::Parse("A/B:Image").has_value());
}

TEST_F(PropertyRegistryTest, AccessorsOutliveTheirComponentSafely) {
  FloatAccessor fill = PropertyRegistry::Instance().ResolveFloat(*bar, "Gauge", "fill");
  ASSERT_TRUE(fill);
  Destroy(bar);
  // Destroy takes effect at the end of a frame, so the component is gone only after this step.
  runtime.Step();
  fill.Set(1);  // writes nothing, touches no freed memory
  EXPECT_EQ(fill.Get(), 0.f);
}

TEST_F(PropertyRegistryTest, AClipMaySwitchOffItsOwnAnimator) {
  auto clip = std::make_shared<AnimationClip>("Vanish", 1);
  // The empty path means the node the clip plays on, which here also carries the animator.
  clip->AddActive("", {{0, true}, {0.5f, false}});
  auto controller = std::make_shared<AnimatorController>("Vanish");
  controller->AddState("Vanish", clip);
  auto& animator = root->AddComponent<Animator>();
  animator.SetController(controller);
  runtime.Step(40);  // the node goes inactive on frame 31, which resets the animator
  EXPECT_FALSE(root->ActiveSelf());
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().Name, "");
  root->SetActive(true);
  runtime.Step();
  EXPECT_EQ(animator.GetCurrentAnimatorStateInfo().Name, "Vanish");
}

}  // namespace
