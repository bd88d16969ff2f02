// Bad save files: a file the store cannot trust is moved aside untouched, with an error line
// naming both paths, and the game starts from an empty store on a fresh file. A file that is
// fine but cannot be used now (in use, not a file) is never moved: the store runs in memory.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <set>

#include "platform/store/TempDir.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

using testing::ReadBytes;
using testing::TempDir;
using testing::WriteBytes;

// Deterministic bytes that look like nothing in particular.
std::string Garbage(size_t size, unsigned seed) {
  std::string bytes(size, '\0');
  // Unsigned overflow wraps by definition, so a given size and seed produce the same bytes on each
  // call. Tests rely on that to rebuild expected contents instead of keeping them.
  unsigned state = seed;
  for (auto& byte : bytes) {
    state = state * 1103515245u + 12345u;
    // The byte comes from bits 16 to 23, because the low bits of such a generator repeat quickly.
    // With seed 1 the first state is 0x41C67EA6, so the first byte is 0xC6.
    byte = static_cast<char>(state >> 16);
  }
  return bytes;
}

// Edits the file through SQLite directly, around KeyValueStore, and creates the file when it is
// absent.
void RunSql(const std::filesystem::path& path, const std::string& sql) {
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(path.c_str(), &db), SQLITE_OK);
  char* message = nullptr;
  int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &message);
  // The message is copied and the database closed before the result is asserted, since a failing
  // ASSERT returns from the function at once.
  std::string error = message != nullptr ? message : "";
  sqlite3_free(message);
  sqlite3_close(db);
  ASSERT_EQ(rc, SQLITE_OK) << error;
}

// A save file with enough entries to span many pages.
void WriteRealSave(const std::filesystem::path& path) {
  // The store is destroyed on return, so callers can then edit the file without another connection
  // on it.
  KeyValueStore store(path);
  ASSERT_TRUE(store.IsPersistent());
  // The values alone take 300 * 200 = 60000 bytes, well beyond the four 4096-byte pages that the
  // damaged-page case demands.
  for (int i = 0; i < 300; ++i) store.SetString("entry " + std::to_string(i), std::string(200, 'a' + i % 26));
  // The recovery test looks for this key and for "entry 0", so contents carried over from the bad
  // file would be noticed.
  store.SetInt("gold", 1);
}

// One way to spoil a save: Make writes the file at the given path, and Name labels failures.
struct BadFile {
  const char* Name;
  std::function<void(const std::filesystem::path&)> Make;
};

std::vector<BadFile> BadFiles() {
  return {
      {"garbage bytes", [](auto& p) { WriteBytes(p, Garbage(8192, 1)); }},
      {"a text file", [](auto& p) { WriteBytes(p, "gold=100\nsoul=3\n"); }},
      {"a SQLite header over garbage",
       [](auto& p) { WriteBytes(p, std::string("SQLite format 3\0", 16) + Garbage(8176, 2)); }},
      {"another program's database",
       [](auto& p) { RunSql(p, "CREATE TABLE scores (name TEXT, points INTEGER); INSERT INTO scores VALUES ('a', 1);"); }},
      {"our mark but another table",
       [](auto& p) {
         // Both header fields are set, but this table has two columns while the row inserted into
         // a real save below has three values. The mark alone therefore cannot vouch for the file.
         RunSql(p, "PRAGMA application_id = 1448234062; PRAGMA user_version = 1; "
                   "CREATE TABLE entries (key TEXT, value TEXT); INSERT INTO entries VALUES ('gold', '1');");
       }},
      {"a later schema version",
       [](auto& p) {
         WriteRealSave(p);
         // Everything but the version number stays as the store wrote it.
         RunSql(p, "PRAGMA user_version = 2;");
       }},
      {"an entry of an unknown kind",
       [](auto& p) {
         WriteRealSave(p);
         RunSql(p, "PRAGMA ignore_check_constraints = ON; INSERT INTO entries VALUES (x'6b', 7, 1);");
       }},
      {"a damaged page",
       [](auto& p) {
         WriteRealSave(p);
         auto bytes = ReadBytes(p);
         // Guards the replacement below: the range must lie inside the file, or the string would
         // grow or throw.
         ASSERT_GT(bytes.size(), 4u * 4096);
         // Overwrites bytes 8292 to 11291, which lie within the third 4096-byte page. The file's
         // length and its header stay as they were, so a look at the header would find nothing
         // wrong.
         bytes.replace(2 * 4096 + 100, 3000, Garbage(3000, 3));
         WriteBytes(p, bytes);
       }},
      {"a truncated file",
       [](auto& p) {
         WriteRealSave(p);
         auto bytes = ReadBytes(p);
         // The first half still begins with a valid header; what gives the file away is the
         // missing remainder.
         WriteBytes(p, bytes.substr(0, bytes.size() / 2));
       }},
  };
}

// GoogleTest builds a new fixture for each test, so each one starts with its own folder.
class KeyValueStoreRecoveryTest : public ::testing::Test {
 protected:
  std::filesystem::path File() const { return _dir / "save.db"; }
  std::vector<std::string> AsideNames() const { return _dir.NamesStartingWith("save.db.corrupt-"); }
  TempDir _dir;
};

