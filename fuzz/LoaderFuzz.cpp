// Fuzzes the data-file loaders and the stored records: every input is loaded as an asset file
// (its "type" picks the loader, references reach the shipped assets) and read as a stored
// record. No input may crash, hang or leak; a bad one must fail as an AssetError (asset files)
// or give defaults (stored records). Any other exception escapes and is reported as a crash.
//
// Seeds: the shipped assets and fuzz/corpus/records (see `make fuzz`).
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "Engine/Storage/DataStorage.h"
#include "Engine/Storage/SerializableDateTime.h"
#include "Engine/Storage/StorageElement.h"
#include "platform/assets/AssetDatabase.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"
#include "platform/util/Math.h"
#include "scenes/GameSetup.h"

namespace {

struct Slot {
  int Cell = 0;
  float Angle = 0;
  template <class V>
  void Fields(V& v) {
    v("cell", Cell, platform::FieldRule::Required);
    v("angle", Angle);
  }
};

// A stored record with a field of every kind the codecs know.
struct FuzzRecord : Tesk::Engine::StorageElement {
  explicit FuzzRecord(const std::string& id) : StorageElement(id) {}
  int Cells = 4;
  float Scale = 1;
  bool Open = false;
  std::string Owner = "nobody";
  std::vector<int> Slots{1, 2};
  std::optional<int> Best;
  std::vector<Slot> Placed;
  platform::Vec2 At{};
  platform::Color Tint{1, 1, 1, 1};
  Tesk::Editor::SerializableDateTime OpenedAt;

  template <class V>
  void Fields(V& v) {
    v("cells", Cells);
    v("scale", Scale);
    v("open", Open);
    v("owner", Owner);
    v("slots", Slots);
    v("best", Best);
    v("placed", Placed);
    v("at", At);
    v("tint", Tint);
    v("openedAt", OpenedAt);
  }
  void WriteJson(nlohmann::json& out) const override { WriteRecordFields(*this, out); }
  void ReadJson(const platform::JsonReader& r, const nlohmann::json& in) override { ReadRecordFields(r, in, *this); }
};

platform::AssetDatabase* Database() {
  static platform::AssetDatabase database(platform::AssetDatabase::DefaultRoot());
  return &database;
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  vorlen::scenes::RegisterAssetTypes();
  platform::KeyValueStore::UseInMemory();
  // Every bad input logs; printing each line would slow the search to a crawl. No level is
  // above Error, so nothing reaches the console.
  platform::Log::SetConsoleLevel(static_cast<platform::LogLevel>(static_cast<int>(platform::LogLevel::Error) + 1));
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);

  platform::AssetDatabase& database = *Database();
  database.AddMemoryAsset("Fuzz/Input", text);
  try {
    database.Reload("Fuzz/Input");
  } catch (const platform::AssetError&) {
  }
  // Reload keeps replaced objects alive until Clear; clearing now and then bounds the memory.
  static int runs = 0;
  if (++runs % 256 == 0) database.Clear();

  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  store.SetString("Fuzz.Record", text);
  FuzzRecord record = Tesk::Engine::DataStorage::LoadData<FuzzRecord>("Fuzz.Record");
  // What was read must save again.
  Tesk::Engine::DataStorage::SaveData(record, "Fuzz.Saved");
  store.DeleteAll();
  return 0;
}
