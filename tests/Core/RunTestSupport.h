#pragma once
// Shared by the run-gameplay tests: registration of every asset class the run reads, a database
// over an empty folder that tests fill with in-memory files, and a look at the error a load
// gives.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "Engine/EngineAssets.h"
#include "Global/RunAssets.h"
#include "StateChannels/CollectionAssets.h"
#include "StateChannels/StateChannelAssets.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/assets/AssetError.h"
#include "platform/store/KeyValueStore.h"

namespace runtest {

inline void RegisterAll() {
  Tesk::Tools::RegisterStateChannelAssets();
  Tesk::Tools::RegisterCollectionAssets();
  Tesk::Engine::RegisterEngineAssets();
  Vorlen::RegisterRunAssets();
}

inline std::filesystem::path ShippedAssetsRoot() { return std::filesystem::path(VORLEN_SOURCE_DIR) / "assets"; }

// The error a load of `id` throws, or nothing when it loads.
inline std::optional<platform::AssetError> LoadError(platform::AssetDatabase& db, const std::string& id) {
  try {
    db.LoadAny(id);
  } catch (const platform::AssetError& error) {
    return error;
  }
  return std::nullopt;
}

class MemoryAssetsTest : public ::testing::Test {
 protected:
  MemoryAssetsTest() : db(std::filesystem::temp_directory_path() / "vorlen-run-tests-no-files") {
    RegisterAll();
    platform::KeyValueStore::UseInMemory();
  }

  template <class T>
  T* Add(const std::string& id, const std::string& json) {
    db.AddMemoryAsset(id, json);
    return db.Load<T>(id);
  }

  platform::AssetDatabase db;
};

}  // namespace runtest
