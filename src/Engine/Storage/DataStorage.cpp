/*
 * Turns records into JSON text for the key-value store and back, and keeps damaged text from being
 * lost. Saving builds the whole text before it touches the store. Loading parses the text and lets
 * the record read itself through a StoredRecordReader, which collects bad fields instead of
 * stopping at the first. Both damaged outcomes pass through KeepCorruptCopy, and the result tells
 * LoadData whether to keep the record or build a new one.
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
    // dump() throws on a string that is not valid UTF-8, so it must stay inside the try, ahead of
    // the store write.
    text = json.dump();
  } catch (const std::exception& e) {
    platform::Log::Error("Stored record '" + saveKey + "' was not saved: " + e.what());
    return false;
  }
  return platform::KeyValueStore::Current().SetString(saveKey, text);
}

bool DataStorage::ReadStored(const std::string& key, StorageElement& record) {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  // A missing key counts as success: the record keeps the values its constructor gave it.
  if (!store.HasKey(key)) return true;
  const std::string text = store.GetString(key);
  std::string fault;
  try {
    const nlohmann::json json = platform::ParseJson(text, key);
    StoredRecordReader reader(json, key);
    record.ReadJson(reader, json);
    if (reader.BadFields().empty()) return true;
    const std::string aside = KeepCorruptCopy(key, text);
    for (const auto& bad : reader.BadFields())
      platform::Log::Warning("Stored record '" + key + "': field '" + bad.Name + "' is unreadable (" + bad.Problem +
                             "); it takes its default and the other fields keep their values" +
                             (aside.empty() ? "" : "; the stored text is kept under '" + aside + "'") + ".");
    return true;
  } catch (const platform::AssetError& e) {
    fault = e.Pointer().empty() ? e.Detail() : e.Pointer() + ": " + e.Detail();
  } catch (const std::exception& e) {
    fault = e.what();
  }
  std::string line = "Stored record '" + key + "' is unreadable (" + fault + "); its defaults are used";
  // An empty text (a key of another kind reads as one) holds nothing worth keeping.
  if (!text.empty()) {
    const std::string aside = KeepCorruptCopy(key, text);
    line += aside.empty() ? "" : " and the stored text is kept under '" + aside + "'";
  }
  platform::Log::Error(line);
  return false;
}

std::string DataStorage::KeepCorruptCopy(const std::string& key, const std::string& text) {
  platform::KeyValueStore& store = platform::KeyValueStore::Current();
  // The first gap is only remembered, because a later place may already hold this text. With
  // places 1 and 3 taken, free becomes 2, yet 3 to 5 are still compared.
  int free = 0;
  for (int n = 1; n <= kMaxCorruptCopies; ++n) {
    const std::string copy = CorruptKey(key, n);
    if (!store.HasKey(copy)) {
      if (free == 0) free = n;
      continue;
    }
    if (store.GetString(copy) == text) return {};  // kept already, by an earlier load
  }
  if (free != 0) {
    if (store.SetString(CorruptKey(key, free), text)) return CorruptKey(key, free);
    platform::Log::Error("The damaged text of stored record '" + key + "' could not be copied aside.");
    return {};
  }
  // Every place is taken: the oldest copy goes, the others move up one, the newest comes last.
  bool moved = true;
  {
    platform::KeyValueStore::WriteBatch batch(store);
    // Ascending order matters: each place is read before it is overwritten. With five places, 2
    // moves to 1, then 3 to 2, up to 5 to 4, which leaves 5 for the new text.
    for (int n = 1; n < kMaxCorruptCopies; ++n) moved &= store.SetString(CorruptKey(key, n), store.GetString(CorruptKey(key, n + 1)));
    moved &= store.SetString(CorruptKey(key, kMaxCorruptCopies), text);
    moved &= batch.End();
  }
  if (!moved) {
    platform::Log::Error("The damaged text of stored record '" + key + "' could not be copied aside.");
    return {};
  }
  platform::Log::Info("Stored record '" + key + "' has " + std::to_string(kMaxCorruptCopies) +
                      " damaged copies kept already; the oldest was dropped to keep the newest.");
  return CorruptKey(key, kMaxCorruptCopies);
}

}  // namespace Tesk::Engine
