// The settings popup in the scene's popup agent: opening shows the saved language and sound
// switch without writing the save, a choice is stored at once and the language-changed event
// raised once, bad option data and a refused write change nothing, and the game stands still
// while the popup is open, however it ends.
#include <optional>
#include <ostream>
#include <string>

#include "Core/Popups/PopupsFixture.h"
#include "platform/util/Log.h"

namespace {

using popuptest::Korean;
using popuptest::PopupType;
using platform::KeyValueStore;

class PopupSettingsTest : public popuptest::PopupsTest {};

TEST_F(PopupSettingsTest, OpeningShowsTheSavedChoicesAndWritesNothing) {
  struct Case {
    const char* SavedLanguage;
    int ShownBefore;                 // the drop-down's option before opening
    std::optional<int> SavedSound;   // nothing: no entry in the save (the default, 1, applies)
    std::string Shown;
    bool SoundOn;
  };
  const Case cases[] = {
      {"kor", 0, 1, Korean, true},
      {"eng", 1, 0, "English", false},
      // A language no option names leaves the drop-down as it was.
      {"fra", 1, std::nullopt, Korean, true},
      {"fra", 0, 0, "English", false},
      // The audio manager plays sound for any non-zero switch, so the toggle shows it on.
      {"eng", 0, 2, "English", true},
  };
  Build();
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.SavedLanguage) + " / sound " + (c.SavedSound ? std::to_string(*c.SavedSound) : "absent"));
    language->SetValue(c.SavedLanguage);
    if (c.SavedSound) sound->SetValue(*c.SavedSound);
    else KeyValueStore::Current().DeleteKey(sound->Key());
    Dropdown().SetValueWithoutNotify(c.ShownBefore);
    SoundToggle().SetIsOnWithoutNotify(!c.SoundOn);

    Open(PopupType::Setting);
    ASSERT_TRUE(settings->IsActivated());
    EXPECT_EQ(ShownLanguage(), c.Shown);
    EXPECT_EQ(SoundToggle().IsOn(), c.SoundOn);
    EXPECT_EQ(language->Value(), c.SavedLanguage);
    EXPECT_EQ(KeyValueStore::Current().HasKey(sound->Key()), c.SavedSound.has_value());
    if (c.SavedSound) {
      EXPECT_EQ(sound->Value(), *c.SavedSound);
    }
    EXPECT_EQ(languageRaises, 0);

    closePopup->RaiseEvent();
    runtime.Step();
    ASSERT_FALSE(settings->IsActivated());
  }
}

TEST_F(PopupSettingsTest, AChosenLanguageIsStoredAtOnceAndRaisedOnceAndBoundTextsFollow) {
  language->SetValue("kor");
  Build();
  EXPECT_EQ(gradeText->GetText(), "\xEC\x9D\xBC\xEB\xB0\x98");  // "일반"
  Open(PopupType::Setting);
  ASSERT_EQ(ShownLanguage(), Korean);

  ChooseLanguage("English");
  EXPECT_EQ(KeyValueStore::Current().GetString(language->Key(), ""), "eng");
  EXPECT_EQ(languageRaises, 1);
  EXPECT_EQ(gradeText->GetText(), "Common");
  EXPECT_TRUE(settings->IsActivated()) << "there is no confirm step that closes the popup";

  ChooseLanguage(Korean);
  EXPECT_EQ(language->Value(), "kor");
  EXPECT_EQ(languageRaises, 2);
  EXPECT_EQ(gradeText->GetText(), "\xEC\x9D\xBC\xEB\xB0\x98");

  // The saved language chosen again: nothing stored, nothing raised.
  ChooseLanguage(Korean);
  settings->OnLanguageChange();
  EXPECT_EQ(language->Value(), "kor");
  EXPECT_EQ(languageRaises, 2);
}

