// The save store's costs: a durable SetInt (one committed, synced transaction per call) on a
// file, beside the same commit made with SQLite alone on a table without the store's value
// checks (the floor the store's own work sits on); a batch of writes in one transaction; the
// same on a memory store; and GetInt, which reads the in-memory copy.
#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/store/KeyValueStore.h"

namespace {

// A fresh folder for one benchmark, removed with its files afterwards.
class BenchDir {
 public:
  BenchDir() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vorlen-bench-XXXXXX").string();
    std::vector<char> buffer(pattern.begin(), pattern.end());
    buffer.push_back('\0');
    if (mkdtemp(buffer.data()) != nullptr) _path = buffer.data();
  }
  ~BenchDir() {
    std::error_code ignored;
    if (!_path.empty()) std::filesystem::remove_all(_path, ignored);
  }
  BenchDir(const BenchDir&) = delete;
  BenchDir& operator=(const BenchDir&) = delete;
  std::filesystem::path File() const { return _path / "save.db"; }

 private:
  std::filesystem::path _path;
};

void BM_KeyValueStoreSetIntFile(benchmark::State& state) {
  BenchDir dir;
  platform::KeyValueStore store(dir.File());
  if (!store.IsPersistent()) {
    state.SkipWithError("the save file could not be opened");
    return;
  }
  int gold = 0;
  // A new value every time, so every call commits.
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("gold", ++gold));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreSetIntFile)->Unit(benchmark::kMicrosecond);

// One upsert per synced commit on a table of the same shape, WAL journal, synchronous=FULL and
// exclusive locking as the store uses, but no value checks.
void BM_RawWalCommit(benchmark::State& state) {
  BenchDir dir;
  sqlite3* db = nullptr;
  if (sqlite3_open(dir.File().c_str(), &db) != SQLITE_OK ||
      sqlite3_exec(db,
                   "PRAGMA locking_mode = EXCLUSIVE; PRAGMA synchronous = FULL; PRAGMA journal_mode = WAL;"
                   "CREATE TABLE entries (key BLOB PRIMARY KEY NOT NULL, kind INTEGER NOT NULL, value ANY)"
                   " STRICT, WITHOUT ROWID;",
                   nullptr, nullptr, nullptr) != SQLITE_OK) {
    state.SkipWithError("the raw database could not be opened");
    sqlite3_close(db);
    return;
  }
  sqlite3_stmt* upsert = nullptr;
  sqlite3_prepare_v3(db,
                     "INSERT INTO entries (key, kind, value) VALUES (?1, ?2, ?3) "
                     "ON CONFLICT (key) DO UPDATE SET kind = excluded.kind, value = excluded.value",
                     -1, SQLITE_PREPARE_PERSISTENT, &upsert, nullptr);
  int gold = 0;
  for (auto _ : state) {
    sqlite3_bind_blob(upsert, 1, "gold", 4, SQLITE_STATIC);
    sqlite3_bind_int(upsert, 2, 0);
    sqlite3_bind_int(upsert, 3, ++gold);
    benchmark::DoNotOptimize(sqlite3_step(upsert));
    sqlite3_reset(upsert);
  }
  sqlite3_finalize(upsert);
  sqlite3_close(db);
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RawWalCommit)->Unit(benchmark::kMicrosecond);

// A battle result's worth of writes (rewards, clear, display values) in one batch.
void BM_KeyValueStoreBatchOf8File(benchmark::State& state) {
  BenchDir dir;
  platform::KeyValueStore store(dir.File());
  if (!store.IsPersistent()) {
    state.SkipWithError("the save file could not be opened");
    return;
  }
  const std::string keys[8] = {"Gold", "Soul", "Exp", "Clear.1", "Display.Gold", "Display.Soul", "Display.Exp", "Level"};
  int value = 0;
  for (auto _ : state) {
    platform::KeyValueStore::WriteBatch batch(store);
    ++value;
    for (const auto& key : keys) store.SetInt(key, value);
    benchmark::DoNotOptimize(batch.End());
  }
  state.SetItemsProcessed(state.iterations() * 8);
}
BENCHMARK(BM_KeyValueStoreBatchOf8File)->Unit(benchmark::kMicrosecond);

void BM_KeyValueStoreSetIntMemory(benchmark::State& state) {
  platform::KeyValueStore store;
  int gold = 0;
  for (auto _ : state) benchmark::DoNotOptimize(store.SetInt("gold", ++gold));
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreSetIntMemory);

// Reads among as many keys as a save holds (resources, stage clears, flags, settings).
void BM_KeyValueStoreGetInt(benchmark::State& state) {
  BenchDir dir;
  platform::KeyValueStore store(dir.File());
  const int keys = static_cast<int>(state.range(0));
  std::vector<std::string> names;
  for (int i = 0; i < keys; ++i) {
    names.push_back("Stage.Clear." + std::to_string(i));
    store.SetInt(names.back(), i);
  }
  size_t next = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(store.GetInt(names[next]));
    next = next + 1 == names.size() ? 0 : next + 1;
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_KeyValueStoreGetInt)->Arg(16)->Arg(512);

}  // namespace
