// Values, kinds, defaults and deletion, checked on the open store and again after the file is
// reopened (the second look reads the file, not the in-memory copy); the process-wide store and
// where its default file lives.
#include "platform/store/KeyValueStore.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <limits>
#include <optional>
#include <variant>

#include "platform/store/TempDir.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

using testing::TempDir;
using Value = std::variant<int, float, std::string>;

// One key and the value to save under it. The alternative held in Stored picks the setter in Store
// and the getter in Read, so 5 and 5.f make entries of different kinds.
struct Entry {
  std::string Key;
  Value Stored;
};

// Keys and values at the edges of what the game may store.
std::vector<Entry> EdgeEntries() {
  using L = std::numeric_limits<float>;
  // Keys must stay distinct, because the tests write the whole list before reading any of it.
  // Strings with a NUL inside pass their length, since a plain literal would end at the NUL. A
  // store that cut keys there would merge "k\0ey" with "k", and 12 would replace 11.
  return {
      {"gold", 0},
      {"soul", -1},
      {"int max", std::numeric_limits<int>::max()},
      {"int min", std::numeric_limits<int>::min()},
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
      {"not UTF-8", std::string("\xff\xfe\x80")},
      {"long text", std::string(100000, 'x')},
      {"", 7},
      {"x'); DROP TABLE entries; --", 8},
      {"\"entries\"", 9},
      {"열쇠", 10},
      {std::string("k\0ey", 4), 11},
      {"k", 12},
      {std::string(10000, 'k'), 13},
      {"Stage.Clear.3-2", 14},
  };
}

// Exact comparison, floats by bits (so -0 is not 0), any NaN equal to any NaN.
bool SameValue(const Value& a, const Value& b) {
  // Kinds are compared first, so int 5 never matches float 5.f, and std::get<float>(b) below
  // cannot throw.
  if (a.index() != b.index()) return false;
  if (auto* fa = std::get_if<float>(&a)) {
    float fb = std::get<float>(b);
    if (std::isnan(*fa) || std::isnan(fb)) return std::isnan(*fa) && std::isnan(fb);
    // With ==, 0.0f and -0.0f are equal. Their bits, 0x00000000 and 0x80000000, are not, so a lost
    // sign is caught here.
    return std::memcmp(fa, &fb, sizeof fb) == 0;
  }
  return a == b;
}

// The generic lambda is instantiated once per alternative of Value. A failed save is reported
// without stopping the caller's loop, so the remaining entries are still tried.
void Store(KeyValueStore& store, const Entry& entry) {
  bool saved = std::visit(
      [&](const auto& v) {
        using T = std::decay_t<decltype(v)>;
        // The branches need if constexpr: with a plain if, the string instantiation would also
        // have to compile SetInt with a string.
        if constexpr (std::is_same_v<T, int>) return store.SetInt(entry.Key, v);
        else if constexpr (std::is_same_v<T, float>) return store.SetFloat(entry.Key, v);
        else return store.SetString(entry.Key, v);
      },
      entry.Stored);
  EXPECT_TRUE(saved);
}

// Reads the entry back with the getter of its own kind.
Value Read(const KeyValueStore& store, const Entry& entry) {
  // The fallbacks 12345, 12345.f and "default" match nothing in EdgeEntries, so a missing entry
  // shows up as a mismatch instead of passing by chance.
  if (std::holds_alternative<int>(entry.Stored)) return store.GetInt(entry.Key, 12345);
  if (std::holds_alternative<float>(entry.Stored)) return store.GetFloat(entry.Key, 12345.f);
  return store.GetString(entry.Key, "default");
}

// Keeps failure messages readable. The key of 10000 bytes prints as its first 40 bytes followed by
// "... (10000 bytes)".
std::string Describe(const std::string& key) {
  return key.size() > 40 ? key.substr(0, 40) + "... (" + std::to_string(key.size()) + " bytes)" : key;
}

