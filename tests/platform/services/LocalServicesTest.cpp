// The local service stand-ins: options and parameter texts of analytics, answers on the next
// frame, notifications refused on unknown channels, secrets from the environment and masked in
// the journal.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>

#include "Support/TestOutput.h"
#include "platform/core/Runtime.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/Services.h"
#include "platform/services/WallClock.h"
#include "platform/util/Log.h"

namespace {

using namespace platform;

class LocalServicesTest : public ::testing::Test {
 protected:
  LocalServicesTest() {
    Services::ResetForTests();
    WallClock::FixLocalNow(WallClock::Make(2024, 3, 10, 12, 0));
  }
  // Runs even when an ASSERT has left the test body early, so an open journal, a secret override
  // or the fixed clock does not leak into the next test.
  ~LocalServicesTest() override {
    ServiceJournal::Close();
    SecretSettings::ResetForTests();
    WallClock::UseSystemClock();
    Services::ResetForTests();
  }
};

TEST_F(LocalServicesTest, EnvironmentNamesAreCheckedWhenTheOptionsAreBuilt) {
  struct Case {
    std::string Name;
    bool Accepted;
  };
  // The length limit sits between the last two rows: 65 characters are refused and 64 accepted.
  const Case cases[] = {{"production", true}, {"development", true}, {"dev_2-b", true},
                        {"", false},          {"has space", false},  {std::string(65, 'a'), false},
                        {std::string(64, 'a'), true}};
  for (const Case& c : cases) {
    AnalyticsOptions options;
    if (c.Accepted) {
      EXPECT_NO_THROW(options.SetEnvironmentName(c.Name)) << c.Name;
      EXPECT_EQ(options.EnvironmentName(), c.Name);
    } else {
      // The setter itself throws, so a bad name is caught before the options reach Initialize.
      EXPECT_THROW(options.SetEnvironmentName(c.Name), std::invalid_argument) << c.Name;
    }
  }
}

TEST_F(LocalServicesTest, ParametersKeepTheirOrderAndWriteValidJson) {
  AnalyticsParameters parameters;
  parameters.Set("stage", 3);
  parameters.Set("floor", 1);
  parameters.Set("item_name", std::string("Sword \"of\" \\ light\n"));
  parameters.Set("stage", 4);  // replaced in its place
  parameters.Set("rate", 0.5);
  parameters.Set("won", true);
  // Six Set calls but five distinct names: the second "stage" overwrote the first.
  EXPECT_EQ(parameters.Count(), 5u);
  // The whole text is compared, so order, escaping and number format all count. In this raw string
  // \n is a backslash and an n, while the value set above holds a real newline.
  EXPECT_EQ(parameters.ToJson(),
            R"({"stage":4,"floor":1,"item_name":"Sword \"of\" \\ light\n","rate":0.5,"won":true})");
}

TEST_F(LocalServicesTest, AnalyticsAnswersOnlyWhenToldOrOnTheNextFrame) {
  auto& manual = *Services::LocalAnalytics();
  manual.Initialize(AnalyticsOptions().SetEnvironmentName("production"));
  EXPECT_EQ(manual.State(), AnalyticsState::Initializing);
  // A second Initialize is a logic error while the first is still waiting for its answer.
  EXPECT_THROW(manual.Initialize(AnalyticsOptions().SetEnvironmentName("production")), std::logic_error);
  // A failure returns the state to Uninitialized rather than leaving it stuck in Initializing, and
  // keeps the reason readable.
  manual.FailInitialization("offline");
  EXPECT_EQ(manual.State(), AnalyticsState::Uninitialized);
  EXPECT_EQ(manual.LastInitializationError(), "offline");

  Runtime runtime;
  Services::UseLocal(ServiceAnswers::NextFrame);
  auto& automatic = *Services::LocalAnalytics();
  automatic.Initialize(AnalyticsOptions().SetEnvironmentName("development"));
  // The answer must not arrive inside the Initialize call; it takes one Step to move the state on.
  EXPECT_EQ(automatic.State(), AnalyticsState::Initializing);
  runtime.Step();
  EXPECT_EQ(automatic.State(), AnalyticsState::Initialized);
  EXPECT_TRUE(automatic.LastInitializationError().empty());
}

