#pragma once
// Saving and loading whole records (StorageElement) as JSON text in the save store.
//
// Loading never fails the game: a key that was never saved gives a fresh record, and a stored
// text that is not a readable record of the class (cut short, hand-edited, from another class)
// gives a fresh record too, with an error line naming the key. The unreadable text is copied
// aside to "<key>.corrupt" before anything can overwrite it, so the progress it held can still
// be recovered by hand.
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
  // readable record; false when it holds something unreadable (logged and copied aside), after
  // which `record` may be half-read.
  static bool ReadStored(const std::string& key, StorageElement& record);

  // Where an unreadable record's text is kept.
  static std::string CorruptKey(const std::string& key) { return key + ".corrupt"; }
};

}  // namespace Tesk::Engine
