// Game randomness: seeded runs repeat exactly, draws stay inside their ranges, and a shuffle
// is a uniformly drawn permutation.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <map>
#include <set>
#include <vector>

#include "platform/util/Random.h"

using namespace platform;

namespace {

std::vector<float> MixedDraws(uint32_t seed) {
  Random::InitState(seed);
  std::vector<float> draws;
  for (int i = 0; i < 50; ++i) {
    draws.push_back(static_cast<float>(Random::Range(-100, 100)));
    draws.push_back(Random::Range(-2.5f, 7.5f));
    draws.push_back(Random::Value());
  }
  return draws;
}

TEST(RandomTest, SameSeedRepeatsAndOtherSeedsDiffer) {
  EXPECT_EQ(MixedDraws(1234), MixedDraws(1234));
  EXPECT_NE(MixedDraws(1234), MixedDraws(1235));
}

// Pinned outputs: a change here means recorded seeded runs no longer replay, on any compiler.
TEST(RandomTest, SeededSequenceIsPinned) {
  Random::InitState(42);
  std::vector<int> ints;
  for (int i = 0; i < 8; ++i) ints.push_back(Random::Range(0, 1000));
  EXPECT_EQ(ints, (std::vector<int>{926, 209, 435, 755, 957, 946, 100, 271}));
  EXPECT_FLOAT_EQ(Random::Value(), 0.480164081f);
  EXPECT_FLOAT_EQ(Random::Range(10.f, 20.f), 19.963871f);
}

struct IntCase {
  int Min, Max;
  int Low, High;  // every draw must lie in [Low, High]
};

TEST(RandomTest, IntegerRangesExcludeTheUpperBound) {
  const IntCase cases[] = {
      {0, 1, 0, 0},
      {0, 2, 0, 1},
      {-4, 4, -4, 3},
      {5, 5, 5, 5},             // empty range gives the minimum
      {7, 3, 7, 7},             // reversed range gives the minimum
      {INT_MIN, INT_MAX, INT_MIN, INT_MAX - 1},
      {INT_MAX - 1, INT_MAX, INT_MAX - 1, INT_MAX - 1},
      {INT_MIN, INT_MIN + 3, INT_MIN, INT_MIN + 2},
  };
  Random::InitState(7);
  for (const auto& c : cases) {
    int seenLow = INT_MAX, seenHigh = INT_MIN;
    for (int i = 0; i < 2000; ++i) {
      int v = Random::Range(c.Min, c.Max);
      seenLow = std::min(seenLow, v);
      seenHigh = std::max(seenHigh, v);
    }
    EXPECT_GE(seenLow, c.Low) << c.Min << ".." << c.Max;
    EXPECT_LE(seenHigh, c.High) << c.Min << ".." << c.Max;
    if (static_cast<long long>(c.High) - c.Low < 10) {
      // Small ranges: both ends are actually drawn.
      EXPECT_EQ(seenLow, c.Low) << c.Min << ".." << c.Max;
      EXPECT_EQ(seenHigh, c.High) << c.Min << ".." << c.Max;
    }
  }
}

TEST(RandomTest, IntegerDrawsAreEvenlySpread) {
  // A modulo without rejection favours low values when the span does not divide 2^32; with a
  // span of 3 * 2^30 the first third would come up twice as often.
  Random::InitState(99);
  const int span = 3 << 29;  // 1.5 * 2^30: fits an int
  int lowThird = 0;
  const int draws = 30000;
  for (int i = 0; i < draws; ++i) lowThird += Random::Range(0, span) < span / 3;
  EXPECT_NEAR(lowThird / double(draws), 1.0 / 3, 0.02);

  std::map<int, int> counts;
  for (int i = 0; i < 60000; ++i) ++counts[Random::Range(0, 6)];
  ASSERT_EQ(counts.size(), 6u);
  for (auto [value, n] : counts) EXPECT_NEAR(n, 10000, 500) << value;
}

struct FloatCase {
  float Min, Max;
};

TEST(RandomTest, FloatRangesIncludeBothEnds) {
  const FloatCase cases[] = {{0.f, 1.f}, {-2.f, 2.f}, {3.f, 3.f}, {5.f, 1.f}, {-1e30f, 1e30f}, {-3.4e38f, 3.4e38f}};
  Random::InitState(3);
  for (const auto& c : cases) {
    float lo = std::min(c.Min, c.Max), hi = std::max(c.Min, c.Max);
    for (int i = 0; i < 2000; ++i) {
      float v = Random::Range(c.Min, c.Max);
      ASSERT_GE(v, lo) << c.Min << ".." << c.Max;
      ASSERT_LE(v, hi) << c.Min << ".." << c.Max;
    }
  }
  for (int i = 0; i < 2000; ++i) {
    float v = Random::Value();
    ASSERT_GE(v, 0.f);
    ASSERT_LE(v, 1.f);
  }
}

TEST(RandomTest, ShuffleIsAPermutationAndRepeatsWithTheSeed) {
  std::vector<int> original(40);
  for (int i = 0; i < 40; ++i) original[i] = i;
  auto a = original, b = original;
  Random::InitState(5);
  Random::Shuffle(a);
  Random::InitState(5);
  Random::Shuffle(b);
  EXPECT_EQ(a, b);
  EXPECT_NE(a, original);
  std::sort(a.begin(), a.end());
  EXPECT_EQ(a, original);

  std::vector<int> empty, one{9};
  Random::Shuffle(empty);
  Random::Shuffle(one);
  EXPECT_TRUE(empty.empty());
  EXPECT_EQ(one, std::vector<int>{9});
}

TEST(RandomTest, ShuffleDrawsEveryOrderEvenly) {
  // An off-by-one in the swap index either never leaves an element in place or favours some
  // orders; all six orders of three elements must come up about equally often.
  Random::InitState(11);
  std::map<std::vector<int>, int> counts;
  for (int i = 0; i < 60000; ++i) {
    std::vector<int> v{1, 2, 3};
    Random::Shuffle(v);
    ++counts[v];
  }
  ASSERT_EQ(counts.size(), 6u);
  for (const auto& [order, n] : counts) EXPECT_NEAR(n, 10000, 500);
}

}  // namespace