class KeyValueStoreTest : public ::testing::Test {
 protected:
  // Gives the same path on each call within a test, so a second store built on it reopens what the
  // first one wrote. GoogleTest builds a new fixture, and with it a new _dir, for each test.
  std::filesystem::path File() const { return _dir / "save.db"; }
  TempDir _dir;
};

TEST_F(KeyValueStoreTest, EveryKindRoundTripsExactlyInMemoryAndThroughTheFile) {
  auto entries = EdgeEntries();
  {
    KeyValueStore store(File());
    // Stops the test here on failure, because a store without a file would make the checks after
    // the reopen meaningless.
    ASSERT_TRUE(store.IsPersistent());
    // All entries are written before the first read, so a key that overwrites another one is
    // noticed.
    for (auto& entry : entries) Store(store, entry);
    for (auto& entry : entries) {
      SCOPED_TRACE(Describe(entry.Key));
      EXPECT_TRUE(store.HasKey(entry.Key));
      EXPECT_TRUE(SameValue(Read(store, entry), entry.Stored));
    }
  }
  // Must exist before the reopen, so that errors logged while the file is being loaded are
  // counted.
  LogCapture log;
  KeyValueStore reopened(File());
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  for (auto& entry : entries) {
    SCOPED_TRACE(Describe(entry.Key));
    EXPECT_TRUE(reopened.HasKey(entry.Key));
    EXPECT_TRUE(SameValue(Read(reopened, entry), entry.Stored));
  }
  // A store built without a path has to keep the same values with the same exactness.
  KeyValueStore memory;
  for (auto& entry : entries) Store(memory, entry);
  for (auto& entry : entries) EXPECT_TRUE(SameValue(Read(memory, entry), entry.Stored)) << Describe(entry.Key);
}

TEST_F(KeyValueStoreTest, AbsentKeysAnswerTheDefaultAndReadsCreateNothing) {
  KeyValueStore store(File());
  EXPECT_EQ(store.GetInt("missing"), 0);
  EXPECT_EQ(store.GetInt("missing", 42), 42);
  EXPECT_EQ(store.GetFloat("missing"), 0.f);
  EXPECT_EQ(store.GetFloat("missing", 2.5f), 2.5f);
  EXPECT_EQ(store.GetString("missing"), "");
  EXPECT_EQ(store.GetString("missing", "none"), "none");
  // Six reads with and without a default came before this, so a getter that stored its default
  // would make the key present.
  EXPECT_FALSE(store.HasKey("missing"));
}

// A key holds one entry of one kind; a getter of another kind answers its default, before and
// after the file is reopened, so the kind itself is what was saved.
TEST_F(KeyValueStoreTest, AGetterOfAnotherKindAnswersItsDefault) {
  struct Case {
    const char* Key;
    Value Stored;
    int IntAnswer;
    float FloatAnswer;
    std::string StringAnswer;
  };
  // Each row gives the stored value and then what the int, float and string getters must answer.
  // -1, -1.f and "dflt" are the defaults passed in check. 3.f must give -1 from GetInt, not 3, and
  // the text "12" is not parsed as a number.
  const std::vector<Case> cases = {
      {"an int", 5, 5, -1.f, "dflt"},
      {"a float", 5.f, -1, 5.f, "dflt"},
      {"a text of digits", std::string("12"), -1, -1.f, "12"},
      {"a float with an integral value", 3.f, -1, 3.f, "dflt"},
  };
  // Run on the open store and again on the reopened one, so both must give identical answers.
  auto check = [&](const KeyValueStore& store) {
    for (auto& c : cases) {
      SCOPED_TRACE(c.Key);
      EXPECT_TRUE(store.HasKey(c.Key));
      EXPECT_EQ(store.GetInt(c.Key, -1), c.IntAnswer);
      EXPECT_EQ(store.GetFloat(c.Key, -1.f), c.FloatAnswer);
      EXPECT_EQ(store.GetString(c.Key, "dflt"), c.StringAnswer);
    }
  };
  {
    KeyValueStore store(File());
    for (auto& c : cases) Store(store, {c.Key, c.Stored});
    check(store);
  }
  KeyValueStore reopened(File());
  check(reopened);
}

