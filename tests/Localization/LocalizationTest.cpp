// Localisation: the fallback to the table's first language, the empty text and missing keys,
// bound texts that follow the language-changed event, and the debug toggle.
#include <gtest/gtest.h>

#include <string>

#include "Core/RunTestSupport.h"
#include "Localization/LocalizationManager.h"
#include "Localization/LocalizationToggleDebugTool.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "Localization/VrLocalization.h"
#include "Localization/VrLocalizationCanvas.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Text.h"

namespace {

using Vorlen::GameAssets::VorlenLocalizationTableAsset;

// Loads one table, the variable holding the chosen language and the change event from JSON kept in
// memory. The table names the variable by path and `language` is loaded from that same path, so a
// test can listen to the choice the table reads and writes.
class LocalizationTest : public runtest::MemoryAssetsTest {
 protected:
  LocalizationTest() {
    db.AddMemoryAsset("Channels/Language", R"({"type": "StoredVariableString", "key": "Test.Language", "value": "none"})");
    db.AddMemoryAsset("Channels/LanguageChanged", R"({"type": "GameEvent"})");
    // The gaps are what the tests rest on: "kor" comes first and so is the fallback, "OnlyKorean"
    // lacks English but has its own "empty" text, and "Hello" has no "empty" text.
    table = Add<VorlenLocalizationTableAsset>("Localization/Table", R"json({"type": "VorlenLocalizationTableAsset",
        "gameLanguage": "Channels/Language", "languages": ["kor", "eng"],
        "table": {"Hello": {"kor": "안녕", "eng": "Hello"},
                  "OnlyKorean": {"kor": "한국어만", "empty": "(no text)"},
                  "Price": {"kor": "{0} 코인", "eng": "{0} coins"}}})json");
    language = db.Load<Tesk::Tools::StoredVariableString>("Channels/Language");
    changed = db.Load<Tesk::Tools::GameEvent>("Channels/LanguageChanged");
  }

  // Writes under the variable's key directly in the store, not through the variable, and raises
  // nothing on `changed`; a test that wants bound texts to follow must raise that event itself.
  void Store(const std::string& code) { platform::KeyValueStore::Current().SetString("Test.Language", code); }

  VorlenLocalizationTableAsset* table = nullptr;
  Tesk::Tools::StoredVariableString* language = nullptr;
  Tesk::Tools::GameEvent* changed = nullptr;
};

struct Counter {
  int Calls = 0;
  void Hit() { ++Calls; }
};

TEST_F(LocalizationTest, UnchosenLanguageFallsBackToTheFirstLanguageAndStoresIt) {
  for (const char* unchosen : {"none", ""}) {
    SCOPED_TRACE(std::string("stored \"") + unchosen + "\"");
    Store(unchosen);
    Counter heard;
    // The table writes its fallback through this variable, so the listener counts writes: one for
    // the first lookup, none for the second.
    language->AddListener(Tesk::Tools::Listener<>::Of<&Counter::Hit>(&heard));
    EXPECT_EQ(table->GetText("Hello"), "안녕");
    EXPECT_EQ(platform::KeyValueStore::Current().GetString("Test.Language"), "kor");
    EXPECT_EQ(heard.Calls, 1);
    // The next lookup reads the stored choice back and writes nothing.
    EXPECT_EQ(table->GetText("Hello"), "안녕");
    EXPECT_EQ(heard.Calls, 1);
    // `heard` ends with this pass, so its listener has to go first; the next pass's fallback would
    // otherwise call into a dead counter. The same method and object identify the listener to
    // remove.
    language->RemoveListener(Tesk::Tools::Listener<>::Of<&Counter::Hit>(&heard));
  }
  // With nothing stored at all, the variable's own default ("none") applies.
  platform::KeyValueStore::Current().DeleteKey("Test.Language");
  EXPECT_EQ(table->GetText("Hello"), "안녕");
}

TEST_F(LocalizationTest, MissingKeysShowTheKeyAndMissingTextsTheEmptyText) {
  Store("eng");
  struct Case {
    const char* Key;
    const char* Language;  // null: the chosen one
    const char* Expected;
  };
  // With "eng" chosen, "OnlyKorean" has no English text and yields its "empty" one, while "Hello"
  // under "none" has neither and yields an empty string. A key absent from the table comes back
  // unchanged in both languages.
  const Case cases[] = {
      {"Hello", nullptr, "Hello"},
      {"Price", nullptr, "{0} coins"},
      {"OnlyKorean", nullptr, "(no text)"},
      {"Missing_Key", nullptr, "Missing_Key"},
      {"", nullptr, ""},
      {"Hello", "kor", "안녕"},
      // "none" is looked up like any other code, and the choice is left alone.
      {"Hello", "none", ""},
      {"OnlyKorean", "none", "(no text)"},
      {"Missing_Key", "none", "Missing_Key"},
      // Codes compare exactly.
      {"Hello", "ENG", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.Key) + " in " + (c.Language ? c.Language : "the chosen language"));
    EXPECT_EQ(c.Language ? table->GetText(c.Key, c.Language) : table->GetText(c.Key), c.Expected);
  }
  // Only a lookup without a language may store a fallback; the ones that passed "none" explicitly
  // must leave "eng" in place.
  EXPECT_EQ(platform::KeyValueStore::Current().GetString("Test.Language"), "eng");
}

