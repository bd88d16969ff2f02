// Application and screen services: headless defaults, settable values, the locale mapping,
// and focus and pause listeners that change the listener list while being called.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "platform/util/AppServices.h"
#include "platform/util/Log.h"

using namespace platform;

namespace {

// The services keep their state in statics shared by the whole process, so each test resets them
// on both sides. The reset afterwards also drops listeners whose lambdas refer to locals of the
// finished test body.
class AppServicesTest : public ::testing::Test {
 protected:
  void SetUp() override { AppServices::ResetForTests(); }
  void TearDown() override { AppServices::ResetForTests(); }
};

TEST_F(AppServicesTest, ResetRestoresEveryDefault) {
  AppServices::SetPlatform(RuntimePlatform::Android);
  AppServices::SetDeviceLanguage(SystemLanguage::Japanese);
  AppServices::SetScreenSize(800, 600);
  AppServices::SetOrientation(ScreenOrientation::LandscapeLeft);
  AppServices::SetSafeArea({10, 20, 30, 40});
  AppServices::SetSleepTimeout(AppServices::NeverSleep);
  AppServices::SetTargetFrameRate(60);
  AppServices::NotifyFocus(false);
  AppServices::NotifyPause(true);
  int calls = 0;
  // Added after the notifications above, so the count is still 0 at the reset and only a listener
  // that outlived the reset could raise it.
  AppServices::AddFocusListener([&](bool) { ++calls; });

  AppServices::ResetForTests();

  EXPECT_EQ(AppServices::Platform(), RuntimePlatform::LinuxPlayer);
  EXPECT_EQ(AppServices::PlatformName(), "Linux");
  EXPECT_EQ(AppServices::ScreenWidth(), 1080);
  EXPECT_EQ(AppServices::ScreenHeight(), 1920);
  EXPECT_EQ(AppServices::Orientation(), ScreenOrientation::Portrait);
  // The default safe area is the full default screen.
  EXPECT_EQ(AppServices::SafeArea(), Rect(0, 0, 1080, 1920));
  EXPECT_EQ(AppServices::SleepTimeout(), AppServices::SystemSetting);
  EXPECT_EQ(AppServices::TargetFrameRate(), -1);
  EXPECT_TRUE(AppServices::IsFocused());
  EXPECT_FALSE(AppServices::IsPaused());
  AppServices::NotifyFocus(true);
  EXPECT_EQ(calls, 0);
}

// An explicit safe area stays as given even when the screen size changes later. ResetSafeArea ties
// it to the current screen again, here 1080 x 1920, not to the size in force when it was set.
TEST_F(AppServicesTest, SafeAreaFollowsTheScreenUntilSet) {
  AppServices::SetScreenSize(540, 960);
  EXPECT_EQ(AppServices::SafeArea(), Rect(0, 0, 540, 960));
  AppServices::SetSafeArea({0, 40, 540, 880});
  AppServices::SetScreenSize(1080, 1920);
  EXPECT_EQ(AppServices::SafeArea(), Rect(0, 40, 540, 880));
  AppServices::ResetSafeArea();
  EXPECT_EQ(AppServices::SafeArea(), Rect(0, 0, 1080, 1920));
}

// One bad dimension refuses the whole call: the valid 960 and 540 are not taken over either. Each
// refused call logs one warning.
TEST_F(AppServicesTest, ScreenSizeBelowOnePixelIsRefused) {
  LogCapture log;
  AppServices::SetScreenSize(0, 960);
  AppServices::SetScreenSize(540, -1);
  EXPECT_EQ(AppServices::ScreenWidth(), 1080);
  EXPECT_EQ(AppServices::ScreenHeight(), 1920);
  EXPECT_EQ(log.Count(LogLevel::Warning), 2);
}

// The language code must match as a whole, in either case, which is why "kok" is not taken for
// "ko". Encoding and modifier suffixes do not matter. For Chinese the part after the language
// decides between the two scripts.
TEST_F(AppServicesTest, LanguageFromLocale) {
  struct Case {
    const char* Locale;
    SystemLanguage Language;
  };
  const Case cases[] = {
      {"ko_KR.UTF-8", SystemLanguage::Korean},
      {"ko", SystemLanguage::Korean},
      {"en_US.UTF-8", SystemLanguage::English},
      {"en_GB@euro", SystemLanguage::English},
      {"EN-us", SystemLanguage::English},
      {"ja_JP.eucJP", SystemLanguage::Japanese},
      {"zh_CN.UTF-8", SystemLanguage::ChineseSimplified},
      {"zh_TW.UTF-8", SystemLanguage::ChineseTraditional},
      {"zh-Hant", SystemLanguage::ChineseTraditional},
      {"de_DE", SystemLanguage::German},
      {"C", SystemLanguage::Unknown},
      {"POSIX", SystemLanguage::Unknown},
      {"C.UTF-8", SystemLanguage::Unknown},
      {"kok_IN", SystemLanguage::Unknown},  // Konkani, not Korean
      {"", SystemLanguage::Unknown},
  };
  for (const auto& c : cases) EXPECT_EQ(AppServices::LanguageFromLocale(c.Locale), c.Language) << c.Locale;
}

// Sets the locale variables for one case and puts the test run's own values back afterwards.
class LocaleEnvironment {
 public:
  LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      const char* v = std::getenv(kNames[i]);
      // Remembers whether the variable existed at all, because an empty value and a missing
      // variable have to be restored differently.
      _had[i] = v != nullptr;
      // The value is copied, since the pointer from getenv may no longer be valid once setenv
      // changes the variable.
      if (v) _saved[i] = v;
    }
  }
  ~LocaleEnvironment() {
    for (int i = 0; i < 3; ++i) {
      if (_had[i]) setenv(kNames[i], _saved[i].c_str(), 1);
      else unsetenv(kNames[i]);
    }
  }
  // A null argument removes the variable, while "" sets it to an empty value; the cases below need
  // both.
  void Set(const char* lcAll, const char* lcMessages, const char* lang) {
    const char* values[3] = {lcAll, lcMessages, lang};
    for (int i = 0; i < 3; ++i) {
      if (values[i]) setenv(kNames[i], values[i], 1);
      else unsetenv(kNames[i]);
    }
  }

 private:
  // The order must match the parameters of Set, which pairs names and values by index.
  static constexpr const char* kNames[3] = {"LC_ALL", "LC_MESSAGES", "LANG"};
  bool _had[3] = {};
  std::string _saved[3];
};