TEST_F(KeyValueStoreRecoveryTest, ABadFileIsMovedAsideUntouchedAndAnEmptyStoreBegins) {
  for (auto& bad : BadFiles()) {
    SCOPED_TRACE(bad.Name);
    // The cases share one fixture, so the folder is emptied between them; otherwise an earlier
    // aside copy would break the count of one.
    std::filesystem::remove_all(_dir.Path());
    std::filesystem::create_directories(_dir.Path());
    bad.Make(File());
    // An ASSERT that fails inside Make leaves only that function, so the failure has to be checked
    // again here to stop the test.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Must be read before the store opens, because afterwards this path holds the fresh file.
    const std::string original = ReadBytes(File());

    // Capturing starts after Make, which may open a store itself, so the count below covers the
    // recovery alone.
    LogCapture log;
    {
      KeyValueStore store(File());
      EXPECT_TRUE(store.IsPersistent());
      EXPECT_FALSE(store.HasKey("gold"));
      EXPECT_FALSE(store.HasKey("entry 0"));

      auto aside = AsideNames();
      ASSERT_EQ(aside.size(), 1u);
      auto asidePath = _dir / aside[0];
      EXPECT_EQ(ReadBytes(asidePath), original);
      EXPECT_EQ(log.Count(LogLevel::Error), 1);
      // The aside path starts with the original path, so finding the original proves little.
      // Requiring a space after it shows that the line names the original in its own right.
      bool named = false;
      for (auto& line : log.Lines())
        named |= line.Level == LogLevel::Error && line.Text.find(File().string() + " ") != std::string::npos &&
                 line.Text.find(asidePath.string()) != std::string::npos;
      EXPECT_TRUE(named) << "no error line names " << File() << " and " << asidePath;

      EXPECT_TRUE(store.SetInt("gold", 5));
    }
    // The fresh file is a sound save file from now on.
    log.Clear();
    // The first store has gone out of scope, so the value 5 has to come from the file.
    KeyValueStore reopened(File());
    EXPECT_EQ(reopened.GetInt("gold"), 5);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(AsideNames().size(), 1u);
  }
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
  ASSERT_FALSE(aside.empty());
  // Directory order is unspecified and there may be several aside files. After sorting, a name
  // comes before any longer name that extends it.
  std::sort(aside.begin(), aside.end());
  EXPECT_EQ(ReadBytes(_dir / aside[0]), original);
  EXPECT_FALSE(std::filesystem::exists(_dir / "save.db-journal"));

  // Reopening gives SQLite another chance to replay a leftover journal, which would damage or lose
  // the value just saved.
  LogCapture log;
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold"), 1);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(KeyValueStoreRecoveryTest, TwoBadFilesInARowKeepBothAsideCopies) {
  WriteBytes(File(), Garbage(4096, 7));
  { KeyValueStore first(File()); }
  WriteBytes(File(), Garbage(4096, 8));
  { KeyValueStore second(File()); }
  auto aside = AsideNames();
  ASSERT_EQ(aside.size(), 2u);
  // A set ignores the order of the names. Had one copy replaced the other's contents, it would
  // hold one element instead of two.
  std::set<std::string> contents{ReadBytes(_dir / aside[0]), ReadBytes(_dir / aside[1])};
  EXPECT_EQ(contents, (std::set<std::string>{Garbage(4096, 7), Garbage(4096, 8)}));
}

TEST_F(KeyValueStoreRecoveryTest, AnEmptyFileIsANewSaveNotACorruptOne) {
  // SQLite treats a zero-byte file as a new, empty database.
  WriteBytes(File(), "");
  LogCapture log;
  KeyValueStore store(File());
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_TRUE(AsideNames().empty());
}

TEST_F(KeyValueStoreRecoveryTest, AFileInUseByAnotherStoreIsLeftAloneAndTheSecondRunsInMemory) {
  // Stays open for most of the test, which is what makes the file unavailable to the second store.
  KeyValueStore first(File());
  ASSERT_TRUE(first.SetInt("gold", 7));

  LogCapture log;
  KeyValueStore second(File());
  EXPECT_FALSE(second.IsPersistent());
  EXPECT_FALSE(second.HasKey("gold"));
  EXPECT_TRUE(log.Contains(LogLevel::Error, File().string()));
  EXPECT_TRUE(AsideNames().empty());
  // This write must stay in memory; the file is later expected to hold 7, not 99.
  EXPECT_TRUE(second.SetInt("gold", 99));

  EXPECT_TRUE(first.SetInt("soul", 2));
  // Switching to memory lets go of the file, so the later store can open it.
  first.OpenMemory();
  KeyValueStore later(File());
  EXPECT_EQ(later.GetInt("gold"), 7);
  EXPECT_EQ(later.GetInt("soul"), 2);
}

TEST_F(KeyValueStoreRecoveryTest, APathThatIsAFolderFallsBackToMemoryAndIsLeftAlone) {
  // Creates a folder at the save path itself, with a child whose survival shows that nothing was
  // moved or removed.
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
