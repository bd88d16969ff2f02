#pragma once
// The synthesiser's own seeded generator (PCG32), so that rendering a sound never draws from
// the game's random stream and a seed gives the same sound on every compiler.
#include <cstdint>

namespace platform {

class SynthRandom {
 public:
  explicit SynthRandom(uint64_t seed) {
    _state = 0;
    Next();
    _state += seed + 0x853c49e6748fea9bULL;
    Next();
  }

  uint32_t Next() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + 1442695040888963407ULL;
    auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
  }

  // A value in [-1, 1].
  float Signed() { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 23) - 1.f; }

  // True with the given chance (0 to 1).
  bool Chance(float p) { return static_cast<float>(Next() >> 8) / static_cast<float>(1u << 24) < p; }

  // A whole number in [lo, hiExclusive); lo when the range is empty.
  int Range(int lo, int hiExclusive) {
    if (hiExclusive <= lo) return lo;
    return lo + static_cast<int>(Next() % static_cast<uint32_t>(hiExclusive - lo));
  }

 private:
  uint64_t _state;
};

}  // namespace platform