TEST_F(LocalServicesTest, AnAnswerPendingForAReplacedServiceIsDropped) {
  Runtime runtime;
  Services::UseLocal(ServiceAnswers::NextFrame);
  Services::Analytics().Initialize(AnalyticsOptions().SetEnvironmentName("production"));
  Services::AdMediation().InitializeSdk();
  Services::ResetForTests();  // the old stand-ins are gone before their answers run
  // Steps past the frame on which the answers were due, so a leftover one would have had its
  // chance to run and touch the replaced service.
  runtime.Step(2);
  EXPECT_EQ(Services::Analytics().State(), AnalyticsState::Uninitialized);
}

TEST_F(LocalServicesTest, NotificationsNeedARegisteredChannelAndCancelAllEmptiesTheList) {
  auto& notifications = *Services::LocalNotifications();
  LocalNotification note{"Title", "Text", "icon_small", "icon_large", WallClock::Make(2024, 3, 10, 20, 0), false};
  LogCapture log;
  // -1 reports a refusal; an accepted notification gets a positive id, as checked further down.
  EXPECT_EQ(notifications.SendNotification(note, "daily_0"), -1);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "daily_0"));
  EXPECT_TRUE(notifications.Scheduled().empty());

  notifications.RegisterChannel({"daily_0", "Daily", "", NotificationImportance::Default});
  // Registering an id again replaces the channel instead of adding a second, so the count stays 1
  // and the later name wins.
  notifications.RegisterChannel({"daily_0", "Daily again", "", NotificationImportance::High});
  EXPECT_EQ(notifications.Channels().size(), 1u);
  EXPECT_EQ(notifications.Channels().front().Name, "Daily again");
  EXPECT_GT(notifications.SendNotification(note, "daily_0"), 0);
  ASSERT_EQ(notifications.Scheduled().size(), 1u);
  EXPECT_EQ(notifications.Scheduled().front().ChannelId, "daily_0");

  notifications.CancelAllNotifications();
  EXPECT_TRUE(notifications.Scheduled().empty());
  EXPECT_EQ(notifications.CancelAllCount(), 1);
  EXPECT_TRUE(notifications.HasChannel("daily_0"));  // cancelling keeps the channels
}

TEST_F(LocalServicesTest, SecretsComeFromTheEnvironmentAndAreMasked) {
  EXPECT_EQ(SecretSettings::Mask(""), "(none)");
  // Seven characters are too few to reveal any of them; the twelve-character value below shows its
  // last two.
  EXPECT_EQ(SecretSettings::Mask("abc1234"), "****");
  EXPECT_EQ(SecretSettings::Mask("abcd12345678"), "****78");

  ::setenv("VORLEN_TEST_SECRET", "from-environment", 1);
  EXPECT_EQ(SecretSettings::Get("VORLEN_TEST_SECRET").value_or(""), "from-environment");
  SecretSettings::SetForTests("VORLEN_TEST_SECRET", "from-test");
  EXPECT_EQ(SecretSettings::Get("VORLEN_TEST_SECRET").value_or(""), "from-test");
  // An empty override means "not set". It hides the environment variable, which still exists at
  // this point, instead of falling back to it.
  SecretSettings::SetForTests("VORLEN_TEST_SECRET", "");
  EXPECT_FALSE(SecretSettings::Get("VORLEN_TEST_SECRET").has_value());
  ::unsetenv("VORLEN_TEST_SECRET");
  // The variable is already unset here; otherwise dropping the override would bring its value
  // back.
  SecretSettings::ResetForTests();
  EXPECT_FALSE(SecretSettings::Get("VORLEN_TEST_SECRET").has_value());
}

