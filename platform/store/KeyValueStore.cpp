#include "platform/store/KeyValueStore.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <limits>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/store/SaveFileSalvage.h"
#include "platform/util/Log.h"

// Opening a file, in order:
//   1. a write-ahead log beside it without a valid header is moved aside; a 0-byte file is named;
//   2. create the folders, open the connection (no checkpoint on close until the file is known
//      good, so a bad file keeps its log), take the file exclusively;
//   3. synchronous=FULL: a commit is on disk when sqlite3_step returns;
//   4. integrity check, a whole number of pages, then the schema: created in an empty file,
//      checked in any other (and a table with the earlier value checks rebuilt); WAL journal;
//   5. every entry is read into the in-memory copy (and checked once more);
//   6. the three write statements are prepared and kept for the life of the connection.
// A failure of the file itself (not a database, corrupt, foreign schema) scans it for the
// entries still readable, moves it aside and starts again on a new file holding them; any other
// failure leaves the file alone and falls back to memory.

namespace platform {
namespace {

// "VRLN" in the database header, so a database of another program is told apart from ours.
constexpr int kApplicationId = 0x56524C4E;
constexpr int kSchemaVersion = 1;

using Kind = StoredKind;

// STRICT keeps every key a blob; the checks keep each value of its kind, so a row the loader
// would have to guess about cannot be written. A NaN float is stored as NULL (SQLite turns a
// bound NaN into NULL) and read back as NaN. The checks use no IN (...) lists: SQLite builds a
// temporary b-tree for each such list on every write.
constexpr const char* kEntriesColumns = R"sql((
  key BLOB PRIMARY KEY NOT NULL,
  kind INTEGER NOT NULL CHECK (kind BETWEEN 0 AND 2),
  value ANY CHECK (
    (kind = 0 AND typeof(value) = 'integer' AND value BETWEEN -2147483648 AND 2147483647) OR
    (kind = 1 AND (typeof(value) = 'real' OR value IS NULL)) OR
    (kind = 2 AND typeof(value) = 'blob'))
) STRICT, WITHOUT ROWID)sql";

std::string CreateTableSql(const char* name) { return std::string("CREATE TABLE ") + name + " " + kEntriesColumns + ";"; }

// Files made before the checks lost their IN lists hold the same rows under slower checks; the
// table is rebuilt under the current ones, in one transaction, the first time such a file opens.
std::string RebuildTableSql() {
  return "BEGIN IMMEDIATE;" + CreateTableSql("entries_rebuilt") +
         "INSERT INTO entries_rebuilt (key, kind, value) SELECT key, kind, value FROM entries;"
         "DROP TABLE entries;"
         "ALTER TABLE entries_rebuilt RENAME TO entries;"
         "COMMIT;";
}

constexpr const char* kUpsert =
    "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
    "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value";
constexpr const char* kDeleteOne = "DELETE FROM entries WHERE key = ?1";
constexpr const char* kDeleteAll = "DELETE FROM entries";

// How long to wait for a file another connection holds before giving up on it, in
// milliseconds: long enough for a previous game process that is still closing.
constexpr int kBusyTimeoutMs = 500;

// SQLite's default limit on one value, in bytes; a larger key or text cannot be stored.
constexpr size_t kMaxValueBytes = 1'000'000'000;

bool IsCorruptCode(int rc) {
  int primary = rc & 0xff;
  return primary == SQLITE_CORRUPT || primary == SQLITE_NOTADB || primary == SQLITE_FORMAT;
}

// Keys are arbitrary bytes; a log line shows control bytes escaped and long keys cut short.
std::string Printable(const std::string& key) {
  constexpr size_t kMaxShown = 80;
  std::string out;
  for (size_t i = 0; i < key.size() && i < kMaxShown; ++i) {
    auto c = static_cast<unsigned char>(key[i]);
    if (c < 0x20 || c == 0x7f) {
      static const char* hex = "0123456789abcdef";
      out += "\\x";
      out += hex[c >> 4];
      out += hex[c & 0xf];
    } else {
      out += static_cast<char>(c);
    }
  }
  if (key.size() > kMaxShown) out += "...";
  return out;
}

std::string UtcTimestamp() {
  std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  std::tm parts{};
  gmtime_r(&now, &parts);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%dT%H%M%SZ", &parts);
  return text;
}

std::filesystem::path WithSuffix(const std::filesystem::path& path, const std::string& suffix) {
  return std::filesystem::path(path.native() + suffix);
}

bool Taken(const std::filesystem::path& candidate) {
  // The error_code overload: a check that fails counts as "taken" rather than throwing.
  std::error_code ignored;
  return std::filesystem::symlink_status(candidate, ignored).type() != std::filesystem::file_type::not_found;
}