TEST_F(KeyValueStoreTest, ASetOfAnotherKindReplacesTheEntryAndItsKind) {
  {
    KeyValueStore store(File());
    store.SetInt("language", 1);
    store.SetString("language", "eng");
    EXPECT_EQ(store.GetInt("language", -1), -1);
    EXPECT_EQ(store.GetString("language"), "eng");
    store.SetFloat("sound", 1.f);
    store.SetInt("sound", 0);
  }
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("language", -1), -1);
  EXPECT_EQ(reopened.GetString("language"), "eng");
  EXPECT_EQ(reopened.GetFloat("sound", -1.f), -1.f);
  // The default of -1 separates a saved 0 from a key that is missing or still a float.
  EXPECT_EQ(reopened.GetInt("sound", -1), 0);
}

TEST_F(KeyValueStoreTest, OverwritesKeepTheLastValueAcrossReopen) {
  {
    KeyValueStore store(File());
    // Writes the same key 101 times, from 0 to 100. Only the last value may be found after the
    // reopen.
    for (int gold = 0; gold <= 100; ++gold) store.SetInt("gold", gold);
    store.SetString("flag", "a");
    store.SetString("flag", "b");
  }
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold"), 100);
  EXPECT_EQ(reopened.GetString("flag"), "b");
}

TEST_F(KeyValueStoreTest, DeleteKeyRemovesThatKeyOnlyAndDeleteAllRemovesEverything) {
  {
    KeyValueStore store(File());
    store.SetInt("a", 1);
    store.SetFloat("b", 2.f);
    store.SetString("c", "3");
    store.SetInt(std::string("b\0", 2), 4);  // shares its first byte with "b"
    EXPECT_TRUE(store.DeleteKey("b"));
    // Deleting an absent key counts as success: the result says that the key is gone, not that it
    // was there.
    EXPECT_TRUE(store.DeleteKey("never stored"));
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetFloat("b", -1.f), -1.f);
    EXPECT_TRUE(store.HasKey("a"));
    EXPECT_TRUE(store.HasKey("c"));
    EXPECT_EQ(store.GetInt(std::string("b\0", 2)), 4);
  }
  {
    // The second open shows that the single deletion reached the file, then empties the store. The
    // third open below checks that DeleteAll and the write after it were saved too.
    KeyValueStore store(File());
    EXPECT_FALSE(store.HasKey("b"));
    EXPECT_EQ(store.GetInt("a"), 1);
    EXPECT_EQ(store.GetString("c"), "3");
    EXPECT_EQ(store.GetInt(std::string("b\0", 2)), 4);
    EXPECT_TRUE(store.DeleteAll());
    for (auto* key : {"a", "b", "c"}) EXPECT_FALSE(store.HasKey(key)) << key;
    // The store is still writable after everything went.
    EXPECT_TRUE(store.SetInt("after", 9));
  }
  KeyValueStore reopened(File());
  EXPECT_FALSE(reopened.HasKey("a"));
  EXPECT_FALSE(reopened.HasKey("c"));
  EXPECT_FALSE(reopened.HasKey(std::string("b\0", 2)));
  EXPECT_EQ(reopened.GetInt("after"), 9);
}

TEST_F(KeyValueStoreTest, AKeyDeletedAndSetAgainComesBackWithItsNewValue) {
  {
    KeyValueStore store(File());
    // The value is 5 each time on purpose. A store that skipped a write because it equals the last
    // saved value would leave the key deleted, and the reopened store would answer -1.
    store.SetInt("gold", 5);
    store.DeleteKey("gold");
    store.SetInt("gold", 5);
    store.DeleteAll();
    store.SetInt("gold", 5);
  }
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold", -1), 5);
}

