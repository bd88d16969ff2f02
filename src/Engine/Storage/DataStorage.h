#pragma once
// Saving and loading whole records (StorageElement) as JSON text in the save store.
//
// Loading never fails the game and never throws away what can be read:
//   - a key that was never saved gives a fresh record;
//   - a record whose fields are partly unreadable keeps every field that reads, and each bad
//     field takes its default, with a warning naming the key and the field;
//   - a stored text that is no record at all (cut short, not JSON, not an object) gives a fresh
//     record, with an error line naming the key;
// and in both damaged cases the stored text is copied aside before anything can overwrite it,
// to "<key>.corrupt", then "<key>.corrupt.2" and on up to kMaxCorruptCopies, so the progress
// it held can still be recovered by hand. A text already kept is not kept twice; once every
// place is taken the oldest copy makes room for the newest.
#include <concepts>
#include <string>

#include "Engine/Storage/StorageElement.h"

namespace Tesk::Engine {

class DataStorage {
 public:
  // Writes the record's fields as JSON under `saveKey`. False, with an error line, when the
  // record cannot be written or the store refused it; the stored value is then unchanged.
  static bool SaveData(const StorageElement& data, const std::string& saveKey);

  // The record stored under `loadKey`, or a record made with T(loadKey) when none is stored or
  // the stored one is unreadable (see above). Either way its key is `loadKey`. Nothing is
  // written under `loadKey`.
  template <class T>
    requires std::derived_from<T, StorageElement> && std::constructible_from<T, const std::string&>
  static T LoadData(const std::string& loadKey) {
    T record(loadKey);
    if (!ReadStored(loadKey, record)) record = T(loadKey);
    record.Initialize(loadKey);
    return record;
  }

  // Reads the text stored under `key` into `record`. True when the key holds nothing or a
  // record (bad fields, if any, keep their defaults and are logged); false when it holds
  // something that is no record (logged), after which `record` may be half-read. Damaged texts
  // are copied aside.
  static bool ReadStored(const std::string& key, StorageElement& record);

  // How many damaged texts of one record are kept.
  static constexpr int kMaxCorruptCopies = 5;
  // Where the n-th (from 1) damaged text of a record is kept.
  static std::string CorruptKey(const std::string& key, int n = 1) {
    return n <= 1 ? key + ".corrupt" : key + ".corrupt." + std::to_string(n);
  }
  // Copies `text` aside under the first free CorruptKey of `key` (see above); answers the key it
  // went to, or empty when it was already kept or could not be written.
  static std::string KeepCorruptCopy(const std::string& key, const std::string& text);
};

}  // namespace Tesk::Engine