// An unused "<file>.corrupt-<timestamp>[-n]" name, free with its journal names too, numbered
// after every copy already made in the same second (so a newer copy never takes the name of
// an older one removed); empty when none can be found.
std::filesystem::path UnusedAsideName(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const std::string base = path.filename().string() + ".corrupt-" + UtcTimestamp();
  long highest = 0;
  std::error_code error;
  for (fs::directory_iterator it(path.has_parent_path() ? path.parent_path() : fs::path("."), error), end;
       !error && it != end; it.increment(error)) {
    const std::string name = it->path().filename().string();
    if (name.rfind(base, 0) != 0) continue;
    const std::string rest = name.substr(base.size());
    highest = std::max(highest, rest.empty() || rest[0] != '-' ? 1L : std::max(1L, std::strtol(rest.c_str() + 1, nullptr, 10)));
  }
  for (long n = highest + 1; n <= highest + 1000; ++n) {
    fs::path aside = path.parent_path() / (n == 1 ? base : base + "-" + std::to_string(n));
    if (!Taken(aside) && !Taken(WithSuffix(aside, "-wal")) && !Taken(WithSuffix(aside, "-journal"))) return aside;
  }
  return {};
}

// Moves a bad save file, with the journal files SQLite keeps beside it, to an unused
// "<file>.corrupt-<timestamp>" name. The journals must go too: a write-ahead log left beside
// the fresh file would be replayed into it. Returns the new name, or empty with `error` set.
std::filesystem::path MoveAside(const std::filesystem::path& path, std::error_code& error) {
  namespace fs = std::filesystem;
  fs::path aside = UnusedAsideName(path);
  if (aside.empty()) {
    error = std::make_error_code(std::errc::file_exists);
    return {};
  }
  fs::rename(path, aside, error);
  if (error) return {};
  for (const char* journal : {"-wal", "-journal"}) {
    fs::path from = WithSuffix(path, journal);
    if (!Taken(from)) continue;
    // An empty journal (SQLite makes one as it opens a file) holds nothing to keep.
    std::error_code sizeError;
    if (fs::is_regular_file(from, sizeError) && fs::file_size(from, sizeError) == 0 && !sizeError) {
      fs::remove(from, error);
    } else {
      fs::rename(from, WithSuffix(aside, journal), error);
    }
    if (error) return {};
  }
  // The shared-memory index is rebuilt from the log; it holds nothing of its own.
  fs::path shm = WithSuffix(path, "-shm");
  if (Taken(shm) && !fs::remove(shm, error) && error) return {};
  return aside;
}

// How many damaged copies of a save file are kept beside it: the newest ones, so the copies
// cannot fill the disk of a device whose storage keeps failing.
constexpr size_t kMaxAsideCopies = 5;

// Removes the oldest "<file>.corrupt-*" copies (with their journals) beyond the bound.
void PruneAsideCopies(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  const std::string prefix = path.filename().string() + ".corrupt-";
  // Each copy by its timestamp and number, so "-10" sorts after "-9".
  struct Copy {
    std::string Stamp;
    long Number;
    fs::path Base;
  };
  std::vector<Copy> copies;
  std::error_code error;
  for (fs::directory_iterator it(path.has_parent_path() ? path.parent_path() : fs::path("."), error), end;
       !error && it != end; it.increment(error)) {
    std::string name = it->path().filename().string();
    if (name.rfind(prefix, 0) != 0) continue;
    for (const char* journal : {"-wal", "-journal"}) {
      const std::string suffix = journal;
      if (name.size() > suffix.size() && name.compare(name.size() - suffix.size(), suffix.size(), suffix) == 0)
        name.resize(name.size() - suffix.size());
    }
    std::string rest = name.substr(prefix.size());
    auto dash = rest.find('-');
    long number = dash == std::string::npos ? 1 : std::strtol(rest.c_str() + dash + 1, nullptr, 10);
    Copy copy{rest.substr(0, dash), number, it->path().parent_path() / name};
    bool known = false;
    for (const auto& other : copies) known |= other.Base == copy.Base;
    if (!known) copies.push_back(std::move(copy));
  }
  if (copies.size() <= kMaxAsideCopies) return;
  std::sort(copies.begin(), copies.end(),
            [](const Copy& a, const Copy& b) { return a.Stamp != b.Stamp ? a.Stamp < b.Stamp : a.Number < b.Number; });
  for (size_t i = 0; i + kMaxAsideCopies < copies.size(); ++i) {
    for (const char* suffix : {"", "-wal", "-journal"}) fs::remove(WithSuffix(copies[i].Base, suffix), error);
    Log::Info("Removed the oldest damaged copy of the save file, " + copies[i].Base.string() + " (at most " +
              std::to_string(kMaxAsideCopies) + " are kept).");
  }
}

std::string CountOf(size_t count, const char* one, const char* many) {
  return std::to_string(count) + " " + (count == 1 ? one : many);
}

// Resets a statement and drops its bindings when a write is done with it, on every path.
class StatementUse {
 public:
  explicit StatementUse(sqlite3_stmt* statement) : _statement(statement) {}
  ~StatementUse() {
    sqlite3_reset(_statement);
    sqlite3_clear_bindings(_statement);
  }
  StatementUse(const StatementUse&) = delete;
  StatementUse& operator=(const StatementUse&) = delete;