TEST_F(KeyValueStoreTest, TheFileIsCreatedWithItsFolders) {
  // Neither "a" nor "b" exists yet, so opening the store has to create both levels.
  auto nested = _dir / "a" / "b" / "save.db";
  {
    KeyValueStore store(nested);
    EXPECT_TRUE(store.IsPersistent());
    EXPECT_EQ(store.Path(), nested);
    store.SetInt("gold", 3);
  }
  EXPECT_TRUE(std::filesystem::is_regular_file(nested));
  KeyValueStore reopened(nested);
  EXPECT_EQ(reopened.GetInt("gold"), 3);
}

// A file made by an earlier build, whose value checks were written with IN lists, keeps every
// entry and is rebuilt once under the current checks, which still refuse a value of the wrong
// kind.
TEST_F(KeyValueStoreTest, AFileWithTheEarlierValueChecksKeepsItsEntriesAndTakesTheCurrentOnes) {
  // Runs SQL on a connection of its own, past KeyValueStore, and closes it again. The answer joins
  // the first column of every row without a separator, with NULL spelled out. Statements that
  // return no rows give an empty string.
  auto sqlOf = [&](const char* sql) {
    sqlite3* db = nullptr;
    EXPECT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
    char* message = nullptr;
    std::string answer;
    int rc = sqlite3_exec(
        db, sql,
        [](void* out, int, char** values, char**) {
          *static_cast<std::string*>(out) += values[0] != nullptr ? values[0] : "NULL";
          // Any other result would make sqlite3_exec stop and return SQLITE_ABORT.
          return 0;
        },
        &answer, &message);
    EXPECT_EQ(rc, SQLITE_OK) << (message != nullptr ? message : "");
    sqlite3_free(message);
    sqlite3_close(db);
    return answer;
  };
  // Builds the file before any store opens it. Keys and texts are cast to BLOB because a STRICT
  // table refuses text in a BLOB column and the check on kind 2 wants a blob. The NaN entry is a
  // NULL of kind 1, as SQLite stores NaN as NULL.
  sqlOf(R"sql(
    PRAGMA application_id = 1448234062; PRAGMA user_version = 1;
    CREATE TABLE entries (
      key BLOB PRIMARY KEY NOT NULL,
      kind INTEGER NOT NULL CHECK (kind IN (0, 1, 2)),
      value ANY CHECK (
        (kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR
        (kind = 1 AND typeof(value) IN ('real', 'null')) OR
        (kind = 2 AND typeof(value) = 'blob'))
    ) STRICT, WITHOUT ROWID;
    INSERT INTO entries VALUES (CAST('gold' AS BLOB), 0, 120), (CAST('volume' AS BLOB), 1, 0.5),
                               (CAST('nan' AS BLOB), 1, NULL), (CAST('language' AS BLOB), 2, CAST('kor' AS BLOB));)sql");
  // The first pass opens the earlier file, the second the one already rebuilt. Gold reads 120 and
  // becomes 130, then reads 130 and becomes 131, which the last reopen expects. So writes must
  // also survive the rebuild.
  for (int open = 0; open < 2; ++open) {
    LogCapture log;
    KeyValueStore store(File());
    ASSERT_TRUE(store.IsPersistent());
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_EQ(store.GetInt("gold"), open == 0 ? 120 : 130);
    EXPECT_EQ(store.GetFloat("volume"), 0.5f);
    EXPECT_TRUE(std::isnan(store.GetFloat("nan")));
    EXPECT_EQ(store.GetString("language"), "kor");
    EXPECT_TRUE(store.SetInt("gold", 130 + open));
  }
  // SQLite keeps the text of CREATE TABLE in its schema, so the absence of " IN (" shows that the
  // table was replaced.
  EXPECT_EQ(sqlOf("SELECT sql FROM sqlite_schema WHERE name = 'entries'").find(" IN ("), std::string::npos);
  // A single schema row means the rebuild left no helper table or index behind.
  EXPECT_EQ(sqlOf("SELECT count(*) FROM sqlite_schema"), "1");
  EXPECT_EQ(sqlOf("SELECT count(*) FROM entries"), "4");
  // The checks still hold: a text stored as an integer entry is refused.
  sqlite3* db = nullptr;
  ASSERT_EQ(sqlite3_open(File().c_str(), &db), SQLITE_OK);
  // The mask turns the extended code 275 into 19, the plain SQLITE_CONSTRAINT that sqlite3_exec
  // returns unless extended codes are switched on.
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES (CAST('bad' AS BLOB), 0, CAST('x' AS BLOB))", nullptr,
                         nullptr, nullptr),
            SQLITE_CONSTRAINT_CHECK & 0xff);
  // Here the value is a valid integer, but no kind 3 exists.
  EXPECT_EQ(sqlite3_exec(db, "INSERT INTO entries VALUES (CAST('bad' AS BLOB), 3, 1)", nullptr, nullptr, nullptr),
            SQLITE_CONSTRAINT_CHECK & 0xff);
  sqlite3_close(db);
  KeyValueStore reopened(File());
  EXPECT_EQ(reopened.GetInt("gold"), 131);
}

