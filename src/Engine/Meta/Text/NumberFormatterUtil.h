#pragma once
// Short texts for large counts: 1234 shows "1.2K", 1234567 "1.2M", 2147483647 "2.1B".
#include <string>

namespace Tesk::Game {

class NumberFormatterUtil {
 public:
  // Below 1000 (negative numbers included) the plain number. Otherwise the number in thousands,
  // millions or billions, cut down (not rounded) to one decimal, with the suffix K, M or B; the
  // decimal is left out when it is zero. When that text would be 5 characters or longer, the
  // value is shown whole instead, rounded half away from zero: 10500 shows "11K", 99999 "100K".
  static std::string FormatNumber(int number);
};

}  // namespace Tesk::Game