 private:
  sqlite3_stmt* _statement;
};

bool SameValue(const std::variant<int, float, std::string>& a,
               const std::variant<int, float, std::string>& b) {
  if (a.index() != b.index()) return false;
  if (auto* fa = std::get_if<float>(&a)) {
    // Bit equality: 0 and -0 differ, and a NaN equals the NaN already stored.
    float fb = std::get<float>(b);
    return std::memcmp(fa, &fb, sizeof fb) == 0 || (std::isnan(*fa) && std::isnan(fb));
  }
  return a == b;
}

// The value under `key` when it is of kind T; null when the key is missing or holds another kind.
template <class T, class Entries>
const T* ValueOf(const Entries& entries, const std::string& key) {
  auto it = entries.find(key);
  return it != entries.end() ? std::get_if<T>(&it->second) : nullptr;
}

}  // namespace

struct KeyValueStore::Statements {
  sqlite3_stmt* Upsert = nullptr;
  sqlite3_stmt* DeleteOne = nullptr;
  sqlite3_stmt* DeleteAll = nullptr;

  ~Statements() {
    sqlite3_finalize(Upsert);
    sqlite3_finalize(DeleteOne);
    sqlite3_finalize(DeleteAll);
  }
};

namespace {

struct CurrentStore {
  KeyValueStore Store;
  bool Opened = false;
  bool Warned = false;
};

CurrentStore& TheCurrent() {
  static CurrentStore current;
  return current;
}

}  // namespace

KeyValueStore::KeyValueStore() = default;

KeyValueStore::KeyValueStore(const std::filesystem::path& path) { OpenFile(path); }

KeyValueStore::~KeyValueStore() { Close(); }

KeyValueStore& KeyValueStore::Current() {
  auto& current = TheCurrent();
  if (!current.Opened && !current.Warned) {
    current.Warned = true;
    Log::Error("The save store was used before it was opened; progress is kept in memory only.");
  }
  return current.Store;
}

void KeyValueStore::OpenDefault() {
  auto path = DefaultPath();
  auto& current = TheCurrent();
  current.Opened = true;
  if (path.empty()) {
    Log::Error("No home folder found for the save file; progress is kept in memory only.");
    current.Store.OpenMemory();
    return;
  }
  current.Store.OpenFile(path);
}

void KeyValueStore::OpenAt(const std::filesystem::path& path) {
  auto& current = TheCurrent();
  current.Opened = true;
  current.Store.OpenFile(path);
}

void KeyValueStore::UseInMemory() {
  auto& current = TheCurrent();
  current.Opened = true;
  current.Store.OpenMemory();
}

std::filesystem::path KeyValueStore::DefaultPath() {
  auto nonEmpty = [](const char* name) -> const char* {
    const char* value = std::getenv(name);
    return value != nullptr && value[0] != '\0' ? value : nullptr;
  };
  if (const char* dir = nonEmpty("VORLEN_DATA_DIR")) return std::filesystem::path(dir) / "save.db";
  // The XDG rules say a relative XDG_DATA_HOME is invalid and must be ignored.
  if (const char* xdg = nonEmpty("XDG_DATA_HOME"); xdg != nullptr && xdg[0] == '/')
    return std::filesystem::path(xdg) / "vorlen" / "save.db";
  std::filesystem::path home;
  if (const char* envHome = nonEmpty("HOME")) {
    home = envHome;
  } else {
    std::vector<char> buffer(16384);
    passwd entry{};
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found != nullptr &&
        found->pw_dir != nullptr && found->pw_dir[0] != '\0')
      home = found->pw_dir;
  }
  if (home.empty()) return {};
  return home / ".local" / "share" / "vorlen" / "save.db";
}

void KeyValueStore::OpenMemory() {
  Close();
  _entries.clear();
}