TEST(KeyValueStoreMemory, AMemoryStoreStartsEmptyAndSavesNothing) {
  KeyValueStore store;
  EXPECT_FALSE(store.IsPersistent());
  EXPECT_TRUE(store.Path().empty());
  EXPECT_TRUE(store.SetInt("gold", 1));
  EXPECT_EQ(store.GetInt("gold"), 1);
  // Opening in memory again drops what the store held, even when it was in memory already.
  store.OpenMemory();
  EXPECT_FALSE(store.HasKey("gold"));
}

// The process-wide store and its default file. The environment variables that choose the
// folder are put back after each test.
class KeyValueStoreCurrentTest : public ::testing::Test {
 protected:
  // _saved holds the old values in this same order, and TearDown pairs the two by index.
  static constexpr const char* kVariables[] = {"VORLEN_DATA_DIR", "XDG_DATA_HOME", "HOME"};

  void SetUp() override {
    for (auto* name : kVariables) {
      const char* value = std::getenv(name);
      // Copies the text, because a later setenv may invalidate the pointer from getenv. nullopt
      // records a variable that was not set, which differs from one set to an empty text.
      _saved.push_back(value != nullptr ? std::optional<std::string>(value) : std::nullopt);
    }
  }
  void TearDown() override {
    // Let go of any file in the temporary folder before it is removed.
    KeyValueStore::UseInMemory();
    for (size_t i = 0; i < std::size(kVariables); ++i) Set(kVariables[i], _saved[i]);
  }
  // nullopt removes the variable, while an empty string sets it to empty. The path test needs
  // both.
  static void Set(const char* name, const std::optional<std::string>& value) {
    if (value)
      setenv(name, value->c_str(), 1);
    else
      unsetenv(name);
  }

  TempDir _dir;
  std::vector<std::optional<std::string>> _saved;
};

