// Damaged save files: the game starts on a new file that holds every entry still readable in
// the damaged one, the damaged file is moved aside untouched, and one error line names both
// paths and says how many entries were kept and what was lost. A file that is fine but cannot be
// used now (in use, not a file) is never moved: the store runs in memory.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <set>

#include "platform/store/TempDir.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Damage is placed by this page size, and the keys it may take are worked out by dividing byte
// offsets by it. The two agree with the database only while its pages have this size.
constexpr size_t kPage = 4096;

// Deterministic bytes that look like nothing in particular.
std::string Garbage(size_t size, unsigned seed) {
  // Unsigned arithmetic wraps, so a seed gives the same bytes on each call and a test can build
  // them again to compare. The byte is taken from bit 16 up because the lowest bits of such a
  // generator repeat after a few steps.
  std::string bytes(size, '\0');
  unsigned state = seed;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Works on the file through SQLite directly, past the store's own checks. A failed ASSERT returns
// from this function only, so callers have to look at HasFatalFailure before they go on.
void RunSql(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message belongs to SQLite, so its text is copied before it is freed, and the connection is
  // closed before the result is asserted so that a failure does not leave it open.
  std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

// A save as the game makes one: 400 entries spanning many pages, and the resources.
std::string EntryKey(int i) {
  // Four digits keep the keys equally long, so none is the start of another: unpadded, a search
  // for "entry 1" would also hit "entry 10". With i below 400 the key takes 10 characters and the
  // terminator.
  char key[16];
  std::snprintf(key, sizeof key, "entry %04d", i);
  return key;
}
// Ends with its own key, so a text search for the key finds both ends of the row: EntryValue(27)
// is 180 times 'b' followed by "entry 0027". A value that spills onto another page is noticed this
// way.
std::string EntryValue(int i) { return std::string(180, static_cast<char>('a' + i % 26)) + EntryKey(i); }
constexpr int kEntries = 400;
const std::map<std::string, int> kResources = {{"gold", 1250}, {"soul", 7}, {"exp", 300}, {"Clear.Stage1", 1}};

// The store is closed on return, and callers then read or change the file's bytes directly. Called
// on a file that is already a save, it sets the same values again.
void WriteRealSave(const std::filesystem::path& path) {
  KeyValueStore store(path);
  ASSERT_TRUE(store.IsPersistent());
  for (int i = 0; i < kEntries; ++i) ASSERT_TRUE(store.SetString(EntryKey(i), EntryValue(i)));
  for (const auto& [key, value] : kResources) ASSERT_TRUE(store.SetInt(key, value));
}

// The keys whose bytes lie on any of `pages` (0-based) of the file as it was written: the
// entries a damage to those pages may take.
std::set<std::string> KeysOnPages(const std::string& file, const std::set<size_t>& pages) {
  std::set<std::string> keys;
  auto check = [&](const std::string& key) {
    // Looks at each occurrence, and at both the first byte and the byte just past the end, so a
    // key across a boundary counts for both pages: 10 bytes at offset 4090 touch pages 0 and 1. A
    // chance match of a short key such as "exp" only widens what may be lost.
    for (size_t at = file.find(key); at != std::string::npos; at = file.find(key, at + 1))
      if (pages.count(at / kPage) != 0 || pages.count((at + key.size()) / kPage) != 0) keys.insert(key);
  };
  for (int i = 0; i < kEntries; ++i) check(EntryKey(i));
  for (const auto& [key, value] : kResources) check(key);
  return keys;
}

// Includes a last page that is only partly filled, and is empty when `first` lies past the end:
// from page 2 of a 10000-byte file it gives {2}, since page 3 would start at 12288.
std::set<size_t> PagesFrom(size_t first, size_t fileSize) {
  std::set<size_t> pages;
  for (size_t page = first; page * kPage < fileSize; ++page) pages.insert(page);
  return pages;
}

// One damaged file: made from a real save; answers the keys the damage may take (all others
// must be kept), or nullopt when no entry of ours can be expected back.
struct Damage {
  // Becomes part of the test's name, so it has to be unique and made of letters and digits.
  const char* Name;
  // Called in the test body with the path to create. An empty set means nothing may be lost;
  // nullopt turns the check for lost keys off.
  std::function<std::optional<std::set<std::string>>(const std::filesystem::path&)> Make;
};

std::string DamageName(const ::testing::TestParamInfo<Damage>& info) { return info.param.Name; }
// GoogleTest finds this by argument lookup when it prints a parameter; otherwise it would dump the
// raw bytes of the struct.
void PrintTo(const Damage& damage, std::ostream* out) { *out << damage.Name; }

// The keys are looked up in the bytes from before the cut, as the shortened file no longer holds
// them. The page the cut falls in counts as damaged too: length 50 puts all pages at risk, length
// 4096 those from page 1 on.
std::optional<std::set<std::string>> Truncate(const std::filesystem::path& path, size_t length) {
  WriteRealSave(path);
  auto bytes = ReadBytes(path);
  WriteBytes(path, bytes.substr(0, length));
  return KeysOnPages(bytes, PagesFrom(length / kPage, bytes.size()));
}

// Replaces as many bytes as it writes, so the file keeps its length as long as the range lies
// inside it. An `at` past the end would make replace throw.
std::optional<std::set<std::string>> Overwrite(const std::filesystem::path& path, size_t at, const std::string& with) {
  WriteRealSave(path);
  auto bytes = ReadBytes(path);
  auto damaged = bytes;
  damaged.replace(at, with.size(), with);
  WriteBytes(path, damaged);
  std::set<size_t> pages;
  // Covers each page the range touches: 3000 bytes at 8292 end at 11292, before page 3 starts at
  // 12288, so only page 2 is listed.
  for (size_t page = at / kPage; page * kPage < at + with.size(); ++page) pages.insert(page);
  return KeysOnPages(bytes, pages);
}

std::vector<Damage> Damages() {
  return {
      {"TruncatedInsideTheHeader", [](auto& p) { return Truncate(p, 50); }},
      {"TruncatedAfterTheFirstPage", [](auto& p) { return Truncate(p, kPage); }},
      {"TruncatedToHalf",
       [](auto& p) {
         // Written once here just to learn the file's size; Truncate then writes the save again
         // before cutting it.
         WriteRealSave(p);
         return Truncate(p, std::filesystem::file_size(p) / 2);
       }},
      {"TruncatedByOneByte",
       [](auto& p) {
         WriteRealSave(p);
         return Truncate(p, std::filesystem::file_size(p) - 1);
       }},
      {"WhollyZeroed",
       [](auto& p) -> std::optional<std::set<std::string>> {
         WriteRealSave(p);
         WriteBytes(p, std::string(std::filesystem::file_size(p), '\0'));
         return std::nullopt;
       }},
      {"HeaderPageZeroed", [](auto& p) { return Overwrite(p, 0, std::string(kPage, '\0')); }},
      {"AZeroedPage", [](auto& p) { return Overwrite(p, 5 * kPage, std::string(kPage, '\0')); }},
      {"AGarbagePage", [](auto& p) { return Overwrite(p, 2 * kPage + 100, Garbage(3000, 3)); }},
      {"TwoGarbagePages",
       [](auto& p) {
         WriteRealSave(p);
         auto bytes = ReadBytes(p);
         auto damaged = bytes;
         damaged.replace(3 * kPage, kPage, Garbage(kPage, 4));
         damaged.replace(9 * kPage, kPage, Garbage(kPage, 5));
         WriteBytes(p, damaged);
         // Searched in the undamaged bytes, because the keys on pages 3 and 9 are already gone
         // from `damaged`.
         return std::optional(KeysOnPages(bytes, {3, 9}));
       }},
      {"AForeignDatabaseHeader",
       [](auto& p) {
         // The first 100 bytes of another program's database, with its own page count and marks.
         auto other = p.parent_path() / "other.db";
         RunSql(other, "PRAGMA page_size = 4096; CREATE TABLE scores (name TEXT); INSERT INTO scores VALUES ('a');");
         std::string header = ReadBytes(other).substr(0, 100);
         std::filesystem::remove(other);
         return Overwrite(p, 0, header);
       }},
      {"AForeignFileHeader", [](auto& p) { return Overwrite(p, 0, std::string("PK\x03\x04", 4) + Garbage(96, 6)); }},
      {"AnEntryOfAnUnknownKind",
       [](auto& p) -> std::optional<std::set<std::string>> {
         WriteRealSave(p);
         // The check constraints are switched off for this connection so that the row gets in. Its
         // key is the single byte "k", which the test later expects to be absent.
         RunSql(p, "PRAGMA ignore_check_constraints = ON; INSERT INTO entries VALUES (x'6b', 7, 1);");
         // No page was harmed, so all 404 real entries have to come back.
         return std::set<std::string>{};
       }},
  };
}

class KeyValueStoreRecoveryTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return _dir / "save.db"; }
  // Sorted, so a file moved aside comes right before its own "-wal", whose name only adds a
  // suffix.
  std::vector<std::string> AsideNames() const {
    auto names = _dir.NamesStartingWith("save.db.corrupt-");
    std::sort(names.begin(), names.end());
    return names;
  }
  // The one error line, which must name the file and `aside`.
  std::string ErrorLine(const LogCapture& log, const std::filesystem::path& aside) const {
    std::string line;
    for (auto& l : log.Lines())
      if (l.Level == LogLevel::Error) line = l.Text;
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    // The space after the path matters: the aside path begins with the file's path, so without it
    // the aside path alone would satisfy this check.
    EXPECT_NE(line.find(File().string() + " "), std::string::npos) << line;
    EXPECT_NE(line.find(aside.string()), std::string::npos) << line;
    return line;
  }
  TempDir _dir;
};