void KeyValueStore::OpenFile(const std::filesystem::path& path) {
  Close();
  _entries.clear();
  const std::string file = path.string();
  const std::string walAside = SetAsideDamagedLog(path);
  WarnIfEmpty(path);
  std::string reason;
  bool corrupt = false;
  const bool opened = TryOpenFile(path, reason, corrupt);
  if (!walAside.empty())
    Log::Error("The write-ahead log beside save file " + file +
               " was damaged (it has no valid header, so none of it could be read); moved it aside to " + walAside +
               (opened ? ". The file opened with the " + CountOf(_entries.size(), "entry", "entries") + " it holds itself."
                       : "."));
  if (opened) return;
  Close();
  _entries.clear();
  if (!corrupt) {
    Log::Error("Save file " + file + " cannot be used (" + reason +
               "); it is left as it is and progress is kept in memory only.");
    return;
  }
  // Whatever can still be read is read before the file goes aside, and written to the new file.
  const SalvagedSave salvaged = SalvageSaveFile(path);
  std::string outcome = "kept the " + CountOf(salvaged.Entries.size(), "entry", "entries") + " still readable in it";
  std::vector<std::string> lost;
  if (salvaged.DamagedEntries > 0)
    lost.push_back(CountOf(static_cast<size_t>(salvaged.DamagedEntries), "damaged entry", "damaged entries"));
  if (salvaged.UnreadablePages > 0)
    lost.push_back("whatever " + CountOf(static_cast<size_t>(salvaged.UnreadablePages), "unreadable page", "unreadable pages") +
                   " held");
  if (!lost.empty()) outcome += "; lost " + lost[0] + (lost.size() > 1 ? " and " + lost[1] : "");
  auto keepInMemory = [&] {
    Close();
    _entries.clear();
    for (const auto& [key, value] : salvaged.Entries) _entries.insert_or_assign(key, value);
  };
  std::error_code error;
  auto aside = MoveAside(path, error);
  if (aside.empty()) {
    keepInMemory();
    Log::Error("Save file " + file + " is corrupt (" + reason + ") and could not be moved aside to " + file +
               ".corrupt-*: " + error.message() + "; " + outcome + ", in memory only.");
    return;
  }
  PruneAsideCopies(path);
  if (!TryOpenFile(path, reason, corrupt)) {
    keepInMemory();
    Log::Error("Save file " + file + " is corrupt; moved it aside to " + aside.string() + " and " + outcome +
               ", but a new save file could not be created (" + reason + "); progress is kept in memory only.");
    return;
  }
  bool saved = true;
  {
    WriteBatch batch(*this);
    for (const auto& [key, value] : salvaged.Entries) Write(key, value);
    saved = batch.End();
  }
  if (!saved) {
    keepInMemory();
    Log::Error("Save file " + file + " is corrupt; moved it aside to " + aside.string() + " and " + outcome +
               ", but they could not be written to a new save file; progress is kept in memory only.");
    return;
  }
  Log::Error("Save file " + file + " is corrupt (" + reason + "); moved it aside to " + aside.string() +
             " and started a new save file: " + outcome + ".");
}

std::string KeyValueStore::SetAsideDamagedLog(const std::filesystem::path& path) {
  // SQLite reads a log without a valid header as empty and overwrites it on the next write, so
  // a damaged one is moved aside first, to be kept like any damaged save.
  namespace fs = std::filesystem;
  const fs::path wal = WithSuffix(path, "-wal");
  std::error_code error;
  if (!fs::is_regular_file(wal, error) || fs::file_size(wal, error) == 0 || error) return {};
  std::string header(32, '\0');
  {
    std::ifstream in(wal, std::ios::binary);
    in.read(header.data(), static_cast<std::streamsize>(header.size()));
    header.resize(static_cast<size_t>(std::max<std::streamsize>(in.gcount(), 0)));
  }
  if (IsValidWalHeader(header)) return {};
  fs::path aside = UnusedAsideName(path);
  if (aside.empty()) return {};
  aside = WithSuffix(aside, "-wal");
  fs::rename(wal, aside, error);
  if (error) return {};
  PruneAsideCopies(path);
  return aside.string();
}

void KeyValueStore::WarnIfEmpty(const std::filesystem::path& path) {
  namespace fs = std::filesystem;
  std::error_code error;
  if (!fs::is_regular_file(path, error) || fs::file_size(path, error) != 0 || error) return;
  const fs::path wal = WithSuffix(path, "-wal");
  if (fs::exists(wal, error) && fs::file_size(wal, error) > 0) return;  // the log may hold it all
  Log::Warning("Save file " + path.string() + " is empty (0 bytes): there is no progress in it to read, so a new save begins.");
}

void KeyValueStore::Close() {
  if (_batch.Depth > 0) {
    // Closing the connection rolls its open transaction back; the entries go with the file.
    if (_batch.Writes > 0 && !_batch.Failed)
      Log::Error("The save store was closed with a write batch open; its " + std::to_string(_batch.Writes) +
                 " writes were not committed.");
    _batch = Batch{};
  }
  ++_generation;
  _statements.reset();
  if (_db != nullptr) {
    sqlite3_close_v2(_db);
    _db = nullptr;
  }
  _path.clear();
}

