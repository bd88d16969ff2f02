#pragma once
// The value types of the typed channel kinds that the platform layer has no type for: a vector
// of four floats, a rotation quaternion and a colour of four 8-bit channels. They are plain
// values; the channels only store, compare and pass them on.
#include <cstdint>

namespace Tesk::Tools {

struct Vector4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vector4&) const = default;
};

// A rotation quaternion. The default is all zero, like every other channel value's default;
// Identity() is no rotation.
struct Quaternion {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Quaternion&) const = default;
  static constexpr Quaternion Identity() { return {0, 0, 0, 1}; }
};

// A colour of four channels from 0 to 255; the default is transparent black.
struct Color32 {
  uint8_t r = 0, g = 0, b = 0, a = 0;
  constexpr bool operator==(const Color32&) const = default;
};

}  // namespace Tesk::Tools
