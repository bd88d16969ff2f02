// Stored variables: every read and write goes to the save store at once, so values are shared by
// key and survive reopening the store; the key is required.
#include <gtest/gtest.h>

#include <any>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "ChannelTestSupport.h"
#include "StateChannels/StoredVariables.h"
#include "platform/store/KeyValueStore.h"
#include "platform/util/Log.h"

using namespace Tesk::Tools;
using channeltest::MemoryAssets;
using channeltest::Recorder;
using Calls = std::vector<std::string>;
using platform::KeyValueStore;

namespace {

class StoredVariableTest : public ::testing::Test {
 protected:
  // The current store is shared by the whole process and several tests reuse the key "Gold", so
  // each test must start from an empty one, or a value left by another test would hide the
  // default.
  void SetUp() override { KeyValueStore::UseInMemory(); }
  // Also covers a test that stops early while its file store is still open.
  void TearDown() override { KeyValueStore::UseInMemory(); }

  // The JSON is joined without escaping, so the key must hold no quotes or backslashes. Int("A",
  // "Shared", 1) loads {"type": "StoredVariableInt", "key": "Shared", "value": 1}.
  StoredVariableInt* Int(const std::string& id, const std::string& key, int fallback) {
    return assets.Load<StoredVariableInt>(id, R"({"type": "StoredVariableInt", "key": ")" + key + R"(", "value": )" +
                                                  std::to_string(fallback) + "}");
  }
  MemoryAssets assets;
};

TEST_F(StoredVariableTest, AnAbsentKeyAnswersTheDefaultAndStaysAbsent) {
  StoredVariableInt* gold = Int("Player/Gold", "Gold", 100);
  EXPECT_EQ(gold->Value(), 100);
  // Read twice, because a first read that wrote the default back would still answer 100; the
  // HasKey check below rules that out too.
  EXPECT_EQ(gold->Value(), 100);
  EXPECT_EQ(std::any_cast<int>(gold->BaseValue()), 100);
  EXPECT_FALSE(KeyValueStore::Current().HasKey("Gold"));
}

TEST_F(StoredVariableTest, VariablesWithOneKeyShareTheStoredValue) {
  StoredVariableInt* a = Int("A", "Shared", 1);
  StoredVariableInt* b = Int("B", "Shared", 2);
  // The defaults differ on purpose: with nothing stored each variable answers its own, and after
  // the single write through one of them both answer 5.
  EXPECT_EQ(a->Value(), 1);
  EXPECT_EQ(b->Value(), 2);
  a->SetValue(5);
  EXPECT_EQ(a->Value(), 5);
  EXPECT_EQ(b->Value(), 5);
  EXPECT_EQ(KeyValueStore::Current().GetInt("Shared"), 5);
}

TEST_F(StoredVariableTest, SettingWritesAndNotifiesEveryTimeAndBaseValueWritesSilently) {
  StoredVariableInt* sound = Int("Settings/Sound", "Sound", 1);
  Recorder<int> r;
  r.Attach(*sound);
  sound->SetValue(0);
  // Setting an equal value is not skipped, so two sets of 0 give two untyped and two typed calls.
  sound->SetValue(0);
  EXPECT_EQ(r.Calls, (Calls{"u", "t", "u", "t"}));

  r.Clear();
  sound->SetBaseValue(std::any(1));
  EXPECT_TRUE(r.Calls.empty());
  // Asks the store directly, since the variable's default is also 1 and would hide a lost write;
  // the fallback -1 makes a missing entry visible.
  EXPECT_EQ(KeyValueStore::Current().GetInt("Sound", -1), 1);
  // RaiseEvent reads the store afresh, here after a write that bypassed the variable.
  KeyValueStore::Current().SetInt("Sound", 7);
  sound->RaiseEvent();
  EXPECT_EQ(r.Values, (std::vector<int>{7}));

  EXPECT_THROW(sound->SetBaseValue(std::any(std::string("on"))), TypeMismatchError);
  // The type is checked before anything is written, so the 7 stays.
  EXPECT_EQ(KeyValueStore::Current().GetInt("Sound", -1), 7);
}

TEST_F(StoredVariableTest, ValuesSurviveReopeningTheStore) {
  // The process id keeps test runs at the same time out of each other's folder, and the removal
  // below clears leftovers from an earlier process with the same id.
  const std::filesystem::path folder =
      std::filesystem::temp_directory_path() / ("vorlen-stored-" + std::to_string(::getpid()));
  std::filesystem::remove_all(folder);
  const std::filesystem::path file = folder / "save.db";
  KeyValueStore::OpenAt(file);
  // Stops here if the store is not on disk, as the checks below would then say nothing about
  // reopening.
  ASSERT_TRUE(KeyValueStore::Current().IsPersistent());

  auto* soul = Int("Player/Soul", "Soul", 0);
  auto* volume = assets.Load<StoredVariableFloat>("Settings/Volume",
                                                  R"({"type": "StoredVariableFloat", "key": "Volume", "value": 1})");
  auto* language = assets.Load<StoredVariableString>(
      "Settings/Language", R"({"type": "StoredVariableString", "key": "Language", "value": "none"})");
  // Each value differs from its variable's default (42 against 0, 0.5 against 1, "kor" against
  // "none"), so a fallback cannot pass for a saved value.
  soul->SetValue(42);
  volume->SetValue(0.5f);
  language->SetValue("kor");

  KeyValueStore::UseInMemory();  // closes the file
  // The same object that was set to 42 answers its default here, which shows that it keeps no copy
  // of the stored value.
  EXPECT_EQ(soul->Value(), 0);
  KeyValueStore::OpenAt(file);
  EXPECT_EQ(soul->Value(), 42);
  EXPECT_EQ(volume->Value(), 0.5f);
  EXPECT_EQ(language->Value(), "kor");

  // Leave the file before deleting its folder, since some systems refuse to remove an open file.
  KeyValueStore::UseInMemory();
  std::filesystem::remove_all(folder);
}

TEST_F(StoredVariableTest, AMissingOrEmptyKeyFailsTheLoadNamingTheAsset) {
  const char* texts[] = {
      R"({"type": "StoredVariableInt", "value": 3})",
      R"({"type": "StoredVariableInt", "key": "", "value": 3})",
      R"({"type": "StoredVariableString", "key": 5})",
  };
  for (const char* text : texts) {
    // All three texts use the same asset name, so each gets its own database.
    MemoryAssets fresh;
    fresh.Database().AddMemoryAsset("Player/Exp", text);
    try {
      fresh.Database().LoadAny("Player/Exp");
      ADD_FAILURE() << "loaded: " << text;
    } catch (const platform::AssetError& e) {
      EXPECT_EQ(e.File(), "memory:Player/Exp.json") << text;
      // A missing, an empty and a wrongly typed key are all reported at the same place.
      EXPECT_EQ(e.Pointer(), "/key") << text;
    }
  }
}

TEST_F(StoredVariableTest, SavingKeepsTheKeyAndTheDefault) {
  StoredVariableInt* gold = Int("Player/Gold", "Gold", 100);
  gold->SetValue(3);
  // The 3 went to the store only; the saved data still has the default 100.
  EXPECT_EQ(gold->SaveToJson(), nlohmann::json::parse(R"({"type": "StoredVariableInt", "key": "Gold", "value": 100})"));
}

}  // namespace

