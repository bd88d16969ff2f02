// Stored JSON records: a round trip keeps the serialised fields and gives the key back; a key
// never saved gives a fresh record without writing; an unreadable stored text gives the record's
// defaults, an error line naming the key, and a copy of the text kept aside.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Storage/DataStorage.h"
#include "Engine/Storage/SerializableDateTime.h"
#include "Engine/Storage/StorageElement.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

using namespace Tesk::Engine;
using Tesk::Editor::SerializableDateTime;

namespace {

struct BagRecord : StorageElement {
  explicit BagRecord(const std::string& id) : StorageElement(id) {}
  int Cells = 4;
  std::string Owner = "nobody";
  std::vector<int> Slots{1, 2};
  SerializableDateTime OpenedAt;
  int NotSaved = 7;  // no field: never written, never read

  template <class V>
  void Fields(V& v) {
    v("cells", Cells);
    v("owner", Owner);
    v("slots", Slots);
    v("openedAt", OpenedAt);
  }
  void WriteJson(nlohmann::json& out) const override { WriteRecordFields(*this, out); }
  void ReadJson(const platform::JsonReader& r, const nlohmann::json& in) override { ReadRecordFields(r, in, *this); }
};

// A record class that adds nothing, as the backpack's stored record does.
struct EmptyRecord : StorageElement {
  explicit EmptyRecord(const std::string& id) : StorageElement(id) {}
};

class DataStorageTest : public ::testing::Test {
 protected:
  DataStorageTest() { platform::KeyValueStore::UseInMemory(); }
  ~DataStorageTest() override { platform::KeyValueStore::UseInMemory(); }
  platform::KeyValueStore& Store() { return platform::KeyValueStore::Current(); }
};

TEST_F(DataStorageTest, AKeyNeverSavedGivesAFreshRecordAndWritesNothing) {
  const BagRecord bag = DataStorage::LoadData<BagRecord>("Bag.Main");
  EXPECT_EQ(bag.ObjectId(), "Bag.Main");
  EXPECT_EQ(bag.Cells, 4);
  EXPECT_EQ(bag.Slots, (std::vector<int>{1, 2}));
  EXPECT_FALSE(Store().HasKey("Bag.Main"));
}

TEST_F(DataStorageTest, ARoundTripKeepsTheSerialisedFieldsAndGivesTheKeyBack) {
  BagRecord bag("Bag.Main");
  bag.Cells = 9;
  bag.Owner = "무기 상인";
  bag.Slots = {3, 5, 8};
  bag.OpenedAt.Set(*SerializableDateTime::ParseDateTime("2024-02-29 23:59:58"));
  bag.NotSaved = 99;
  ASSERT_TRUE(bag.SaveData());

  const nlohmann::json stored = nlohmann::json::parse(Store().GetString("Bag.Main"));
  EXPECT_FALSE(stored.contains("_objectId"));
  EXPECT_EQ(stored.dump().find("Bag.Main"), std::string::npos);  // the key is not in the JSON
  EXPECT_EQ(stored["openedAt"]["text"], "2024-02-29 23:59:58");

  // Saved under another key, loaded from there: the record learns its new key.
  ASSERT_TRUE(DataStorage::SaveData(bag, "Bag.Copy"));
  const BagRecord loaded = DataStorage::LoadData<BagRecord>("Bag.Copy");
  EXPECT_EQ(loaded.ObjectId(), "Bag.Copy");
  EXPECT_EQ(loaded.Cells, 9);
  EXPECT_EQ(loaded.Owner, "무기 상인");
  EXPECT_EQ(loaded.Slots, (std::vector<int>{3, 5, 8}));
  EXPECT_EQ(loaded.OpenedAt.ToString(), "2024-02-29 23:59:58");
  EXPECT_EQ(loaded.NotSaved, 7);

  EmptyRecord empty("Bag.Empty");
  ASSERT_TRUE(empty.SaveData());
  EXPECT_EQ(Store().GetString("Bag.Empty"), "{}");
  EXPECT_EQ(DataStorage::LoadData<EmptyRecord>("Bag.Empty").ObjectId(), "Bag.Empty");
}

TEST_F(DataStorageTest, FieldsOfAnotherVersionAreSkippedAndMissingOnesKeepTheirDefaults) {
  Store().SetString("Bag.Old", R"({"cells": 6, "retired": true})");
  platform::LogCapture log;
  const BagRecord bag = DataStorage::LoadData<BagRecord>("Bag.Old");
  EXPECT_EQ(bag.Cells, 6);
  EXPECT_EQ(bag.Owner, "nobody");
  EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
}

TEST_F(DataStorageTest, AnUnreadableRecordGivesItsDefaultsALogLineAndACopyAside) {
  const char* texts[] = {
      "{\"cells\": 6, \"owner\": ",          // cut short
      "not json",                            // not JSON at all
      "null",                                // no record
      "[4, 5]",                              // not an object
      R"({"cells": 6, "owner": 12})",        // a field of the wrong kind, after a good one
      R"({"cells": 6, "cells": 7})",         // a repeated key
      R"({"slots": [1, "two"]})",            // a bad element
  };
  for (const char* text : texts) {
    SCOPED_TRACE(text);
    Store().DeleteAll();
    Store().SetString("Bag.Main", text);
    platform::LogCapture log;
    const BagRecord bag = DataStorage::LoadData<BagRecord>("Bag.Main");
    EXPECT_EQ(bag.ObjectId(), "Bag.Main");
    // Wholly the defaults, even where part of the text was read before the fault.
    EXPECT_EQ(bag.Cells, 4);
    EXPECT_EQ(bag.Owner, "nobody");
    EXPECT_EQ(bag.Slots, (std::vector<int>{1, 2}));
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Stored record 'Bag.Main'"));
    EXPECT_EQ(Store().GetString("Bag.Main.corrupt"), text);
    EXPECT_EQ(Store().GetString("Bag.Main"), text);  // left as it was until the next save
  }
}

TEST_F(DataStorageTest, AKeyHoldingANumberReadsAsUnreadableWithNothingToKeep) {
  Store().SetInt("Bag.Main", 3);
  platform::LogCapture log;
  EXPECT_EQ(DataStorage::LoadData<BagRecord>("Bag.Main").Cells, 4);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "'Bag.Main'"));
  EXPECT_FALSE(Store().HasKey("Bag.Main.corrupt"));
}

