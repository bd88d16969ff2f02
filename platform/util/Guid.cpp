/*
 * Makes random identifiers and checks the text form of given ones. NewGuid draws 128 bits from the
 * thread's engine, overwrites the version and variant bits and writes the bytes as hexadecimal;
 * IsValid looks at length, hyphens and digits only.
 */
#include "platform/util/Guid.h"

#include <array>
#include <cstdint>
#include <random>

namespace platform {
namespace {

// Eight device values are mixed into the seed, since a single 32-bit one would allow only about
// four billion different sequences.
std::mt19937_64 SeededEngine() {
  std::random_device device;
  std::seed_seq seq{device(), device(), device(), device(), device(), device(), device(), device()};
  return std::mt19937_64(seq);
}

constexpr bool IsHyphenAt(std::size_t i) { return i == 8 || i == 13 || i == 18 || i == 23; }

}  // namespace

std::string Guid::NewGuid() {
  // One generator per thread: no lock, and no two threads share a sequence.
  thread_local std::mt19937_64 engine = SeededEngine();
  std::array<uint8_t, 16> bytes{};
  uint64_t halves[2] = {engine(), engine()};
  // Takes the low byte first: byte 9 is bits 8 to 15 of the second half.
  for (std::size_t i = 0; i < bytes.size(); ++i)
    bytes[i] = static_cast<uint8_t>(halves[i / 8] >> (8 * (i % 8)));
  // Keeps the low four bits, so 0xA7 becomes 0x47.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);  // version 4: random
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);  // variant 10xx

  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(TextLength);
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i == 4 || i == 6 || i == 8 || i == 10) text.push_back('-');
    text.push_back(kHex[bytes[i] >> 4]);
    text.push_back(kHex[bytes[i] & 0x0F]);
  }
  return text;
}

bool Guid::IsValid(std::string_view text) {
  if (text.size() != TextLength) return false;
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (IsHyphenAt(i)) {
      if (c != '-') return false;
    } else if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'))) {
      return false;
    }
  }
  return true;
}

}  // namespace platform
