#pragma once
// The game's save store: integers, floats and texts under text keys, kept in one SQLite file.
//
// What the game saves here is the player's progress and settings, so the store is built never
// to lose an acknowledged write:
//   - every Set/Delete is its own committed transaction, synced to disk (WAL journal,
//     synchronous=FULL) before the call returns, so it survives a process kill or a power cut;
//   - writes that belong together (a reward paid and the clear it was paid for) go in one
//     WriteBatch: they reach the file together or not at all;
//   - a file that is not a database, fails its integrity check or holds another schema is
//     first scanned page by page for every entry still readable (SaveFileSalvage.h), then moved
//     aside to "<file>.corrupt-<UTC timestamp>" (never overwritten; the newest five such copies
//     are kept), and a new file begins holding what was read; one error line names both paths
//     and says how many entries were kept and what was lost;
//   - a write-ahead log beside the file with no valid header (which SQLite would silently
//     overwrite) is moved aside the same way before the file opens;
//   - an empty (0-byte) file begins a new save with a warning, since a file that once held
//     progress must not lose it without a word;
//   - when no file can be used at all (folder cannot be created, file locked by another running
//     game, move-aside failed), the store runs in memory and logs an error; nothing crashes.
//
// Reads are answered from an in-memory copy of every entry, loaded when the file opens and
// updated only after a write has been committed, so a read always answers what is on disk.
// While open, the store holds the file exclusively: no other process can change it under the
// copy. A memory store is that copy alone.
//
// Keys and text values are arbitrary bytes (UTF-8 or not, embedded NULs included); they are
// bound as statement parameters and stored as SQLite blobs, never spliced into SQL.
//
// Each key holds one entry of one kind. A Get of another kind than the one stored answers the
// caller's default (GetInt on a text entry answers the default, not a parse of the text); a Set
// of another kind replaces the entry and its kind.
//
// Main thread only; nothing is locked.
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <variant>

#include "platform/store/StoredEntry.h"

struct sqlite3;
struct sqlite3_stmt;

namespace platform {

class KeyValueStore {
 public:
  class WriteBatch;

  // An empty store in memory.
  KeyValueStore();
  // The store kept in the file at `path` (created with its folders as needed); see OpenFile.
  explicit KeyValueStore(const std::filesystem::path& path);
  ~KeyValueStore();
  KeyValueStore(const KeyValueStore&) = delete;
  KeyValueStore& operator=(const KeyValueStore&) = delete;

  // The process-wide store the game reads and writes. It is one object for the whole process:
  // OpenDefault, OpenAt and UseInMemory reopen it in place, so references stay valid. Until one
  // of them is called it is an empty memory store, and the first use says so with an error line
  // (the game should have opened its save file first).
  static KeyValueStore& Current();
  // Opens Current() on DefaultPath().
  static void OpenDefault();
  // Opens Current() on the file at `path`.
  static void OpenAt(const std::filesystem::path& path);
  // Makes Current() a fresh, empty memory store (for tests).
  static void UseInMemory();
  // The save file in the user's data folder: $VORLEN_DATA_DIR if set, else
  // $XDG_DATA_HOME/vorlen (when that is an absolute path), else ~/.local/share/vorlen;
  // file save.db. Empty when no home folder can be found.
  static std::filesystem::path DefaultPath();

  // Closes what is open and opens the file at `path`, creating it and its folders as needed.
  // A corrupt file is moved aside and a new one begins with the entries still readable in it;
  // if no file can be used at all the store falls back to memory (holding those entries). Either
  // way an error line says what happened.
  void OpenFile(const std::filesystem::path& path);
  // Closes what is open and becomes an empty memory store.
  void OpenMemory();

  // True when entries reach a file; false for a memory store, chosen or fallen back to.
  bool IsPersistent() const { return _db != nullptr; }
  // The file in use; empty for a memory store.
  const std::filesystem::path& Path() const { return _path; }

  bool HasKey(const std::string& key) const;
  // The kind of the entry under `key`; none when the key is absent.
  std::optional<StoredKind> KindOf(const std::string& key) const;
  int GetInt(const std::string& key, int defaultValue = 0) const;
  float GetFloat(const std::string& key, float defaultValue = 0) const;
  std::string GetString(const std::string& key, std::string defaultValue = "") const;

