#include "Engine/Meta/Text/NumberFormatterUtil.h"

#include <cstdint>

namespace Tesk::Game {

std::string NumberFormatterUtil::FormatNumber(int number) {
  if (number < 1000) return std::to_string(number);

  // The power of 1000 at or below the number: 1, 2 or 3 for an int.
  static constexpr char Suffixes[] = {'K', 'M', 'B'};
  int64_t unit = 1000;
  int index = 1;
  while (index < 3 && static_cast<int64_t>(number) >= unit * 1000) {
    unit *= 1000;
    ++index;
  }
  const char suffix = Suffixes[index - 1];

  // Tenths of the unit, rounded down; whole numbers keep every step exact.
  const int64_t tenths = static_cast<int64_t>(number) * 10 / unit;
  std::string text = std::to_string(tenths / 10);
  if (tenths % 10 != 0) text += "." + std::to_string(tenths % 10);
  text += suffix;
  if (text.size() < 5) return text;

  // The whole value, halves rounded up (away from zero: the number is positive here). printf's
  // "%.0f" would round 10.5 to even and show "10K".
  return std::to_string((tenths + 5) / 10) + suffix;
}

}  // namespace Tesk::Game
