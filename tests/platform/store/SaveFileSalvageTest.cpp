// The page scan reads every kind of entry exactly as it was saved, long keys and texts spread
// over overflow pages included, from a sound file, from one whose header page is gone (the
// page size is then found by trying), and from one that SQLite's own free-page list points into;
// bytes that are no save file give nothing and never crash it.
#include "platform/store/SaveFileSalvage.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <map>

#include "platform/store/KeyValueStore.h"
#include "platform/store/TempDir.h"

namespace platform {
namespace {

using testing::ReadBytes;
using testing::TempDir;

using Entries = std::map<std::string, StoredValue>;

Entries EdgeEntries() {
  using L = std::numeric_limits<float>;
  return {
      {"gold", 0},
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
      {"small", 2},
      {"one", 1},
      {"minus one", -1},
      {"three bytes", 70000},
      {"volume", 0.75f},
      {"negative zero", -0.0f},
      {"smallest float", L::denorm_min()},
      {"largest float", L::max()},
      {"minus infinity", -L::infinity()},
      {"not a number", L::quiet_NaN()},
      {"language", std::string("kor")},
      {"empty text", std::string()},
      {"korean text", std::string("한국어 저장")},
      {"text with NUL", std::string("a\0b", 3)},
      {"long text", std::string(100000, 'x')},
      {"", 7},
      {std::string("k\0ey", 4), 11},
      {std::string(10000, 'k'), 13},
  };
}

std::string WriteSave(const std::filesystem::path& path, const Entries& entries) {
  KeyValueStore store(path);
  EXPECT_TRUE(store.IsPersistent());
  for (const auto& [key, value] : entries) {
    if (auto* i = std::get_if<int>(&value)) store.SetInt(key, *i);
    else if (auto* f = std::get_if<float>(&value)) store.SetFloat(key, *f);
    else store.SetString(key, std::get<std::string>(value));
  }
  store.OpenMemory();
  return ReadBytes(path);
}

bool Same(const StoredValue& a, const StoredValue& b) {
  if (a.index() != b.index()) return false;
  if (auto* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

void ExpectExactly(const SalvagedSave& found, const Entries& expected) {
  Entries got;
  for (const auto& [key, value] : found.Entries) EXPECT_TRUE(got.emplace(key, value).second) << "twice: " << key.substr(0, 40);
  EXPECT_EQ(got.size(), expected.size());
  for (const auto& [key, value] : expected) {
    auto it = got.find(key);
    if (it == got.end()) {
      ADD_FAILURE() << "missing: " << key.substr(0, 40);
      continue;
    }
    EXPECT_TRUE(Same(it->second, value)) << key.substr(0, 40);
  }
}

TEST(SaveFileSalvage, EveryKindOfEntryIsReadExactlyFromASoundFile) {
  TempDir dir;
  const Entries entries = EdgeEntries();
  const std::string bytes = WriteSave(dir / "save.db", entries);
  SalvagedSave found = SalvageSaveBytes(bytes, "");
  EXPECT_EQ(found.PageSize, 4096u);
  EXPECT_EQ(found.DamagedEntries, 0);
  EXPECT_EQ(found.UnreadablePages, 0);
  ExpectExactly(found, entries);
}

TEST(SaveFileSalvage, WithoutItsHeaderPageTheFileIsStillReadAtEveryPageSize) {
  for (int pageSize : {512, 4096, 65536}) {
    SCOPED_TRACE(pageSize);
    TempDir dir;
    auto path = dir / "save.db";
    // A file of another page size, as an older device might have made.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
    sqlite3_exec(db, ("PRAGMA page_size = " + std::to_string(pageSize) + "; VACUUM;").c_str(), nullptr, nullptr, nullptr);
    sqlite3_close(db);
    const Entries entries = EdgeEntries();
    std::string bytes = WriteSave(path, entries);
    bytes.replace(0, static_cast<size_t>(pageSize), std::string(static_cast<size_t>(pageSize), '\0'));
    SalvagedSave found = SalvageSaveBytes(bytes, "");
    EXPECT_EQ(found.PageSize, static_cast<size_t>(pageSize));
    ExpectExactly(found, entries);
  }
}

// Deleted entries stay on free pages until those are reused; the header's free-page list keeps
// them from coming back.
TEST(SaveFileSalvage, EntriesOnFreePagesDoNotComeBack) {
  TempDir dir;
  auto path = dir / "save.db";
  Entries kept{{"gold", 5}};
  {
    KeyValueStore store(path);
    for (int i = 0; i < 300; ++i) store.SetString("old " + std::to_string(i), std::string(200, 'o'));
    store.SetInt("gold", 5);
    for (int i = 0; i < 300; ++i) store.DeleteKey("old " + std::to_string(i));
  }
  SalvagedSave found = SalvageSaveBytes(ReadBytes(path), "");
  ExpectExactly(found, kept);
}

TEST(SaveFileSalvage, BytesThatAreNoSaveGiveNothing) {
  std::string noise(20000, '\0');
  unsigned state = 7;
  for (auto& c : noise) c = static_cast<char>((state = state * 1103515245u + 12345u) >> 16);
  const std::string inputs[] = {"", "x", std::string("SQLite format 3\0", 16), noise, std::string(100000, '\0'),
                                std::string(8192, '\xff')};
  for (const auto& database : inputs)
    for (const auto& wal : {std::string(), noise.substr(0, 5000)}) {
      SalvagedSave found = SalvageSaveBytes(database, wal);
      EXPECT_TRUE(found.Entries.empty());
    }
  EXPECT_FALSE(IsValidWalHeader(noise));
  EXPECT_FALSE(IsValidWalHeader(""));
}

}  // namespace
}  // namespace platform