TEST(SerializableDateTimeTest, StartsAtTheSmallestDateAndFollowsSet) {
  SerializableDateTime date;
  EXPECT_EQ(date.ToString(), "0001-01-01 00:00:00");
  EXPECT_EQ(date.text, "0001-01-01 00:00:00");
  const Tesk::Editor::DateTime later = *SerializableDateTime::ParseDateTime("2025-12-31 07:05:09");
  SerializableDateTime converted = later;
  EXPECT_EQ(converted.text, "2025-12-31 07:05:09");
  date.Set(later);
  EXPECT_EQ(date, converted);
}

TEST(SerializableDateTimeTest, TextThatDoesNotParseKeepsTheValueAndIsRewritten) {
  const char* bad[] = {"", "yesterday", "2024-02-30 10:00:00", "2023-02-29 10:00:00", "2024-01-01 24:00:00",
                       "2024-01-01 10:60:00", "2024-1-1 10:00:00", "2024-01-01T10:00:00", "0000-01-01 00:00:00"};
  for (const char* text : bad) {
    SCOPED_TRACE(text);
    SerializableDateTime date(*SerializableDateTime::ParseDateTime("2024-05-06 07:08:09"));
    date.text = text;
    date.OnAfterDeserialize();
    EXPECT_EQ(date.ToString(), "2024-05-06 07:08:09");
    EXPECT_EQ(date.text, "2024-05-06 07:08:09");
  }
  SerializableDateTime date;
  date.text = "2024-02-29 12:34:56";
  date.OnAfterDeserialize();
  EXPECT_EQ(date.ToString(), "2024-02-29 12:34:56");
}

}  // namespace
