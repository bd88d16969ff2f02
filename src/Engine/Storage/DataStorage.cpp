/*
 * Moves a record between its own JSON methods and the key-value store, turning exceptions raised
 * while writing or parsing into an error line and a false result.
 */
#include "Engine/Storage/DataStorage.h"

#include <exception>

#include "platform/assets/AssetError.h"
#include "platform/assets/Json.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

namespace Tesk::Engine {

bool DataStorage::SaveData(const StorageElement& data, const std::string& saveKey) {
  std::string text;
  try {
    nlohmann::json json;
    data.WriteJson(json);
    // The whole text is built before the store is touched, so a record that throws midway cannot
    // leave a partial save.
    text = json.dump();
  } catch (const std::exception& e) {
    platform::Log::Error("Stored record '" + saveKey + "' was not saved: " + e.what());
    return false;
  }
  return platform::KeyValueStore::Current().SetString(saveKey, text);
}

bool DataStorage::ReadStored(const std::string& key, StorageElement& record) {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  // A missing key counts as success: the record keeps the values it was constructed with, and
  // nothing is logged.
  if (!store.HasKey(key)) return true;
  const std::string text = store.GetString(key);
  std::string fault;
  try {
    const nlohmann::json json = platform::ParseJson(text, key);
    platform::JsonReader reader(json, key);
    record.ReadJson(reader, json);
    return true;
  } catch (const platform::AssetError& e) {
    fault = e.Pointer().empty() ? e.Detail() : e.Pointer() + ": " + e.Detail();
  } catch (const std::exception& e) {
    fault = e.what();
  }
  std::string line = "Stored record '" + key + "' is unreadable (" + fault + "); its defaults are used";
  // An empty text (a key of another kind reads as one) holds nothing worth keeping.
  if (!text.empty()) {
    const std::string aside = CorruptKey(key);
    line += store.SetString(aside, text) ? " and the stored text is kept under '" + aside + "'"
                                         : " and the stored text could not be copied aside";
  }
  // Logged after the copy attempt, so that one line reports both the fault and whether the text
  // was kept.
  platform::Log::Error(line);
  return false;
}

}  // namespace Tesk::Engine