bool KeyValueStore::TryOpenFile(const std::filesystem::path& path, std::string& reason, bool& corrupt) {
  namespace fs = std::filesystem;
  corrupt = false;
  std::error_code error;
  if (path.has_parent_path()) {
    fs::create_directories(path.parent_path(), error);
    if (error) {
      reason = "cannot create folder " + path.parent_path().string() + ": " + error.message();
      return false;
    }
  }
  if (fs::exists(path, error) && !fs::is_regular_file(path, error)) {
    reason = "it is not a regular file";
    return false;
  }

  int rc = sqlite3_open_v2(path.c_str(), &_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  if (rc != SQLITE_OK) {
    reason = _db != nullptr ? sqlite3_errmsg(_db) : sqlite3_errstr(rc);
    corrupt = IsCorruptCode(rc);
    return false;
  }
  sqlite3_extended_result_codes(_db, 1);
  sqlite3_busy_timeout(_db, kBusyTimeoutMs);
  // Closing the last connection would copy the write-ahead log into the file; a file found bad
  // must go aside as it was, with its log, so that only happens once the file is known good.
  sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 1, nullptr);

  // Runs one statement that answers at most one text, as the pragmas here do.
  auto queryText = [&](const char* sql, std::string& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(statement);
      if (code == SQLITE_ROW) {
        auto* text = sqlite3_column_text(statement, 0);
        answer = text != nullptr ? reinterpret_cast<const char*>(text) : "";
        code = SQLITE_OK;
      } else if (code == SQLITE_DONE) {
        code = SQLITE_OK;
      }
    }
    if (code != SQLITE_OK) {
      reason = std::string(sql) + ": " + sqlite3_errmsg(_db);
      corrupt = IsCorruptCode(code);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_OK;
  };

  std::string answer;
  // Exclusive locking keeps other processes out for as long as the store is open, so the
  // in-memory copy cannot go stale; with it the log needs no shared-memory file either.
  if (!queryText("PRAGMA locking_mode = EXCLUSIVE", answer)) return false;
  // FULL syncs the journal on every commit: an acknowledged write survives a power cut, not
  // only a killed process.
  if (!queryText("PRAGMA synchronous = FULL", answer)) return false;

  // integrity_check walks every page and the value checks of every row; it answers one "ok"
  // or up to the given number of problems.
  {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(_db, "PRAGMA integrity_check(3)", -1, &statement, nullptr);
    std::vector<std::string> problems;
    while (code == SQLITE_OK || code == SQLITE_ROW) {
      code = sqlite3_step(statement);
      if (code == SQLITE_ROW) {
        auto* text = sqlite3_column_text(statement, 0);
        problems.emplace_back(text != nullptr ? reinterpret_cast<const char*>(text) : "");
      }
    }
    sqlite3_finalize(statement);
    if (code != SQLITE_DONE) {
      reason = std::string("integrity check: ") + sqlite3_errmsg(_db);
      corrupt = IsCorruptCode(code);
      return false;
    }
    if (problems.size() != 1 || problems[0] != "ok") {
      reason = "integrity check failed:";
      for (auto& problem : problems) reason += " " + problem;
      if (problems.empty()) reason += " no answer";
      for (auto& c : reason)
        if (c == '\n') c = ' ';
      corrupt = true;
      return false;
    }
  }

  // SQLite reads past the end of a file cut short as zeros, which it cannot tell from data; a
  // sound file is always a whole number of pages.
  if (!queryText("PRAGMA page_size", answer)) return false;
  if (const auto pageSize = std::strtoull(answer.c_str(), nullptr, 10); pageSize > 0) {
    const auto size = fs::file_size(path, error);
    if (!error && size % pageSize != 0) {
      reason = "the file is cut short (" + std::to_string(size) + " bytes, not a whole number of " +
               std::to_string(pageSize) + "-byte pages)";
      corrupt = true;
      return false;
    }
  }

  // Nothing is written to the file before it is known to be ours: a foreign or damaged file
  // goes aside exactly as it was found.
  bool fresh = false;
  if (!CheckSchema(reason, corrupt, fresh)) return false;
  if (!queryText("PRAGMA journal_mode = WAL", answer)) return false;
  if (answer != "wal") {
    // Some file systems cannot hold a write-ahead log; the rollback journal is as safe, slower.
    Log::Warning("Save file " + path.string() + " keeps a " + answer + " journal (no write-ahead log).");
  }
  if (fresh && !CreateSchema(reason, corrupt)) return false;
  if (!fresh && !RebuildOlderTable(reason, corrupt)) return false;
  if (!LoadEntries(reason, corrupt)) return false;
  if (!PrepareStatements(reason, corrupt)) return false;
  sqlite3_db_config(_db, SQLITE_DBCONFIG_NO_CKPT_ON_CLOSE, 0, nullptr);
  _path = path;
  return true;
}