TEST_F(PopupSettingsTest, BadOptionsAndARefusedWriteChangeNothing) {
  language->SetValue("eng");
  Build();
  Open(PopupType::Setting);
  platform::LogCapture log;

  // An option text outside the language table is a data error: logged, nothing stored.
  Dropdown().Options.push_back({"Deutsch", nullptr});
  Dropdown().SetValue(2);
  EXPECT_TRUE(log.Contains(platform::LogLevel::Error, "Deutsch"));
  EXPECT_EQ(language->Value(), "eng");
  EXPECT_EQ(languageRaises, 0);

  // A save store that refuses the write: nothing is raised (the texts would stay in the old
  // language anyway) and the drop-down shows the language that is still saved.
  struct RefusingLanguage : Tesk::Tools::StoredVariableString {
    explicit RefusingLanguage(const std::string& key) { _key = key; }

   protected:
    bool SetStored(const std::string&) override { return false; }
  } refusing(language->Key());
  settings->_gameLanguage = &refusing;
  Dropdown().SetValue(1);
  EXPECT_EQ(language->Value(), "eng");
  EXPECT_EQ(languageRaises, 0);
  EXPECT_EQ(ShownLanguage(), "English");
  EXPECT_TRUE(log.Contains(platform::LogLevel::Warning, "could not be saved"));
  settings->_gameLanguage = language;

  // Without a drop-down or a language variable the handler does nothing.
  settings->_gameLanguage = nullptr;
  settings->OnLanguageChange();
  settings->_gameLanguage = language;
  settings->_languageDropdown = nullptr;
  settings->OnLanguageChange();
  EXPECT_EQ(language->Value(), "eng");
  EXPECT_EQ(languageRaises, 0);
}

TEST_F(PopupSettingsTest, TheSoundToggleStoresTheSwitchAndTheNotificationToggleNothing) {
  language->SetValue("eng");
  Build();
  Open(PopupType::Setting);
  ASSERT_TRUE(SoundToggle().IsOn());
  const struct {
    bool On;
    int Stored;
  } taps[] = {{false, 0}, {true, 1}, {false, 0}};
  for (const auto& tap : taps) {
    Tap(SoundToggle().GetNode());
    EXPECT_EQ(SoundToggle().IsOn(), tap.On);
    EXPECT_EQ(KeyValueStore::Current().GetInt(sound->Key(), -1), tap.Stored);
  }

  platform::Toggle& notification = *settings->_notificationToggle;
  const bool before = notification.IsOn();
  Tap(notification.GetNode());
  EXPECT_NE(notification.IsOn(), before);
  EXPECT_EQ(sound->Value(), 0);
  EXPECT_EQ(language->Value(), "eng");
  EXPECT_EQ(languageRaises, 0);
}

TEST_F(PopupSettingsTest, TheBattleTimerStandsStillWhileThePopupIsOpen) {
  Build();
  timer->ResetTimer();
  timer->StartTimer();
  runtime.Step(64);
  const float running = timer->RemainTime();
  EXPECT_FLOAT_EQ(running, 44.f);

  Open(PopupType::Setting);
  EXPECT_EQ(platform::Time::TimeScale(), 0.f);
  EXPECT_TRUE(settings->IsPausing());
  runtime.Step(128);
  EXPECT_FLOAT_EQ(timer->RemainTime(), running);
  EXPECT_FALSE(timerEnd.Value());

  Tap(Child("Panel/Close"));
  EXPECT_FALSE(settings->IsActivated());
  EXPECT_FALSE(popupOpen->Value());
  EXPECT_EQ(platform::Time::TimeScale(), 1.f);
  const float resumed = timer->RemainTime();
  runtime.Step(64);
  EXPECT_FLOAT_EQ(timer->RemainTime(), resumed - 1.f);
}

TEST_F(PopupSettingsTest, ReopeningTakesOnePauseAndAnotherPauseOutlastsTheClose) {
  Build();
  for (int round = 0; round < 2; ++round) {
    Open(PopupType::Setting);
    EXPECT_EQ(platform::Time::PauseHoldCount(), 1) << "round " << round;
    closePopup->RaiseEvent();
    runtime.Step();
    EXPECT_EQ(platform::Time::PauseHoldCount(), 0) << "round " << round;
  }

  // The enemy backpack overlay pauses too: closing the settings over it keeps the game paused.
  std::optional<platform::PauseHold> overlay;
  overlay.emplace();
  Open(PopupType::Setting);
  closePopup->RaiseEvent();
  runtime.Step();
  EXPECT_EQ(platform::Time::TimeScale(), 0.f);
  overlay.reset();
  EXPECT_EQ(platform::Time::TimeScale(), 1.f);
}

// Every way the popup can stop being open lifts the pause.
struct Ending {
  const char* Name;
  void (*End)(popuptest::PopupsTest& test);
  friend void PrintTo(const Ending& ending, std::ostream* out) { *out << ending.Name; }
};