class KeyValueStoreDamageTest : public KeyValueStoreRecoveryTest, public ::testing::WithParamInterface<Damage> {};

TEST_P(KeyValueStoreDamageTest, TheGameStartsWithEveryEntryStillReadableAndTheDamagedFileKept) {
  std::optional<std::set<std::string>> mayLose = GetParam().Make(File());
  // An ASSERT that fails inside Make does not end this test by itself.
  ASSERT_FALSE(::testing::Test::HasFatalFailure());
  // Read before the store opens the file, since opening moves it away and puts a new one in its
  // place.
  const std::string damaged = ReadBytes(File());

  LogCapture log;
  size_t kept = 0;
  {
    // The scope closes this store before the file is reopened below; a second store on a file
    // still in use would run in memory.
    KeyValueStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    auto aside = AsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(_dir / aside[0]) == damaged) << "the aside copy differs from the damaged file";
    std::string line = ErrorLine(log, _dir / aside[0]);

    // What is kept is exactly what was saved; what may not be lost is there.
    for (int i = 0; i < kEntries; ++i) {
      const std::string key = EntryKey(i);
      if (store.HasKey(key)) {
        EXPECT_EQ(store.GetString(key), EntryValue(i));
        ++kept;
      } else if (mayLose) {
        EXPECT_TRUE(mayLose->count(key) != 0) << key << " was readable but is lost";
      }
    }
    for (const auto& [key, value] : kResources) {
      if (store.HasKey(key)) {
        EXPECT_EQ(store.GetInt(key), value) << key;
        ++kept;
      } else if (mayLose) {
        EXPECT_TRUE(mayLose->count(key) != 0) << key << " was readable but is lost";
      }
    }
    EXPECT_EQ(store.HasKey("k"), false);
    // The count in the log has to match what the store really answers, with the singular for
    // exactly one entry.
    EXPECT_NE(line.find("kept the " + std::to_string(kept) + (kept == 1 ? " entry" : " entries")), std::string::npos)
        << line;
    if (mayLose && mayLose->empty()) {
      EXPECT_EQ(kept, kEntries + kResources.size());
    }
    if (kept < kEntries + kResources.size()) {
      EXPECT_NE(line.find("lost"), std::string::npos) << line;
    }
    // Differs from the saved 1250, so reading 5 after the reopening shows that the recovered file
    // takes writes.
    EXPECT_TRUE(store.SetInt("gold", 5));
  }
  // The new file is a sound save file from now on.
  log.Clear();
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold"), 5);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(AsideNames().size(), 1u);
  size_t keptAgain = 0;
  for (int i = 0; i < kEntries; ++i) keptAgain += reopened.HasKey(EntryKey(i)) ? 1 : 0;
  // "gold" counts whether or not it was recovered, because it has been written since. If it had
  // been lost, the sum is one above `kept`, hence the comparison with "at least".
  for (const auto& [key, value] : kResources) keptAgain += reopened.HasKey(key) || key == "gold" ? 1 : 0;
  EXPECT_GE(keptAgain, kept);
}

