// UTF-8 decoding that never trusts its input, and the split of text into drawable clusters.
#include <gtest/gtest.h>

#include "platform/sdl/TextClusters.h"
#include "platform/sdl/Utf8.h"

namespace platform {
namespace {

// Runs two tables of cases, one through the UTF-8 decoder and one through the cluster splitter,
// with an encoder round trip between them. A row holds a name, an input and the expected result;
// the name labels failures and also becomes the test's suffix. The cluster rows start from code
// points, not bytes, so a decoding failure cannot disturb them.
struct DecodeCase {
  const char* Name;
  std::string Bytes;
  std::u32string Expected;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const DecodeCase& c, std::ostream* os) { *os << c.Name; }

class Utf8Decoding : public ::testing::TestWithParam<DecodeCase> {};

TEST_P(Utf8Decoding, DecodesOrReplacesEachMaximalBadPart) {
  EXPECT_EQ(DecodeUtf8(GetParam().Bytes), GetParam().Expected) << GetParam().Name;
}

const char32_t R = ReplacementCharacter;

// The number of R's shows how much input one replacement consumes. ED 95 could still begin a valid
// character, so the cut-off pair gives one R; ED A0 could not, since A0 after ED would encode a
// surrogate, so ED A0 80 gives three. Literals such as "a\x80" "b" are split because a hex escape
// would otherwise take the b as another digit.
INSTANTIATE_TEST_SUITE_P(
    Cases, Utf8Decoding,
    ::testing::Values(
        DecodeCase{"ascii", "Ab1", U"Ab1"},
        DecodeCase{"two, three and four bytes", "\xC3\xA9\xED\x95\x9C\xF0\x9F\x8D\x8E", U"\u00E9\uD55C\U0001F34E"},
        DecodeCase{"stray continuation byte", "a\x80" "b", std::u32string{U'a', R, U'b'}},
        DecodeCase{"truncated at the end", "a\xED\x95", std::u32string{U'a', R}},
        DecodeCase{"truncated before ascii", "\xF0\x9F\x8D" "b", std::u32string{R, U'b'}},
        DecodeCase{"overlong slash", "\xC0\xAF", std::u32string{R, R}},
        DecodeCase{"overlong three-byte", "\xE0\x80\xAF", std::u32string{R, R, R}},
        DecodeCase{"surrogate", "\xED\xA0\x80", std::u32string{R, R, R}},
        DecodeCase{"past U+10FFFF", "\xF4\x90\x80\x80", std::u32string{R, R, R, R}},
        DecodeCase{"invalid lead bytes", "\xFE\xFF", std::u32string{R, R}},
        DecodeCase{"a new lead interrupts", "\xE2\x82\xC3\xA9", std::u32string{R, U'\u00E9'}},
        DecodeCase{"embedded nul kept", std::string("a\0b", 3), std::u32string{U'a', 0, U'b'}}),
    [](const auto& info) {
      std::string name = info.param.Name;
      // gtest allows only letters, digits and underscores here, so "skin tone" becomes
      // "skin_tone"; names must also stay distinct after this. The cast matters because isalnum is
      // undefined for negative char values.
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

TEST(Utf8Encoding, RoundTripsScalarValuesAndReplacesTheRest) {
  std::u32string text = U"a\u00E9\uD55C\U0001F34E\U0010FFFF";
  EXPECT_EQ(DecodeUtf8(EncodeUtf8(text)), text);
  // Neither a surrogate nor a value above 10FFFF can be encoded, so each becomes EF BF BD, the
  // bytes of U+FFFD.
  EXPECT_EQ(EncodeUtf8(std::u32string{0xD800, 0x110000}), "\xEF\xBF\xBD\xEF\xBF\xBD");
}

struct ClusterCase {
  const char* Name;
  std::u32string Text;
  // One entry per expected cluster: its code point count and whether it wants emoji.
  std::vector<std::pair<size_t, Presentation>> Expected;
};

// Printed by its name, as gtest shows a case beside the test's name.
void PrintTo(const ClusterCase& c, std::ostream* os) { *os << c.Name; }

class Clusters : public ::testing::TestWithParam<ClusterCase> {};

TEST_P(Clusters, SplitsAndPicksPresentation) {
  auto clusters = SplitClusters(GetParam().Text);
  // Must be an ASSERT: the loop indexes Expected by cluster number and would run past its end if
  // there were extra clusters.
  ASSERT_EQ(clusters.size(), GetParam().Expected.size()) << GetParam().Name;
  for (size_t i = 0; i < clusters.size(); ++i) {
    EXPECT_EQ(clusters[i].Codepoints.size(), GetParam().Expected[i].first) << GetParam().Name << " #" << i;
    EXPECT_EQ(clusters[i].Wanted, GetParam().Expected[i].second) << GetParam().Name << " #" << i;
  }
}

constexpr Presentation T = Presentation::Text;
constexpr Presentation E = Presentation::Emoji;

// Counts include selectors and joiners: the family is three people plus two joiners, so 5.
// Regional indicators pair from the left, four making two flags. A joiner between letters is
// dropped and counted in neither cluster.
INSTANTIATE_TEST_SUITE_P(
    Cases, Clusters,
    ::testing::Values(
        ClusterCase{"latin and hangul", U"a\uD55C", {{1, T}, {1, T}}},
        ClusterCase{"emoji by default", U"\U0001F34E", {{1, E}}},
        ClusterCase{"bmp emoji by default", U"\u2B50\u26A1", {{1, E}, {1, E}}},
        ClusterCase{"text by default", U"\u2764\u2605", {{1, T}, {1, T}}},
        ClusterCase{"emoji selector", U"\u2764\uFE0F", {{2, E}}},
        ClusterCase{"text selector", U"\U0001F34E\uFE0E", {{2, T}}},
        ClusterCase{"keycap", U"1\uFE0F\u20E3x", {{3, E}, {1, T}}},
        ClusterCase{"skin tone", U"\U0001F44D\U0001F3FD", {{2, E}}},
        ClusterCase{"skin tone after a letter stands alone", U"a\U0001F3FD", {{1, T}, {1, E}}},
        ClusterCase{"family", U"\U0001F468\u200D\U0001F469\u200D\U0001F467", {{5, E}}},
        ClusterCase{"two flags", U"\U0001F1F0\U0001F1F7\U0001F1FA\U0001F1F8", {{2, E}, {2, E}}},
        ClusterCase{"odd regional indicator", U"\U0001F1F0", {{1, E}}},
        ClusterCase{"controls and lone joiners dropped", U"\n\t\u200D\uFE0Fa\x7F", {{1, T}}},
        ClusterCase{"joiner after text does not join", U"a\u200Db", {{1, T}, {1, T}}}),
    [](const auto& info) {
      std::string name = info.param.Name;
      for (char& c : name) c = std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
      return name;
    });

}  // namespace
}  // namespace platform