TEST_F(LocalizationTest, ManagerForwardsToTheTableAndShowsKeysWithoutOne) {
  platform::Runtime runtime;
  Store("kor");
  auto& manager = platform::Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>();
  EXPECT_EQ(Vorlen::Localization::LocalizationManager::Instance(), &manager);
  // No table is set yet, so this is the key itself: the stored language is Korean, so the English
  // text, though spelled the same, is not what a lookup would give.
  EXPECT_EQ(manager.GetText("Hello"), "Hello");
  manager._localizationAsset = table;
  EXPECT_EQ(manager.GetText("Hello"), "안녕");
  EXPECT_EQ(manager.GetText("Hello", "eng"), "Hello");
}

class LocalizationBinderTest : public LocalizationTest {
 protected:
  // Declared in the derived fixture, so it is destroyed before the base's assets, and the binders
  // go while the event and table they use still exist.
  platform::Runtime runtime;

  Vorlen::Localization::VrLocalizationCanvas& Binder(const std::string& key, Tesk::Tools::GameEventBase<>* event) {
    platform::Node* node = nullptr;
    // The fields are set inside the callback, before the component wakes, so its first refresh and
    // its registration on the event already see them.
    platform::Instantiate(nullptr, "Label", [&](platform::Node& n) {
      node = &n;
      auto& text = n.AddComponent<platform::Text>();
      auto& binder = n.AddComponent<Vorlen::Localization::VrLocalizationCanvas>();
      binder._textLabel = &text;
      binder._localizationTable = table;
      binder._onLanguageChangedEvent = event;
      binder._localizationKey = key;
    });
    return *node->GetComponent<Vorlen::Localization::VrLocalizationCanvas>();
  }
};

TEST_F(LocalizationBinderTest, BoundTextRefreshesWhenEnabledAndOnEveryLanguageChangeWhileEnabled) {
  Store("kor");
  auto& binder = Binder("Hello", changed);
  EXPECT_EQ(binder.Text()->GetText(), "안녕");

  Store("eng");
  changed->RaiseEvent();
  EXPECT_EQ(binder.Text()->GetText(), "Hello");

  // Disabled: it no longer follows, and catches up when enabled again.
  binder.GetNode().SetActive(false);
  Store("kor");
  changed->RaiseEvent();
  EXPECT_EQ(binder.Text()->GetText(), "Hello");
  binder.GetNode().SetActive(true);
  EXPECT_EQ(binder.Text()->GetText(), "안녕");

  // A text given another key is replaced by the bound key's at the next refresh.
  binder.SetLocalization("Price");
  EXPECT_EQ(binder.Text()->GetText(), "{0} 코인");
  changed->RaiseEvent();
  EXPECT_EQ(binder.Text()->GetText(), "안녕");
}

TEST_F(LocalizationBinderTest, UnboundTextKeepsWhatItWasLastGiven) {
  Store("kor");
  auto& binder = Binder("", changed);
  // With an empty bound key a refresh has nothing to put in its place, so the Korean text outlives
  // the switch to English.
  binder.SetLocalization("Hello");
  Store("eng");
  changed->RaiseEvent();
  EXPECT_EQ(binder.Text()->GetText(), "안녕");
}

TEST_F(LocalizationBinderTest, BinderLeavesTheEventItListenedToEvenWhenItsFieldChanged) {
  Store("kor");
  auto& binder = Binder("Hello", changed);
  EXPECT_EQ(changed->ListenerCount(), 1u);
  Tesk::Tools::GameEvent other;
  // The binder has to unregister from the event it registered on, not from whatever the field
  // holds at its end.
  binder._onLanguageChangedEvent = &other;
  platform::Destroy(&binder.GetNode());
  runtime.Step();
  // No listener of a destroyed binder is left behind on the kept-alive event.
  EXPECT_EQ(changed->ListenerCount(), 0u);
  changed->RaiseEvent();
}

TEST_F(LocalizationBinderTest, WorldTextIsSetOnlyWhenAsked) {
  Store("eng");
  auto& node = *platform::Node::Create("World label");
  auto& text = node.AddComponent<platform::Text>();
  auto& binder = node.AddComponent<Vorlen::Localization::VrLocalization>();
  binder._textLabel = &text;
  binder._localizationTable = table;
  // No event and no key are set on this component; the text comes from this call alone.
  binder.SetLocalization("Hello");
  EXPECT_EQ(text.GetText(), "Hello");
  Store("kor");
  changed->RaiseEvent();
  EXPECT_EQ(text.GetText(), "Hello");
}

TEST_F(LocalizationTest, DebugToggleSwitchesBetweenKoreanAndEnglish) {
  platform::Runtime runtime;
  auto& toggle = platform::Node::Create("Toggle")->AddComponent<Vorlen::DebugTool::LocalizationToggleDebugTool>();
  toggle._gameLanguage = language;
  struct Case {
    const char* From;
    const char* To;
  };
  // Only "eng" leads to "kor"; the unchosen "none" and the unlisted "jpn" both lead to "eng".
  const Case cases[] = {{"kor", "eng"}, {"eng", "kor"}, {"none", "eng"}, {"jpn", "eng"}};
  for (const Case& c : cases) {
    Store(c.From);
    toggle.OnClick();
    EXPECT_EQ(language->Value(), c.To) << "from " << c.From;
  }
  Store("kor");
  toggle.OnClick();
  toggle.OnClick();
  EXPECT_EQ(language->Value(), "kor");
}

}  // namespace
