#pragma once
// Globally unique identifiers in their 36-character text form: 32 lower-case hexadecimal
// digits in groups of 8-4-4-4-12 joined by hyphens.
//
// New identifiers are random (version 4) and come from their own generator, seeded from the
// operating system's entropy source, so making one never moves the seeded game randomness.
#include <cstddef>
#include <string>
#include <string_view>

namespace platform {

class Guid {
 public:
  static constexpr std::size_t TextLength = 36;

  // A fresh random identifier, for example "3f2b8c1e-9a4d-4e7f-b0c2-5d6e7f8a9b0c".
  static std::string NewGuid();

  // True for the 8-4-4-4-12 form in lower-case hexadecimal. Any version is accepted, since
  // keys kept in data files may come from other generators; upper case is refused because the
  // same identifier in another case would be a different key in the store.
  static bool IsValid(std::string_view text);
};

}  // namespace platform