  // Each returns once the write is committed and synced, true then; false (with an error line,
  // the store unchanged) when the write could not be committed, for example on a full disk.
  // Writing the value a key already holds commits nothing new and answers true. A memory store
  // always answers true.
  bool SetInt(const std::string& key, int value);
  bool SetFloat(const std::string& key, float value);
  bool SetString(const std::string& key, const std::string& value);
  bool DeleteKey(const std::string& key);
  bool DeleteAll();

  // True while a WriteBatch is open on this store.
  bool InBatch() const { return _batch.Depth > 0; }

 private:
  using Value = StoredValue;
  struct Statements;

  // The open batch: how many scopes are nested, whether its transaction has begun (on its first
  // write) and, for every key it touched, the entry as it was before, to undo a failed batch.
  struct Batch {
    int Depth = 0;
    bool Began = false;
    bool Failed = false;
    int Writes = 0;
    std::unordered_map<std::string, std::optional<Value>> Before;
  };

  bool Write(const std::string& key, Value value);
  // Called before a write changes `key`: joins the open batch, beginning its transaction and
  // remembering the entry's old value. False when the write must not go ahead.
  bool JoinBatch(const std::string& key);
  // True, with an error line, when a failed batch is open: its remaining writes are refused.
  bool RefusedByBatch(const std::string& key) const;
  // Logs a write the file refused and fails the open batch, if any; answers false.
  bool WriteFailed(const std::string& line);
  // A write inside the batch failed, or its commit did: rolls the transaction back, restores
  // every entry the batch touched and marks it failed.
  void FailBatch(const std::string& why);
  void BeginBatch();
  bool EndBatch();
  void Close();
  // Opens and checks the file; on failure returns false with `reason` set and `corrupt` telling
  // whether the file itself is bad (rather than unreachable or in use).
  bool TryOpenFile(const std::filesystem::path& path, std::string& reason, bool& corrupt);
  // Moves a write-ahead log with no valid header aside; answers where to, empty when it did not.
  std::string SetAsideDamagedLog(const std::filesystem::path& path);
  // A save file of 0 bytes holds nothing to lose, but one that once held progress would lose it
  // without a word: a warning names it.
  void WarnIfEmpty(const std::filesystem::path& path);
  // Read-only: is the file ours, or a new one (`fresh`) that CreateSchema may fill?
  bool CheckSchema(std::string& reason, bool& corrupt, bool& fresh);
  bool CreateSchema(std::string& reason, bool& corrupt);
  // Brings the table of a file made by an older build under the current value checks.
  bool RebuildOlderTable(std::string& reason, bool& corrupt);
  bool LoadEntries(std::string& reason, bool& corrupt);
  bool PrepareStatements(std::string& reason, bool& corrupt);

  sqlite3* _db = nullptr;
  std::unique_ptr<Statements> _statements;
  std::filesystem::path _path;
  std::unordered_map<std::string, Value> _entries;
  Batch _batch;
  // Counts the connections opened and closed, so a batch begun before a reopen knows it is gone.
  unsigned long _generation = 0;
};

// One scope of a write batch on a store:
//
//   {
//     KeyValueStore::WriteBatch batch(store);
//     store.SetInt("Gold", gold + reward);
//     store.SetInt("Clear.Stage1", 1);
//   }  // both committed here, in one synced transaction
//
// Every Set and Delete made on the store while a scope is open is part of one transaction,
// committed when the outermost scope ends; a scope opened inside another joins it. Reads inside
// the batch answer its writes. If a write of the batch or its commit fails, the whole batch is
// rolled back at once, every entry it touched answers its old value again, an error line says
// so, and the remaining writes of the batch are refused (they answer false), so the file never
// holds part of it. A process killed mid-batch leaves none of its writes in the file.
//
// Closing or reopening the store while a batch is open rolls the batch back. A scope must not
// outlive its store.
class KeyValueStore::WriteBatch {
 public:
  explicit WriteBatch(KeyValueStore& store);
  ~WriteBatch() { End(); }
  WriteBatch(const WriteBatch&) = delete;
  WriteBatch& operator=(const WriteBatch&) = delete;

  // Ends this scope now rather than at its destruction; the outermost scope commits. True when
  // the batch is sound: committed (outermost scope) or still able to commit (inner scope).
  // Ending a scope twice answers what the first end answered.
  bool End();
  // True once the batch was rolled back.
  bool Failed() const;

 private:
  KeyValueStore& _store;
  unsigned long _generation;
  bool _ended = false;
  bool _result = true;
};

}  // namespace platform