bool KeyValueStore::CheckSchema(std::string& reason, bool& corrupt, bool& fresh) {
  auto queryInt = [&](const char* sql, long long& answer) {
    sqlite3_stmt* statement = nullptr;
    int code = sqlite3_prepare_v2(_db, sql, -1, &statement, nullptr);
    if (code == SQLITE_OK) {
      code = sqlite3_step(statement);
      if (code == SQLITE_ROW) {
        answer = sqlite3_column_int64(statement, 0);
        code = SQLITE_OK;
      }
    }
    if (code != SQLITE_OK) {
      reason = std::string(sql) + ": " + sqlite3_errmsg(_db);
      corrupt = IsCorruptCode(code);
    }
    sqlite3_finalize(statement);
    return code == SQLITE_OK;
  };

  long long applicationId = 0, version = 0, objects = 0;
  if (!queryInt("PRAGMA application_id", applicationId)) return false;
  if (!queryInt("PRAGMA user_version", version)) return false;
  if (!queryInt("SELECT count(*) FROM sqlite_schema", objects)) return false;

  // A new (or empty) file carries no marks and no tables.
  fresh = applicationId == 0 && version == 0 && objects == 0;
  if (fresh) return true;

  corrupt = true;
  if (applicationId != kApplicationId) {
    reason = "not a save file of this game (application id " + std::to_string(applicationId) + ")";
    return false;
  }
  if (version != kSchemaVersion) {
    reason = "schema version " + std::to_string(version) + ", expected " + std::to_string(kSchemaVersion);
    return false;
  }
  // The columns must be the ones the statements and the loader rely on.
  struct Column {
    const char* Name;
    const char* Type;
    int NotNull;
    int PrimaryKey;
  };
  static constexpr Column kColumns[] = {
      {"key", "BLOB", 1, 1}, {"kind", "INTEGER", 1, 0}, {"value", "ANY", 0, 0}};
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(_db, "SELECT name, type, \"notnull\", pk FROM pragma_table_info('entries')",
                                -1, &statement, nullptr);
  if (code != SQLITE_OK) {
    reason = std::string("reading the schema: ") + sqlite3_errmsg(_db);
    corrupt = IsCorruptCode(code);
    return false;
  }
  size_t seen = 0;
  bool matches = true;
  while (matches && (code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto text = [&](int column) {
      auto* value = sqlite3_column_text(statement, column);
      return std::string(value != nullptr ? reinterpret_cast<const char*>(value) : "");
    };
    matches = seen < std::size(kColumns) && text(0) == kColumns[seen].Name && text(1) == kColumns[seen].Type &&
              sqlite3_column_int(statement, 2) == kColumns[seen].NotNull &&
              sqlite3_column_int(statement, 3) == kColumns[seen].PrimaryKey;
    ++seen;
  }
  sqlite3_finalize(statement);
  if (matches && code != SQLITE_DONE) {
    reason = std::string("reading the schema: ") + sqlite3_errmsg(_db);
    corrupt = IsCorruptCode(code);
    return false;
  }
  if (!matches || seen != std::size(kColumns)) {
    reason = "the entries table is missing or has other columns";
    return false;
  }
  corrupt = false;
  return true;
}

bool KeyValueStore::CreateSchema(std::string& reason, bool& corrupt) {
  // The table and the header marks go in together, or not at all.
  std::string script = "BEGIN IMMEDIATE;" + CreateTableSql("entries") +
                       "PRAGMA application_id = " + std::to_string(kApplicationId) + ";" +
                       "PRAGMA user_version = " + std::to_string(kSchemaVersion) + ";COMMIT;";
  char* message = nullptr;
  int code = sqlite3_exec(_db, script.c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    reason = std::string("creating the schema: ") + (message != nullptr ? message : sqlite3_errstr(code));
    corrupt = IsCorruptCode(code);
    sqlite3_free(message);
    sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

bool KeyValueStore::RebuildOlderTable(std::string& reason, bool& corrupt) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(_db, "SELECT sql FROM sqlite_schema WHERE type = 'table' AND name = 'entries'", -1,
                                &statement, nullptr);
  std::string sql;
  if (code == SQLITE_OK && (code = sqlite3_step(statement)) == SQLITE_ROW) {
    auto* text = sqlite3_column_text(statement, 0);
    sql = text != nullptr ? reinterpret_cast<const char*>(text) : "";
    code = SQLITE_OK;
  }
  sqlite3_finalize(statement);
  if (code != SQLITE_OK) {
    reason = std::string("reading the schema: ") + sqlite3_errmsg(_db);
    corrupt = IsCorruptCode(code);
    return false;
  }
  if (sql.find(" IN (") == std::string::npos) return true;
  char* message = nullptr;
  code = sqlite3_exec(_db, RebuildTableSql().c_str(), nullptr, nullptr, &message);
  if (code != SQLITE_OK) {
    reason = std::string("rebuilding the entries table: ") + (message != nullptr ? message : sqlite3_errstr(code));
    corrupt = IsCorruptCode(code);
    sqlite3_free(message);
    if (!sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
    return false;
  }
  return true;
}

bool KeyValueStore::LoadEntries(std::string& reason, bool& corrupt) {
  sqlite3_stmt* statement = nullptr;
  int code = sqlite3_prepare_v2(_db, "SELECT key, kind, value FROM entries", -1, &statement, nullptr);
  bool rowsValid = true;
  while (code == SQLITE_OK || code == SQLITE_ROW) {
    code = sqlite3_step(statement);
    if (code != SQLITE_ROW) break;
    auto bytes = [&](int column) {
      auto* data = static_cast<const char*>(sqlite3_column_blob(statement, column));
      int size = sqlite3_column_bytes(statement, column);
      return data != nullptr ? std::string(data, static_cast<size_t>(size)) : std::string();
    };
    std::string key = bytes(0);
    int valueType = sqlite3_column_type(statement, 2);
    switch (static_cast<Kind>(sqlite3_column_int(statement, 1))) {
      case Kind::Int: {
        sqlite3_int64 value = sqlite3_column_int64(statement, 2);
        rowsValid = valueType == SQLITE_INTEGER && value >= std::numeric_limits<int>::min() &&
                    value <= std::numeric_limits<int>::max();
        _entries[key] = static_cast<int>(value);
        break;
      }
      case Kind::Float:
        rowsValid = valueType == SQLITE_FLOAT || valueType == SQLITE_NULL;
        _entries[key] = valueType == SQLITE_NULL ? std::numeric_limits<float>::quiet_NaN()
                                                 : static_cast<float>(sqlite3_column_double(statement, 2));
        break;
      case Kind::String:
        rowsValid = valueType == SQLITE_BLOB;
        _entries[key] = bytes(2);
        break;
      default:
        rowsValid = false;
        break;
    }
    if (!rowsValid) break;
  }
  sqlite3_finalize(statement);
  if (!rowsValid) {
    reason = "an entry holds a value of the wrong kind";
    corrupt = true;
    return false;
  }
  if (code != SQLITE_DONE) {
    reason = std::string("reading the entries: ") + sqlite3_errmsg(_db);
    corrupt = IsCorruptCode(code);
    return false;
  }
  return true;
}

bool KeyValueStore::PrepareStatements(std::string& reason, bool& corrupt) {
  auto statements = std::make_unique<Statements>();
  for (auto [sql, slot] : {std::pair{kUpsert, &statements->Upsert}, std::pair{kDeleteOne, &statements->DeleteOne},
                           std::pair{kDeleteAll, &statements->DeleteAll}}) {
    int code = sqlite3_prepare_v3(_db, sql, -1, SQLITE_PREPARE_PERSISTENT, slot, nullptr);
    if (code != SQLITE_OK) {
      reason = std::string("preparing a statement: ") + sqlite3_errmsg(_db);
      corrupt = IsCorruptCode(code);
      return false;
    }
  }
  _statements = std::move(statements);
  return true;
}

bool KeyValueStore::HasKey(const std::string& key) const { return _entries.count(key) != 0; }

std::optional<StoredKind> KeyValueStore::KindOf(const std::string& key) const {
  auto it = _entries.find(key);
  if (it == _entries.end()) return std::nullopt;
  return static_cast<StoredKind>(it->second.index());
}

int KeyValueStore::GetInt(const std::string& key, int defaultValue) const {
  auto* value = ValueOf<int>(_entries, key);
  return value != nullptr ? *value : defaultValue;
}

float KeyValueStore::GetFloat(const std::string& key, float defaultValue) const {
  auto* value = ValueOf<float>(_entries, key);
  return value != nullptr ? *value : defaultValue;
}

std::string KeyValueStore::GetString(const std::string& key, std::string defaultValue) const {
  auto* value = ValueOf<std::string>(_entries, key);
  return value != nullptr ? *value : defaultValue;
}

bool KeyValueStore::SetInt(const std::string& key, int value) { return Write(key, value); }

bool KeyValueStore::SetFloat(const std::string& key, float value) { return Write(key, value); }

bool KeyValueStore::SetString(const std::string& key, const std::string& value) { return Write(key, value); }

bool KeyValueStore::Write(const std::string& key, Value value) {
  if (RefusedByBatch(key)) return false;
  auto it = _entries.find(key);
  if (it != _entries.end() && SameValue(it->second, value)) return true;
  auto* text = std::get_if<std::string>(&value);
  if (key.size() > kMaxValueBytes || (text != nullptr && text->size() > kMaxValueBytes)) {
    Log::Error("Could not save key '" + Printable(key) + "': the key or its text is larger than " +
               std::to_string(kMaxValueBytes) + " bytes.");
    return false;
  }
  if (!JoinBatch(key)) return false;
  if (_db != nullptr) {
    sqlite3_stmt* upsert = _statements->Upsert;
    StatementUse use(upsert);
    // The key's bytes are only read during the step below, so SQLITE_STATIC is enough.
    // std::string::data() is never null, so an empty key binds an empty blob, not NULL.
    sqlite3_bind_blob(upsert, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    if (auto* number = std::get_if<int>(&value)) {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Int));
      sqlite3_bind_int(upsert, 3, *number);
    } else if (auto* real = std::get_if<float>(&value)) {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::Float));
      if (std::isnan(*real))
        sqlite3_bind_null(upsert, 3);
      else
        sqlite3_bind_double(upsert, 3, static_cast<double>(*real));
    } else {
      sqlite3_bind_int(upsert, 2, static_cast<int>(Kind::String));
      sqlite3_bind_blob(upsert, 3, text->data(), static_cast<int>(text->size()), SQLITE_STATIC);
    }
    int code = sqlite3_step(upsert);
    if (code != SQLITE_DONE) {
      return WriteFailed("Could not save key '" + Printable(key) + "' to " + _path.string() + ": " +
                         sqlite3_errmsg(_db));
    }
  }
  if (it != _entries.end())
    it->second = std::move(value);
  else
    _entries.emplace(key, std::move(value));
  return true;
}