TEST_F(AppServicesTest, DeviceLanguageIsReadFromTheFirstLocaleVariableSet) {
  struct Case {
    const char *LcAll, *LcMessages, *Lang;
    SystemLanguage Language;
  };
  const Case cases[] = {
      {nullptr, nullptr, "ko_KR.UTF-8", SystemLanguage::Korean},
      {nullptr, "en_US.UTF-8", "ko_KR.UTF-8", SystemLanguage::English},
      {"ko_KR.UTF-8", "en_US.UTF-8", "en_US.UTF-8", SystemLanguage::Korean},
      {"", nullptr, "ko_KR.UTF-8", SystemLanguage::Korean},  // an empty variable counts as unset
      {nullptr, nullptr, nullptr, SystemLanguage::Unknown},
  };
  // Lives until the test body ends, which is before TearDown, so the final reset already sees the
  // run's own variables.
  LocaleEnvironment env;
  for (const auto& c : cases) {
    env.Set(c.LcAll, c.LcMessages, c.Lang);
    // Comes after Set so that the language is taken from this case's variables and not kept from
    // the previous one. With all three set, LC_ALL wins: Korean, although the other two say
    // English.
    AppServices::ResetForTests();
    EXPECT_EQ(AppServices::DeviceLanguage(), c.Language)
        << (c.LcAll ? c.LcAll : "-") << " / " << (c.LcMessages ? c.LcMessages : "-") << " / " << (c.Lang ? c.Lang : "-");
  }
}

TEST_F(AppServicesTest, ListenersHearEveryNotificationInOrder) {
  std::vector<std::string> heard;
  AppServices::AddFocusListener([&](bool v) { heard.push_back(std::string("a.focus=") + (v ? "1" : "0")); });
  AppServices::AddFocusListener([&](bool v) { heard.push_back(std::string("b.focus=") + (v ? "1" : "0")); });
  // The returned id is kept because it is the only handle for removing the listener. Focus and
  // pause listeners are separate lists.
  int pause = AppServices::AddPauseListener([&](bool v) { heard.push_back(std::string("pause=") + (v ? "1" : "0")); });
  AppServices::NotifyFocus(false);
  AppServices::NotifyPause(true);
  EXPECT_FALSE(AppServices::IsFocused());
  EXPECT_TRUE(AppServices::IsPaused());
  AppServices::RemovePauseListener(pause);
  // The removed listener stays silent, so the expected list has no "pause=0".
  AppServices::NotifyPause(false);
  AppServices::NotifyFocus(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"a.focus=0", "b.focus=0", "pause=1", "a.focus=1", "b.focus=1"}));
}

TEST_F(AppServicesTest, ListenersMayChangeTheListWhileCalled) {
  std::vector<std::string> heard;
  // The lambdas capture both ids by reference because the ids are only assigned once registration
  // returns, after the lambda has been made.
  int self = 0, later = 0;
  self = AppServices::AddFocusListener([&](bool) {
    heard.push_back("self");
    AppServices::RemoveFocusListener(self);
  });
  AppServices::AddFocusListener([&](bool) {
    heard.push_back("remover");
    // Takes out a listener whose turn has not come yet in the running round; it must not be called
    // any more, so "later" is missing below.
    AppServices::RemoveFocusListener(later);
    // A listener added during a round waits for the next one. The inner lambda refers to the
    // test's own heard, so it stays usable after the outer call returns.
    AppServices::AddFocusListener([&](bool) { heard.push_back("added"); });
  });
  later = AppServices::AddFocusListener([&](bool) { heard.push_back("later"); });

  AppServices::NotifyFocus(false);
  EXPECT_EQ(heard, (std::vector<std::string>{"self", "remover"}));
  heard.clear();
  // In this round the remover adds a second "added" listener, which again has to wait, so the word
  // appears once and not twice. Removing the id in later a second time has no effect on the
  // others.
  AppServices::NotifyFocus(true);
  EXPECT_EQ(heard, (std::vector<std::string>{"remover", "added"}));
}

}  // namespace
