// Identifiers: their text form, their uniqueness, and that making one leaves the seeded game
// randomness where it was.
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "platform/util/Guid.h"
#include "platform/util/Random.h"

using namespace platform;

namespace {

TEST(GuidTest, NewGuidsAreWellFormedVersion4AndUnique) {
  std::set<std::string> seen;
  for (int i = 0; i < 1000; ++i) {
    std::string id = Guid::NewGuid();
    ASSERT_EQ(id.size(), 36u) << id;
    ASSERT_TRUE(Guid::IsValid(id)) << id;
    EXPECT_EQ(id[14], '4') << id;                                   // version
    EXPECT_NE(std::string("89ab").find(id[19]), std::string::npos) << id;  // variant
    seen.insert(id);
  }
  EXPECT_EQ(seen.size(), 1000u);
}

TEST(GuidTest, NewGuidDoesNotMoveGameRandomness) {
  Random::InitState(77);
  int first = Random::Range(0, 1 << 30);
  Random::InitState(77);
  (void)Guid::NewGuid();
  EXPECT_EQ(Random::Range(0, 1 << 30), first);
}

TEST(GuidTest, IsValidAcceptsOnlyTheHyphenatedLowerCaseForm) {
  struct Case {
    const char* Text;
    bool Valid;
  };
  const Case cases[] = {
      {"3f2b8c1e-9a4d-4e7f-b0c2-5d6e7f8a9b0c", true},
      {"00000000-0000-0000-0000-000000000000", true},
      {"3f2b8c1e-9a4d-1e7f-00c2-5d6e7f8a9b0c", true},    // other versions, as data files may hold
      {"3F2B8C1E-9A4D-4E7F-B0C2-5D6E7F8A9B0C", false},   // upper case
      {"3f2b8c1e9a4d4e7fb0c25d6e7f8a9b0c", false},       // no hyphens
      {"3f2b8c1e-9a4d-4e7f-b0c2-5d6e7f8a9b0", false},    // one digit short
      {"3f2b8c1e-9a4d-4e7f-b0c2-5d6e7f8a9b0c0", false},  // one digit long
      {"3f2b8c1e-9a4d4-e7f-b0c2-5d6e7f8a9b0c", false},   // hyphen out of place
      {"3f2b8c1g-9a4d-4e7f-b0c2-5d6e7f8a9b0c", false},   // not hexadecimal
      {"{3f2b8c1e-9a4d-4e7f-b0c2-5d6e7f8a9b0}", false},  // braces
      {"", false},
  };
  for (const auto& c : cases) EXPECT_EQ(Guid::IsValid(c.Text), c.Valid) << c.Text;
}

}  // namespace