class PopupSettingsEndingTest : public popuptest::PopupsTest, public ::testing::WithParamInterface<Ending> {
 public:
  static void CloseEvent(PopupsTest& t) { t.closePopup->RaiseEvent(); }
  static void CloseButton(PopupsTest& t) { t.Tap(t.Child("Panel/Close")); }
  static void PopupDestroyed(PopupsTest& t) { platform::Destroy(&t.settings->GetNode()); }
  static void CanvasDeactivated(PopupsTest& t) { t.canvas->SetActive(false); }
  static void CanvasDestroyed(PopupsTest& t) { platform::Destroy(t.canvas); }
  static void AgentClosesAll(PopupsTest& t) { t.agent->CloseAllPopup(); }
};

TEST_P(PopupSettingsEndingTest, LiftsThePause) {
  Build();
  Open(PopupType::Setting);
  ASSERT_EQ(platform::Time::TimeScale(), 0.f);
  GetParam().End(*this);
  runtime.Step(2);
  EXPECT_EQ(platform::Time::PauseHoldCount(), 0);
  EXPECT_EQ(platform::Time::TimeScale(), 1.f);
}

INSTANTIATE_TEST_SUITE_P(Endings, PopupSettingsEndingTest,
                         ::testing::Values(Ending{"CloseEvent", &PopupSettingsEndingTest::CloseEvent},
                                           Ending{"CloseButton", &PopupSettingsEndingTest::CloseButton},
                                           Ending{"PopupDestroyed", &PopupSettingsEndingTest::PopupDestroyed},
                                           Ending{"CanvasDeactivated", &PopupSettingsEndingTest::CanvasDeactivated},
                                           Ending{"CanvasDestroyed", &PopupSettingsEndingTest::CanvasDestroyed},
                                           Ending{"AgentClosesAll", &PopupSettingsEndingTest::AgentClosesAll}),
                         [](const auto& info) { return std::string(info.param.Name); });

}  // namespace

namespace {

TEST_F(PopupSettingsTest, LabelsGivenKeysFollowTheLanguageChosenInThePopup) {
  db.AddMemoryAsset("Localization/SettingsTexts", R"({
    "type": "VorlenLocalizationTableAsset", "gameLanguage": "Channels/GameLanguage", "languages": ["kor", "eng"],
    "table": {"Setting_Title": {"kor": "설정", "eng": "Settings"}, "Setting_Sound": {"kor": "사운드", "eng": "Sound"}}})");
  const auto* texts = db.Load<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/SettingsTexts");
  language->SetValue("kor");
  Build();
  auto& localized = Vorlen::Core::BuildPopupSettings(*canvas, {.GameLanguage = language,
                                                                .OnLanguageChanged = languageChanged,
                                                                .MuteMasterSound = sound,
                                                                .ClosePopup = closePopup,
                                                                .Texts = texts,
                                                                .TitleKey = "Setting_Title",
                                                                .SoundLabelKey = "Setting_Sound"});
  localized.GetNode().SetActive(true);
  runtime.Step();
  auto label = [&](const char* path) { return localized.GetNode().Find(path)->GetComponent<platform::Text>()->GetText(); };
  EXPECT_EQ(label("Panel/Title"), "\xEC\x84\xA4\xEC\xA0\x95");  // "설정"
  EXPECT_EQ(label("Panel/SoundLabel"), "\xEC\x82\xAC\xEC\x9A\xB4\xEB\x93\x9C");  // "사운드"
  EXPECT_EQ(label("Panel/LanguageLabel"), "Language") << "a label without a key keeps its text";

  localized._languageDropdown->SetValue(0);  // "English"
  EXPECT_EQ(language->Value(), "eng");
  EXPECT_EQ(label("Panel/Title"), "Settings");
  EXPECT_EQ(label("Panel/SoundLabel"), "Sound");
  localized.GetNode().SetActive(false);
}

}  // namespace

namespace {

// The language list and its full-screen blocker live under the root canvas, outside the popup:
// left behind they would swallow every later touch of the game.
TEST_F(PopupSettingsTest, ClosingWithTheLanguageListOpenTakesTheListAway) {
  language->SetValue("eng");
  Build();
  Open(PopupType::Setting);
  Tap(Dropdown().GetNode());
  ASSERT_TRUE(Dropdown().IsExpanded());
  ASSERT_NE(canvas->Find("Blocker"), nullptr);

  closePopup->RaiseEvent();
  runtime.Step();
  EXPECT_FALSE(Dropdown().IsExpanded());
  EXPECT_EQ(canvas->Find("Blocker"), nullptr);
  EXPECT_EQ(platform::Time::TimeScale(), 1.f);
  EXPECT_EQ(language->Value(), "eng") << "closing chose nothing";
  EXPECT_EQ(languageRaises, 0);
}

}  // namespace