TEST_F(KeyValueStoreCurrentTest, TheDefaultPathFollowsTheOverrideThenXdgThenHome) {
  struct Case {
    const char* Name;
    std::optional<std::string> Override, Xdg, Home;
    std::string Expected;
  };
  // The override folder is used as it is, so "/games/v" gives "/games/v/save.db", while the XDG
  // and home folders get a "vorlen" folder added. An empty override falls through to the next
  // choice, as does a relative XDG path.
  const std::vector<Case> cases = {
      {"override wins", "/games/v", "/xdg", "/home/p", "/games/v/save.db"},
      {"empty override is unset", "", "/xdg", "/home/p", "/xdg/vorlen/save.db"},
      {"XDG folder", std::nullopt, "/xdg", "/home/p", "/xdg/vorlen/save.db"},
      {"relative XDG folder is ignored", std::nullopt, "relative", "/home/p",
       "/home/p/.local/share/vorlen/save.db"},
      {"home folder", std::nullopt, std::nullopt, "/home/p", "/home/p/.local/share/vorlen/save.db"},
  };
  for (auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // All three variables are set or cleared for each case, so nothing leaks in from the previous
    // case or from the machine running the test.
    Set("VORLEN_DATA_DIR", c.Override);
    Set("XDG_DATA_HOME", c.Xdg);
    Set("HOME", c.Home);
    EXPECT_EQ(KeyValueStore::DefaultPath(), std::filesystem::path(c.Expected));
  }
}

TEST_F(KeyValueStoreCurrentTest, OpenDefaultCreatesTheDataFolderAndKeepsValues) {
  auto folder = _dir / "data" / "vorlen";
  Set("VORLEN_DATA_DIR", folder.string());
  KeyValueStore::OpenDefault();
  auto& store = KeyValueStore::Current();
  EXPECT_TRUE(store.IsPersistent());
  EXPECT_EQ(store.Path(), folder / "save.db");
  EXPECT_TRUE(store.SetInt("stage", 4));
  EXPECT_TRUE(std::filesystem::is_regular_file(folder / "save.db"));

  // Leaving the file and coming back proves that stage 4 is read from disk, since the memory store
  // in between does not have it.
  KeyValueStore::UseInMemory();
  EXPECT_FALSE(KeyValueStore::Current().HasKey("stage"));
  KeyValueStore::OpenDefault();
  EXPECT_EQ(KeyValueStore::Current().GetInt("stage"), 4);
}

TEST_F(KeyValueStoreCurrentTest, AFolderThatCannotBeCreatedFallsBackToMemoryWithAnError) {
  // A regular file stands where a parent folder is needed, so creating the folder fails whatever
  // permissions the test runs with.
  testing::WriteBytes(_dir / "a file", "not a folder");
  Set("VORLEN_DATA_DIR", (_dir / "a file" / "vorlen").string());
  LogCapture log;
  KeyValueStore::OpenDefault();
  auto& store = KeyValueStore::Current();
  EXPECT_FALSE(store.IsPersistent());
  // The error has to name the full path of the file that could not be opened.
  EXPECT_TRUE(log.Contains(LogLevel::Error, (_dir / "a file" / "vorlen" / "save.db").string()));
  EXPECT_TRUE(store.SetInt("gold", 2));
  EXPECT_EQ(store.GetInt("gold"), 2);
  EXPECT_EQ(testing::ReadBytes(_dir / "a file"), "not a folder");
}

TEST_F(KeyValueStoreCurrentTest, CurrentIsOneObjectThatReopensInPlace) {
  {
    // Prepares the file through a separate store, which the scope ends before the process-wide one
    // opens it.
    KeyValueStore file(_dir / "save.db");
    file.SetString("language", "kor");
  }
  KeyValueStore::UseInMemory();
  KeyValueStore* before = &KeyValueStore::Current();
  KeyValueStore::Current().SetInt("run only", 1);

  KeyValueStore::OpenAt(_dir / "save.db");
  // Code that holds a pointer or reference to Current keeps a valid one across reopening; only the
  // contents change. Entries do not travel along: "run only" is absent from the file store, and
  // "language" is gone once back in memory.
  EXPECT_EQ(&KeyValueStore::Current(), before);
  EXPECT_EQ(before->GetString("language"), "kor");
  EXPECT_FALSE(before->HasKey("run only"));

  KeyValueStore::UseInMemory();
  EXPECT_EQ(&KeyValueStore::Current(), before);
  EXPECT_FALSE(before->HasKey("language"));
}

}  // namespace
}  // namespace platform
