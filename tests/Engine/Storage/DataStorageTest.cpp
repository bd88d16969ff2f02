// Stored JSON records: a round trip keeps the serialised fields and gives the key back; a key
// never saved gives a fresh record without writing; a stored text that is no record gives the
// record's defaults and an error line naming the key, a bad field its own default and a warning
// naming the field; every damaged text is kept aside, each once, up to the newest five.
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

TEST_F(DataStorageTest, ATextThatIsNoRecordGivesItsDefaultsALogLineAndACopyAside) {
  std::string deep = R"({"cells": 6, "slots": )";
  deep.append(1'000'000, '[');
  deep += "1";
  deep.append(1'000'000, ']');
  deep += R"(, "owner": 12})";
  const std::string texts[] = {
      "{\"cells\": 6, \"owner\": ",    // cut short
      "not json",                         // not JSON at all
      "null",                             // no record
      "[4, 5]",                           // not an object
      R"({"cells": 6, "cells": 7})",      // a repeated key
      R"({"cells": 6, "owner": 1e999})",  // a number no double holds
      deep,                               // nested a million levels deep, a bad field after
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text.substr(0, 40));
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
    EXPECT_TRUE(Store().GetString("Bag.Main.corrupt") == text);
    EXPECT_TRUE(Store().GetString("Bag.Main") == text);  // left as it was until the next save
  }
}

TEST_F(DataStorageTest, ABadFieldTakesItsDefaultWithAWarningAndTheOtherFieldsKeepTheirValues) {
  struct Case {
    const char* Text;
    const char* Field;
    int Cells;
    const char* Owner;
    std::vector<int> Slots;
  };
  const Case cases[] = {
      {R"({"cells": 6, "owner": 12, "slots": [7]})", "owner", 6, "nobody", {7}},
      {R"({"cells": "six", "owner": "상인", "slots": [7]})", "cells", 4, "상인", {7}},
      {R"({"cells": 6, "owner": "상인", "slots": [1, "two", 3]})", "slots", 6, "상인", {1, 2}},
      {R"({"cells": 2147483648, "owner": "상인"})", "cells", 4, "상인", {1, 2}},
      {R"({"cells": 6, "openedAt": 5})", "openedAt", 6, "nobody", {1, 2}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Text);
    Store().DeleteAll();
    Store().SetString("Bag.Main", c.Text);
    platform::LogCapture log;
    const BagRecord bag = DataStorage::LoadData<BagRecord>("Bag.Main");
    EXPECT_EQ(bag.Cells, c.Cells);
    EXPECT_EQ(bag.Owner, c.Owner);
    EXPECT_EQ(bag.Slots, c.Slots);
    EXPECT_EQ(log.Count(platform::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(platform::LogLevel::Warning), 1);
    EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "'Bag.Main': field '" + std::string(c.Field) + "'"));
    EXPECT_EQ(Store().GetString("Bag.Main.corrupt"), c.Text);
  }
}

TEST_F(DataStorageTest, EachDamagedTextIsKeptOnceUpToTheNewestFive) {
  auto damage = [&](int n) {
    Store().SetString("Bag.Main", "damaged text " + std::to_string(n));
    DataStorage::LoadData<BagRecord>("Bag.Main");
  };
  damage(1);
  damage(2);
  damage(2);  // loaded again before any save: kept once
  EXPECT_EQ(Store().GetString("Bag.Main.corrupt"), "damaged text 1");
  EXPECT_EQ(Store().GetString("Bag.Main.corrupt.2"), "damaged text 2");
  EXPECT_FALSE(Store().HasKey("Bag.Main.corrupt.3"));
  for (int n = 3; n <= 7; ++n) damage(n);
  for (int slot = 1; slot <= DataStorage::kMaxCorruptCopies; ++slot)
    EXPECT_EQ(Store().GetString(DataStorage::CorruptKey("Bag.Main", slot)), "damaged text " + std::to_string(slot + 2));
  EXPECT_FALSE(Store().HasKey("Bag.Main.corrupt.6"));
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