INSTANTIATE_TEST_SUITE_P(DamagedFiles, KeyValueStoreDamageTest, ::testing::ValuesIn(Damages()), DamageName);

// Files that are not saves of this version: moved aside untouched, nothing taken from them.
TEST_F(KeyValueStoreRecoveryTest, FilesOfOtherProgramsOrALaterVersionAreSetAsideAndNothingIsTakenFromThem) {
  struct Foreign {
    const char* Name;
    std::function<void(const std::filesystem::path&)> Make;
  };
  const Foreign files[] = {
      {"garbage bytes", [](auto& p) { WriteBytes(p, Garbage(8192, 1)); }},
      {"a text file", [](auto& p) { WriteBytes(p, "gold=100\nsoul=3\n"); }},
      {"another program's database",
       [](auto& p) { RunSql(p, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"); }},
      {"our mark but another table",
       [](auto& p) {
         // This table shares the name of the store's own but has two columns, where a row of the
         // real one takes three values. Its "gold" row is there to show that nothing is read from
         // it.
         RunSql(p, "PRAGMA application_id = 1448234062; PRAGMA user_version = 1; "
                   "CREATE TABLE entries (key TEXT, value TEXT); INSERT INTO entries VALUES ('gold', '1');");
       }},
      {"a later schema version",
       [](auto& p) {
         WriteRealSave(p);
         // The entries themselves are intact and readable here; the version number alone has to
         // keep them from being taken.
         RunSql(p, "PRAGMA user_version = 2;");
       }},
  };
  for (const auto& foreign : files) {
    SCOPED_TRACE(foreign.Name);
    // Each case starts in an empty folder, otherwise the aside files of the case before would be
    // counted too.
    std::filesystem::remove_all(_dir.Path());
    std::filesystem::create_directories(_dir.Path());
    foreign.Make(File());
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const std::string original = ReadBytes(File());
    LogCapture log;
    KeyValueStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_FALSE(store.HasKey("gold"));
    EXPECT_FALSE(store.HasKey(EntryKey(0)));
    auto aside = AsideNames();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(_dir / aside[0]) == original) << "the aside copy differs";
    EXPECT_NE(ErrorLine(log, _dir / aside[0]).find("kept the 0 entries"), std::string::npos);
  }
}

// After a kill, the newest values live in the write-ahead log; the scan reads them over the
// file's own older pages.
TEST_F(KeyValueStoreRecoveryTest, ValuesOnlyTheWriteAheadLogHoldsAreKeptWhenTheFileIsDamaged) {
  WriteRealSave(File());
  // No store is open in the parent at this point, so the child inherits no SQLite connection;
  // using one across a fork is not allowed.
  pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    KeyValueStore store(File());
    if (!store.SetInt("gold", 9999) || !store.SetString(EntryKey(7), "newer")) _exit(2);
    _exit(0);  // no close: the commits stay in the log, not yet in the file
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // Makes sure the log does hold commits; with an empty one the checks below would prove nothing
  // about it.
  ASSERT_GT(std::filesystem::file_size(_dir / "save.db-wal"), 0u);
  auto bytes = ReadBytes(File());
  bytes.replace(12 * kPage, kPage, Garbage(kPage, 9));
  WriteBytes(File(), bytes);
  const std::string wal = ReadBytes(_dir / "save.db-wal");

  LogCapture log;
  KeyValueStore store(File());
  ASSERT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.GetInt("gold"), 9999);
  // The damaged page may have held this entry, so its absence is accepted, but the older value
  // from the file is not.
  if (store.HasKey(EntryKey(7))) {
    EXPECT_EQ(store.GetString(EntryKey(7)), "newer");
  }
  auto aside = AsideNames();
  ASSERT_EQ(aside.size(), 2u);  // the file and its log, side by side
  EXPECT_EQ(aside[1], aside[0] + "-wal");
  // Set aside as they were: the log was not copied into the damaged file first.
  EXPECT_TRUE(ReadBytes(_dir / aside[0]) == bytes) << "the aside file differs";
  EXPECT_TRUE(ReadBytes(_dir / aside[1]) == wal) << "the aside log differs";
  // Called for the checks it makes; the line itself is not needed.
  ErrorLine(log, _dir / aside[0]);
}

TEST_F(KeyValueStoreRecoveryTest, AGarbageWriteAheadLogBesideAGoodFileIsSetAsideAndTheFileKeepsItsEntries) {
  WriteRealSave(File());
  const std::string wal = Garbage(5000, 5);
  WriteBytes(_dir / "save.db-wal", wal);
  LogCapture log;
  {
    KeyValueStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    for (int i = 0; i < kEntries; ++i) ASSERT_EQ(store.GetString(EntryKey(i)), EntryValue(i));
    EXPECT_EQ(store.GetInt("gold"), 1250);
    auto aside = AsideNames();
    // Only the log was moved: the one aside name is the log's, and the good file stayed in place.
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_TRUE(ReadBytes(_dir / aside[0]) == wal) << "the aside log differs";
    std::string line = ErrorLine(log, _dir / aside[0]);
    EXPECT_NE(line.find(std::to_string(kEntries + kResources.size()) + " entries"), std::string::npos) << line;
  }
  log.Clear();
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold"), 1250);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

// Journal files left beside a bad file must not be replayed into the fresh one.
TEST_F(KeyValueStoreRecoveryTest, JournalsBesideABadFileDoNotLeakIntoTheFreshFile) {
  const std::string original = Garbage(8192, 4);
  WriteBytes(File(), original);
  WriteBytes(_dir / "save.db-wal", Garbage(5000, 5));
  WriteBytes(_dir / "save.db-shm", Garbage(32768, 6));
  WriteBytes(_dir / "save.db-journal", Garbage(5000, 7));
  {
    KeyValueStore store(File());
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_TRUE(store.SetInt("gold", 1));
  }
  auto aside = AsideNames();
  // How many journals are set aside is left open. The damaged file itself sorts first, so index 0
  // is the one to compare.
  ASSERT_FALSE(aside.empty());
  EXPECT_TRUE(ReadBytes(_dir / aside[0]) == original) << "the aside copy differs";
  EXPECT_FALSE(std::filesystem::exists(_dir / "save.db-journal"));

  LogCapture log;
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(KeyValueStoreRecoveryTest, EachDamagedCopyIsKeptUpToTheNewestFive) {
  // Each round overwrites the fresh file the previous store left behind, so every opening meets
  // new damage and sets one more copy aside.
  for (unsigned seed = 1; seed <= 7; ++seed) {
    WriteBytes(File(), Garbage(4096, seed));
    LogCapture log;
    KeyValueStore store(File());
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
  }
  auto aside = AsideNames();
  ASSERT_EQ(aside.size(), 5u);
  // Compared by content, because the names alone do not tell which seed a copy came from. Of seeds
  // 1 to 7, the copies of 3 to 7 have to remain.
  std::set<std::string> contents;
  for (auto& name : aside) contents.insert(ReadBytes(_dir / name));
  std::set<std::string> newest;
  for (unsigned seed = 3; seed <= 7; ++seed) newest.insert(Garbage(4096, seed));
  EXPECT_TRUE(contents == newest) << "the five kept copies are not the five newest";
}

TEST_F(KeyValueStoreRecoveryTest, AnEmptyFileIsANewSaveWithAWarningNotACorruptOne) {
  WriteBytes(File(), "");
  LogCapture log;
  KeyValueStore store(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, File().string() + " is empty"));
  EXPECT_TRUE(AsideNames().empty());
  // A file the store creates itself is no cause for a warning.
  log.Clear();
  // Opened on a path with no file, as opposed to the existing file of zero length above.
  KeyValueStore fresh(_dir / "new.db");
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
}

TEST_F(KeyValueStoreRecoveryTest, AFileInUseByAnotherStoreIsLeftAloneAndTheSecondRunsInMemory) {
  KeyValueStore first(File());
  ASSERT_TRUE(first.SetInt("gold", 7));

  LogCapture log;
  KeyValueStore second(File());
  EXPECT_FALSE(second.IsPersistent());
  EXPECT_FALSE(second.HasKey("gold"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
  EXPECT_TRUE(AsideNames().empty());
  // Goes to memory only: the store opened last still has to read 7 from the file.
  EXPECT_TRUE(second.SetInt("gold", 99));

  EXPECT_TRUE(first.SetInt("soul", 2));
  // Lets go of the file, so that the next store can open it and see what the first one wrote.
  first.OpenMemory();
  KeyValueStore later(File());
  EXPECT_EQ(later.GetInt("gold"), 7);
  EXPECT_EQ(later.GetInt("soul"), 2);
}

TEST_F(KeyValueStoreRecoveryTest, APathThatIsAFolderFallsBackToMemoryAndIsLeftAlone) {
  // The inner folder is there to show afterwards that the directory kept its contents.
  std::filesystem::create_directories(File() / "inside");
  LogCapture log;
  KeyValueStore store(File());
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
  EXPECT_TRUE(std::filesystem::is_directory(File() / "inside"));
  EXPECT_TRUE(AsideNames().empty());
  EXPECT_TRUE(store.SetString("language", "eng"));
  EXPECT_EQ(store.GetString("language"), "eng");
}

}  // namespace
}  // namespace platform
