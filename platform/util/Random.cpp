#include "platform/util/Random.h"

#include <algorithm>
#include <random>

namespace platform {
namespace {

// PCG32 (XSH-RR output on a 64-bit linear congruential state), one fixed stream.
class Pcg32 {
 public:
  void Seed(uint64_t seed) {
    _state = 0;
    Next();
    _state += seed;
    Next();
  }

  uint32_t Next() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + kIncrement;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

 private:
  static constexpr uint64_t kIncrement = 1442695040888963407ULL;  // must be odd
  uint64_t _state = 0;
};

Pcg32& Engine() {
  static Pcg32 engine = [] {
    Pcg32 e;
    std::random_device device;
    e.Seed((static_cast<uint64_t>(device()) << 32) | device());
    return e;
  }();
  return engine;
}

}  // namespace

void Random::InitState(uint32_t seed) { Engine().Seed(seed); }

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  // The span fits 32 unsigned bits even for the full int range. Outputs below the threshold
  // are redrawn so that the remaining count is a multiple of the span and no value is favoured.
  auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  uint32_t threshold = (0u - span) % span;
  for (;;) {
    uint32_t r = Engine().Next();
    if (r >= threshold) return static_cast<int>(static_cast<int64_t>(minInclusive) + r % span);
  }
}

float Random::Value() {
  // 24 bits fill a float's significand; dividing by the largest such value reaches 1 exactly.
  return static_cast<float>(Engine().Next() >> 8) / 16777215.0f;
}

float Random::Range(float min, float max) {
  double t = Value();
  // Double precision keeps max - min finite for any pair of floats; the clamp keeps the
  // last rounding inside the range.
  auto v = static_cast<float>(min + (static_cast<double>(max) - min) * t);
  return std::clamp(v, std::min(min, max), std::max(min, max));
}

}  // namespace platform