TEST_F(LocalServicesTest, TheJournalRecordsCallsWithSecretsMasked) {
  const std::filesystem::path path = testsupport::TestOutputPath("local-services.log");
  // Lines left by an earlier run could otherwise satisfy the searches below.
  std::filesystem::remove(path);
  ASSERT_TRUE(ServiceJournal::Open(path));

  const std::string appToken = "abcdefgh1234";
  const std::string sdkKey = "sdk-key-very-secret-99";
  AttributionConfig config;
  config.AppToken = appToken;
  config.AppSecret = AttributionAppSecret{777, 1, 2, 3, 4};
  Services::Attribution().Start(config);
  Services::Attribution().TrackEvent({"tok123", 0.25, "USD", ""});
  Services::AdMediation().SetSdkKey(sdkKey);
  AnalyticsParameters parameters;
  parameters.Set("stage", 1);
  Services::Analytics().RecordEvent("battle_try_info", parameters);
  // Closed before reading, so the file is complete when it is loaded.
  ServiceJournal::Close();

  std::ifstream file(path);
  std::stringstream text;
  text << file.rdbuf();
  const std::string journal = text.str();
  // The timestamp comes from the fixture's fixed clock, which is why it can be matched literally.
  EXPECT_NE(journal.find("2024-03-10 12:00:00 [analytics] event battle_try_info {\"stage\":1}"), std::string::npos)
      << journal;
  EXPECT_NE(journal.find("track tok123 revenue 0.250000 USD"), std::string::npos) << journal;
  // The masked form of appToken, which ends in 34: the journal still lets a reader tell which
  // token was used.
  EXPECT_NE(journal.find("****34"), std::string::npos) << journal;
  EXPECT_EQ(journal.find(appToken), std::string::npos) << journal;
  EXPECT_EQ(journal.find(sdkKey), std::string::npos) << journal;
  // 777 is the first number of the app secret. With the clock fixed, no timestamp can contain
  // those digits by chance.
  EXPECT_EQ(journal.find("777"), std::string::npos) << journal;
}

TEST_F(LocalServicesTest, AttributionDropsEventsBeforeStartAndAnswersTrackedOnesNextFrame) {
  Runtime runtime;
  Services::UseLocal(ServiceAnswers::NextFrame);
  auto& sdk = *Services::LocalAttribution();
  LogCapture log;
  // An event before Start is dropped with a warning, not queued: the success count below reaches
  // 1, for "login1" alone.
  sdk.TrackEvent({"early1", std::nullopt, "", ""});
  EXPECT_TRUE(sdk.TrackedEvents().empty());
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "early1"));
  EXPECT_EQ(sdk.Adid(), "");

  int successes = 0;
  AttributionConfig config;
  config.AppToken = "apptoken1234";
  config.EventSuccess = [&](const AttributionEventResult&) { ++successes; };
  sdk.Start(config);
  sdk.TrackEvent({"login1", std::nullopt, "", ""});
  EXPECT_EQ(successes, 0);
  runtime.Step();
  EXPECT_EQ(successes, 1);
  EXPECT_EQ(sdk.Adid(), LocalAttributionSdk::LocalAdid);
}

// Without their optional settings the attribution and ad stand-ins are off: each says so once,
// as information naming the setting, answers nothing and tracks nothing; no error, no warning.
TEST_F(LocalServicesTest, WithoutTheirSecretsTheStandInsAreOffAndSaySoOnce) {
  Runtime runtime;
  Services::UseLocal(ServiceAnswers::NextFrame);
  LogCapture log;
  int initialisations = 0;
  // Subscribed once before the loop, so the same counter covers both silent rounds and the
  // answered one at the end.
  Subscription answer = Services::AdMediation().Callbacks().Initialized.Subscribe(
      [&](const AdSdkConfiguration&) { ++initialisations; });
  // The second round repeats every call, which is what proves that the notice is logged once and
  // not once per call.
  for (int i = 0; i < 2; ++i) {
    Services::Attribution().Start(AttributionConfig{});
    Services::Attribution().TrackEvent({"login1", std::nullopt, "", ""});
    Services::AdMediation().SetSdkKey("");
    Services::AdMediation().InitializeSdk();
    runtime.Step(2);
  }
  EXPECT_FALSE(Services::Attribution().IsStarted());
  EXPECT_TRUE(Services::LocalAttribution()->TrackedEvents().empty());
  EXPECT_EQ(initialisations, 0);
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  // Counts information lines that contain the setting's name; each comparison adds 0 or 1.
  auto infoLinesNaming = [&](std::string_view setting) {
    int n = 0;
    for (const LogLine& line : log.Lines())
      n += line.Level == LogLevel::Info && line.Text.find(setting) != std::string::npos;
    return n;
  };
  EXPECT_EQ(infoLinesNaming(SecretSettings::AttributionAppToken), 1);
  EXPECT_EQ(infoLinesNaming(SecretSettings::AdMediationSdkKey), 1);

  // With a key, the ad stand-in answers as a working device would.
  Services::AdMediation().SetSdkKey("sdk-key-0123456789");
  // The earlier attempts without a key leave no lasting mark: once a key is set, the same
  // subscription gets its answer after one frame.
  Services::AdMediation().InitializeSdk();
  runtime.Step();
  EXPECT_EQ(initialisations, 1);
}

}  // namespace
