#pragma once
// The stable 32-bit hash of a parameter or state name (FNV-1a over the UTF-8 bytes), the same on
// every run, compiler and platform, so hashes can be computed once and kept in data.
#include <cstdint>
#include <string_view>

namespace platform {

constexpr int StringToHash(std::string_view name) {
  uint32_t h = 2166136261u;
  for (char c : name) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return static_cast<int>(h);
}

}  // namespace platform
