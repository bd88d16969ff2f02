#pragma once
// The one source of game randomness: a single seedable engine behind a static API.
//
// Every draw is made with our own arithmetic on a PCG32 generator, so a seed gives the same
// sequence on every compiler and standard library (the standard distributions do not promise
// that). Whole-number ranges exclude their upper bound; decimal ranges include both ends.
// Tests call InitState with a fixed seed; the game starts from a seed of the operating
// system's entropy source so that runs differ. Main thread only.
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace platform {

class Random {
 public:
  // Restarts the sequence: the same seed always gives the same draws.
  static void InitState(uint32_t seed);

  // A whole number in [minInclusive, maxExclusive), every value equally likely;
  // minInclusive itself when maxExclusive <= minInclusive.
  static int Range(int minInclusive, int maxExclusive);

  // A decimal number between min and max, both ends included (also when min > max).
  static float Range(float min, float max);

  // A decimal number in [0, 1], both ends included.
  static float Value();

  // Puts the elements into a uniformly random order in place (Fisher-Yates over Range).
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (std::size_t i = list.size(); i > 1; --i) {
      auto j = static_cast<std::size_t>(Range(0, static_cast<int>(i)));
      using std::swap;
      swap(list[i - 1], list[j]);
    }
  }
};

}  // namespace platform
