// The save store's costs: a durable SetInt (one committed, synced transaction per call) on a
// file, the same on a memory store, and GetInt, which reads the in-memory copy.
#include <benchmark/benchmark.h>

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
