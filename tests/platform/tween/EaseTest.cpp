// Easing functions and keyed curves: end points, known mid values, and the symmetries that
// tie the In, Out and InOut forms together.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "platform/tween/AnimationCurve.h"
#include "platform/tween/Ease.h"

using namespace platform;

namespace {

// Kept by hand: an ease missing from this list is not covered by the end-point test. It holds
// Linear and the three forms of each of the eight families below.
constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,      Ease::InOutSine, Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,     Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InExpo,    Ease::OutExpo,      Ease::InOutExpo, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,   Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

struct Family {
  Ease In, Out, InOut;
};
// Each row must follow the order In, Out, InOut, because the symmetry test compares them by role.
// Linear has no such forms and is left out.
constexpr Family kFamilies[] = {
    {Ease::InSine, Ease::OutSine, Ease::InOutSine},       {Ease::InQuad, Ease::OutQuad, Ease::InOutQuad},
    {Ease::InCubic, Ease::OutCubic, Ease::InOutCubic},    {Ease::InQuart, Ease::OutQuart, Ease::InOutQuart},
    {Ease::InExpo, Ease::OutExpo, Ease::InOutExpo},       {Ease::InBack, Ease::OutBack, Ease::InOutBack},
    {Ease::InElastic, Ease::OutElastic, Ease::InOutElastic}, {Ease::InBounce, Ease::OutBounce, Ease::InOutBounce},
};

}  // namespace

TEST(EaseTest, EveryEaseStartsAtZeroEndsAtOneAndClampsItsInput) {
  for (Ease e : kAll) {
    SCOPED_TRACE(EaseName(e));
    // The ends are compared exactly, so a formula that only comes close to 0 or 1 through rounding
    // would fail.
    EXPECT_EQ(EvaluateEase(e, 0), 0.f);
    EXPECT_EQ(EvaluateEase(e, 1), 1.f);
    // Input outside 0 to 1 answers the end value instead of extending the curve.
    EXPECT_EQ(EvaluateEase(e, -0.5f), 0.f);
    EXPECT_EQ(EvaluateEase(e, 1.5f), 1.f);
    // Near the ends the curve approaches the end values: no jump at either end.
    EXPECT_NEAR(EvaluateEase(e, 1e-4f), 0.f, 0.01f);
    EXPECT_NEAR(EvaluateEase(e, 1 - 1e-4f), 1.f, 0.01f);
  }
}

TEST(EaseTest, KnownMidValues) {
  // Examples of the arithmetic: InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and OutSine at 1/3
  // is the sine of 30 degrees, 0.5. InBack goes below 0 and OutBack and OutElastic go above 1, so
  // results between the ends are not limited to that range.
  struct Case {
    Ease E;
    float T;
    float Expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},        {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InCubic, 0.5f, 0.125f},      {Ease::OutCubic, 0.5f, 0.875f},
      {Ease::InQuart, 0.5f, 0.0625f},     {Ease::InOutSine, 0.5f, 0.5f},      {Ease::OutSine, 1.f / 3, 0.5f},
      {Ease::InExpo, 0.5f, 0.03125f},     {Ease::OutBounce, 0.5f, 0.765625f}, {Ease::InBack, 0.5f, -0.0876975f},
      {Ease::OutBack, 0.5f, 1.0876975f},  {Ease::OutElastic, 0.5f, 1.015625f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(EaseName(c.E));
    EXPECT_NEAR(EvaluateEase(c.E, c.T), c.Expected, 1e-5f);
  }
}

TEST(EaseTest, InIsOutReflectedAndInOutIsPointSymmetric) {
  for (const Family& f : kFamilies) {
    SCOPED_TRACE(EaseName(f.InOut));
    // For InQuad at 0.25 the value is 0.0625, and 1 - OutQuad(0.75) = 1 - 0.9375 gives the same.
    // The tolerance absorbs rounding, including what builds up in t.
    for (float t = 0.05f; t < 1; t += 0.05f) {
      EXPECT_NEAR(EvaluateEase(f.In, t), 1 - EvaluateEase(f.Out, 1 - t), 1e-4f) << "t=" << t;
      EXPECT_NEAR(EvaluateEase(f.InOut, t), 1 - EvaluateEase(f.InOut, 1 - t), 1e-4f) << "t=" << t;
    }
    // The two halves of InOut meet at the middle.
    EXPECT_NEAR(EvaluateEase(f.InOut, 0.5f - 1e-4f), 0.5f, 2e-3f);
    EXPECT_NEAR(EvaluateEase(f.InOut, 0.5f + 1e-4f), 0.5f, 2e-3f);
  }
}

TEST(AnimationCurveTest, HermiteSegmentsBetweenKeysHoldEndValuesOutside) {
  // Runs from value 0 at time 0 to value 4 at time 2, a slope of 2, so time 0.5 gives 1 and time
  // 1.5 gives 3.
  AnimationCurve line = AnimationCurve::Linear(0, 0, 2, 4);
  EXPECT_NEAR(line.Evaluate(0.5f), 1.f, 1e-6f);
  EXPECT_NEAR(line.Evaluate(1.5f), 3.f, 1e-6f);

  // Flat tangents: the smoothstep shape, 0.15625 a quarter of the way.
  AnimationCurve smooth = AnimationCurve::EaseInOut(0, 0, 1, 1);
  // With flat tangents the segment is 3t^2 - 2t^3; at 0.25 that is 0.1875 - 0.03125 = 0.15625.
  EXPECT_NEAR(smooth.Evaluate(0.25f), 0.15625f, 1e-6f);
  EXPECT_NEAR(smooth.Evaluate(0.5f), 0.5f, 1e-6f);

  EXPECT_EQ(smooth.Evaluate(-3), 0.f);
  EXPECT_EQ(smooth.Evaluate(7), 1.f);
  // A curve without keys answers 0 rather than failing.
  EXPECT_EQ(AnimationCurve().Evaluate(0.5f), 0.f);
}

TEST(AnimationCurveTest, KeysStayOrderedAndInfiniteTangentsStep) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  AnimationCurve curve;
  // Keys are added at times 1, 0 and 2, out of order, so the curve has to sort them itself.
  curve.AddKey({1, 10, inf, inf});
  curve.AddKey({0, 0, 0, inf});
  curve.AddKey({2, 20, 0, 0});
  ASSERT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[0].Time, 0.f);
  EXPECT_EQ(curve.Keys()[2].Time, 2.f);
  // Both segments step: each holds its left key's value until the next key.
  EXPECT_EQ(curve.Evaluate(0.9f), 0.f);
  // In this segment only the left key has infinite tangents, and that is enough to make it step.
  EXPECT_EQ(curve.Evaluate(1.5f), 10.f);
  // Exactly on a key its own value applies, so the step happens at time 2 and not after it.
  EXPECT_EQ(curve.Evaluate(2.f), 20.f);

  // A key at an existing time replaces it.
  curve.AddKey({1, 5, 0, 0});
  // The length stays 3 while the middle value changes from 10 to 5, so the key was replaced and
  // not inserted beside the old one.
  EXPECT_EQ(curve.Length(), 3);
  EXPECT_EQ(curve.Keys()[1].Value, 5.f);
}