namespace {

// What the save holds is never replaced or answered oddly without a word, and a value read every
// frame says so once.
TEST_F(StoredVariableTest, AnEntryOfAnotherKindOrTextThatIsNotUtf8IsNamedInAWarningOnce) {
  StoredVariableInt* gold = Int("Player/Gold", "Gold", 100);
  auto* language = assets.Load<StoredVariableString>(
      "Settings/Language", R"({"type": "StoredVariableString", "key": "Language", "value": "none"})");
  KeyValueStore& store = KeyValueStore::Current();
  // The text looks like a number but is not converted: the reads below answer the default 100.
  store.SetString("Gold", "1250");
  // The bytes 0xff and 0xfe never occur in valid UTF-8. Unlike the wrong kind above, this text is
  // still returned unchanged.
  store.SetString("Language", "\xff\xfe garbage");

  platform::LogCapture log;
  for (int frame = 0; frame < 3; ++frame) {
    EXPECT_EQ(gold->Value(), 100);
    EXPECT_EQ(language->Value(), "\xff\xfe garbage");
  }
  // Six reads, but one warning for each variable.
  EXPECT_EQ(log.Count(platform::LogLevel::Warning), 2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Stored variable 'Gold': the save holds a text under this key, not an integer"));
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Stored variable 'Language': the saved text is not valid UTF-8"));

  log.Clear();
  gold->SetValue(7);
  // The earlier warning about reading this key does not silence the one about replacing its entry.
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "Stored variable 'Gold': setting it replaces a text"));
  EXPECT_EQ(gold->Value(), 7);
  // Sound values say nothing.
  log.Clear();
  language->SetValue("한국어 kor");
  // The entry is an integer since the set to 7, so this one replaces nothing of another kind.
  gold->SetValue(8);
  EXPECT_EQ(language->Value(), "한국어 kor");
  EXPECT_EQ(gold->Value(), 8);
  EXPECT_EQ(log.Lines().size(), 0u);
}

}  // namespace