bool KeyValueStore::DeleteKey(const std::string& key) {
  if (RefusedByBatch(key)) return false;
  auto it = _entries.find(key);
  if (it == _entries.end()) return true;
  if (!JoinBatch(key)) return false;
  it = _entries.find(key);
  if (_db != nullptr) {
    sqlite3_stmt* remove = _statements->DeleteOne;
    StatementUse use(remove);
    sqlite3_bind_blob(remove, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
    int code = sqlite3_step(remove);
    if (code != SQLITE_DONE) {
      return WriteFailed("Could not delete key '" + Printable(key) + "' from " + _path.string() + ": " +
                         sqlite3_errmsg(_db));
    }
  }
  _entries.erase(it);
  return true;
}

bool KeyValueStore::DeleteAll() {
  if (RefusedByBatch("")) return false;
  if (_entries.empty()) return true;
  if (InBatch()) {
    // Every entry is touched; remember them all before the first goes.
    std::vector<std::string> keys;
    keys.reserve(_entries.size());
    for (const auto& [key, value] : _entries) keys.push_back(key);
    for (const auto& key : keys)
      if (!JoinBatch(key)) return false;
  }
  if (_db != nullptr) {
    sqlite3_stmt* removeAll = _statements->DeleteAll;
    StatementUse use(removeAll);
    int code = sqlite3_step(removeAll);
    if (code != SQLITE_DONE) {
      return WriteFailed("Could not delete the entries of " + _path.string() + ": " + sqlite3_errmsg(_db));
    }
  }
  _entries.clear();
  return true;
}

bool KeyValueStore::RefusedByBatch(const std::string& key) const {
  if (!InBatch() || !_batch.Failed) return false;
  Log::Error("A write was refused (key '" + Printable(key) + "'): its write batch was already rolled back.");
  return true;
}

bool KeyValueStore::WriteFailed(const std::string& line) {
  if (InBatch())
    FailBatch(line);
  else
    Log::Error(line);
  return false;
}

bool KeyValueStore::JoinBatch(const std::string& key) {
  if (!InBatch()) return true;
  if (_db != nullptr && !_batch.Began) {
    // IMMEDIATE takes the write lock now, so the commit cannot find the file taken.
    char* message = nullptr;
    int code = sqlite3_exec(_db, "BEGIN IMMEDIATE", nullptr, nullptr, &message);
    std::string error = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    if (code != SQLITE_OK) {
      FailBatch("could not begin a transaction in " + _path.string() + ": " + error);
      return false;
    }
    _batch.Began = true;
  }
  if (_batch.Before.find(key) == _batch.Before.end()) {
    auto it = _entries.find(key);
    _batch.Before.emplace(key, it != _entries.end() ? std::optional<Value>(it->second) : std::nullopt);
  }
  ++_batch.Writes;
  return true;
}

void KeyValueStore::FailBatch(const std::string& why) {
  if (_db != nullptr && !sqlite3_get_autocommit(_db)) sqlite3_exec(_db, "ROLLBACK", nullptr, nullptr, nullptr);
  for (auto& [key, before] : _batch.Before) {
    if (before)
      _entries.insert_or_assign(key, std::move(*before));
    else
      _entries.erase(key);
  }
  Log::Error("A write batch of " + std::to_string(_batch.Writes) + " writes was rolled back (" + why +
             "); every entry it touched keeps its value from before the batch.");
  _batch.Before.clear();
  _batch.Began = false;
  _batch.Failed = true;
}

void KeyValueStore::BeginBatch() { ++_batch.Depth; }

bool KeyValueStore::EndBatch() {
  if (_batch.Depth > 1) {
    --_batch.Depth;
    return !_batch.Failed;
  }
  bool committed = !_batch.Failed;
  if (committed && _batch.Began) {
    char* message = nullptr;
    int code = sqlite3_exec(_db, "COMMIT", nullptr, nullptr, &message);
    std::string error = message != nullptr ? message : sqlite3_errstr(code);
    sqlite3_free(message);
    if (code != SQLITE_OK) {
      FailBatch("could not commit to " + _path.string() + ": " + error);
      committed = false;
    }
  }
  _batch = Batch{};
  return committed;
}

KeyValueStore::WriteBatch::WriteBatch(KeyValueStore& store) : _store(store), _generation(store._generation) {
  _store.BeginBatch();
}

bool KeyValueStore::WriteBatch::End() {
  if (_ended) return _result;
  _ended = true;
  // A reopened store has rolled this batch back already and may hold a batch of its own.
  _result = _generation == _store._generation && _store.EndBatch();
  return _result;
}

bool KeyValueStore::WriteBatch::Failed() const {
  if (_ended) return !_result;
  return _generation != _store._generation || _store._batch.Failed;
}

}  // namespace platform
