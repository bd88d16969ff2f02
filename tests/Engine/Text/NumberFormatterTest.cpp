// Short number texts, as the lobby and the HUD show counts. The rounding of the whole-number
// form is half away from zero (12.5K shows "13K"), not printf's half to even.
#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

#include "Engine/Meta/Text/NumberFormatterUtil.h"

namespace {

struct Case {
  int Number;
  const char* Text;
};

void PrintTo(const Case& c, std::ostream* os) { *os << c.Number << " as \"" << c.Text << "\""; }

class FormatNumberTest : public ::testing::TestWithParam<Case> {};

TEST_P(FormatNumberTest, ShowsTheShortText) {
  EXPECT_EQ(Tesk::Game::NumberFormatterUtil::FormatNumber(GetParam().Number), GetParam().Text)
      << "for " << GetParam().Number;
}

INSTANTIATE_TEST_SUITE_P(
    Examples, FormatNumberTest,
    ::testing::Values(
        // Below 1000, and every negative number, as it is.
        Case{0, "0"}, Case{999, "999"}, Case{-5000, "-5000"}, Case{-2147483647 - 1, "-2147483648"},
        // One decimal, cut down, left out when zero.
        Case{1000, "1K"}, Case{1050, "1K"}, Case{1099, "1K"}, Case{1234, "1.2K"}, Case{1999, "1.9K"},
        Case{2300, "2.3K"}, Case{9999, "9.9K"},
        // Five characters or more: the whole value, halves away from zero.
        Case{10000, "10K"}, Case{10400, "10K"}, Case{10500, "11K"}, Case{12345, "12K"}, Case{12500, "13K"},
        Case{19999, "20K"}, Case{99999, "100K"}, Case{999999, "1000K"},
        // Millions and billions.
        Case{1000000, "1M"}, Case{1234567, "1.2M"}, Case{2500000, "2.5M"}, Case{10500000, "11M"},
        Case{999999999, "1000M"}, Case{1000000000, "1B"}, Case{2147483647, "2.1B"}),
    // "12345_as_12K", "minus5000_as_minus5000", "1234_as_1_2K".
    [](const ::testing::TestParamInfo<Case>& info) {
      std::string name;
      for (char c : std::to_string(info.param.Number) + "_as_" + info.param.Text)
        name += c == '-' ? std::string("minus") : std::string(1, std::isalnum(static_cast<unsigned char>(c)) ? c : '_');
      return name;
    });

}  // namespace
