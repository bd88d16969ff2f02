// Daily local notifications: every start cancels all and schedules each entry for each day
// index on its own channel, skipping times already past, with texts in the language chosen at
// that start.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Global/Notification/LocalPushAgent.h"
#include "Global/Notification/LocalPushData.h"
#include "Global/Notification/VorlenLocalPush.h"
#include "Localization/LocalizationManager.h"
#include "Localization/VorlenLocalizationTableAsset.h"
#include "Services/ServicesTestSupport.h"
#include "platform/core/Node.h"
#include "platform/store/KeyValueStore.h"

namespace {

using platform::WallClock;
using Vorlen::LocalPushAgent;
using Vorlen::LocalPushData;

// Runs LocalPushAgent against the local notification service under a fixed wall clock. A test
// builds an agent with its repeat count and entries, calls RegisterLocalPushEvent as a start
// would, and reads back what the service holds. Channels and FireTimes list the scheduled
// notifications in the order they were sent, so comparing them checks order as well as content.
// Unless a test fixes another time, the clock stands at noon on 10 March 2024, as set by the base
// fixture.
class LocalPushTest : public servicestest::ServicesTest {
 protected:
  // The fields are filled after the component is added, which is enough because scheduling happens
  // only when a test calls RegisterLocalPushEvent. Each entry lists channel id, title key, message
  // key, hour and minute.
  LocalPushAgent& Agent(int repeatedCount, std::vector<LocalPushData> entries) {
    auto& agent = platform::Node::Create("LocalPush")->AddComponent<LocalPushAgent>();
    agent._repeatedCount = repeatedCount;
    agent._localPushDataList = std::move(entries);
    return agent;
  }

  std::vector<std::string> Channels() {
    std::vector<std::string> channels;
    for (const auto& scheduled : Notifications().Scheduled()) channels.push_back(scheduled.ChannelId);
    return channels;
  }
  std::vector<std::string> FireTimes() {
    std::vector<std::string> times;
    for (const auto& scheduled : Notifications().Scheduled())
      times.push_back(WallClock::Format(scheduled.Notification.FireTime));
    return times;
  }
};

TEST_F(LocalPushTest, EachDayIsScheduledOnItsOwnChannelAndTimesAlreadyPastAreSkipped) {
  struct Case {
    const char* Name;
    int NowHour, NowMinute, NowSecond;
    int Hour, Minute;
    int Repeat;
    std::vector<std::string> Channels;
    // Left empty in the cases that schedule nothing, where there is no first time to compare.
    std::string FirstFire;
  };
  // The channel suffix is the day index, not a running count: at 21:00 an entry for 20:00 loses
  // index 0 and starts at "daily_1". Only times strictly before now are dropped, so 20:00:00 is
  // kept at exactly 20:00:00 and skipped at 20:00:01. Hours and minutes beyond their range carry
  // over: hour 25 on 10 March becomes 01:00 on 11 March, and 19 hours 90 minutes becomes 20:30.
  const std::vector<Case> cases = {
      {"before today's time", 19, 0, 0, 20, 0, 7, {"daily_0", "daily_1", "daily_2", "daily_3", "daily_4", "daily_5", "daily_6"},
       "2024-03-10 20:00:00"},
      {"after today's time", 21, 0, 0, 20, 0, 7, {"daily_1", "daily_2", "daily_3", "daily_4", "daily_5", "daily_6"},
       "2024-03-11 20:00:00"},
      {"exactly now is still sent", 20, 0, 0, 20, 0, 2, {"daily_0", "daily_1"}, "2024-03-10 20:00:00"},
      {"one second late", 20, 0, 1, 20, 0, 2, {"daily_1"}, "2024-03-11 20:00:00"},
      {"after midnight, today's early time passed", 0, 30, 0, 0, 15, 2, {"daily_1"}, "2024-03-11 00:15:00"},
      {"hour 24 is tomorrow's midnight", 23, 30, 0, 24, 0, 2, {"daily_0", "daily_1"}, "2024-03-11 00:00:00"},
      {"hour 25 carries into tomorrow", 23, 0, 0, 25, 0, 1, {"daily_0"}, "2024-03-11 01:00:00"},
      {"minutes carry into the hour", 19, 0, 0, 19, 90, 1, {"daily_0"}, "2024-03-10 20:30:00"},
      {"repeat count 0", 12, 0, 0, 20, 0, 0, {}, ""},
      {"negative repeat count", 12, 0, 0, 20, 0, -3, {}, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    // Agents of earlier cases stay in the world, but the service starts afresh, so the cancel
    // count and the schedule below belong to this case alone.
    platform::Services::ResetForTests();
    WallClock::FixLocalNow(WallClock::Make(2024, 3, 10, c.NowHour, c.NowMinute, c.NowSecond));
    LocalPushAgent& agent = Agent(c.Repeat, {{"daily", "Push_Title", "Push_Text", c.Hour, c.Minute}});
    agent.RegisterLocalPushEvent();
    // Holds for repeat counts of zero and below too: old notifications are cancelled even when
    // nothing new is scheduled.
    EXPECT_EQ(Notifications().CancelAllCount(), 1);
    EXPECT_EQ(Channels(), c.Channels);
    if (!c.FirstFire.empty()) {
      // front() on an empty list is undefined, so the test stops here if nothing was scheduled.
      ASSERT_FALSE(FireTimes().empty());
      EXPECT_EQ(FireTimes().front(), c.FirstFire);
    }
  }
}

TEST_F(LocalPushTest, DaysFollowEachOtherAndEveryNotificationCarriesTheFixedFields) {
  // Starting on 30 December takes the three days across the end of both month and year, which
  // adding to the day number alone would get wrong.
  WallClock::FixLocalNow(WallClock::Make(2024, 12, 30, 9, 0));
  LocalPushAgent& agent = Agent(3, {{"morning", "Push_Title", "Push_Text", 10, 5}});
  agent.RegisterLocalPushEvent();
  EXPECT_EQ(FireTimes(), (std::vector<std::string>{"2024-12-30 10:05:00", "2024-12-31 10:05:00", "2025-01-01 10:05:00"}));
  for (const auto& scheduled : Notifications().Scheduled()) {
    EXPECT_EQ(scheduled.Notification.SmallIcon, "icon_small");
    EXPECT_EQ(scheduled.Notification.LargeIcon, "icon_large");
    EXPECT_FALSE(scheduled.Notification.ShowInForeground);
    // No localisation manager in the scene: the keys stand for their texts.
    EXPECT_EQ(scheduled.Notification.Title, "Push_Title");
    EXPECT_EQ(scheduled.Notification.Text, "Push_Text");
    EXPECT_TRUE(Notifications().HasChannel(scheduled.ChannelId)) << "registered before the first send";
  }
}

TEST_F(LocalPushTest, EntriesAreScheduledInListOrderAndEqualChannelIdsShareChannels) {
  // Two entries share the id "daily", and all times lie after the fixture's noon, so nothing is
  // skipped. Three entries over two days give six notifications but only four channels: daily_0,
  // daily_1, other_0 and other_1.
  LocalPushAgent& agent = Agent(2, {{"daily", "A", "A", 20, 0}, {"daily", "B", "B", 21, 0}, {"other", "C", "C", 22, 0}});
  agent.RegisterLocalPushEvent();
  EXPECT_EQ(Channels(), (std::vector<std::string>{"daily_0", "daily_1", "daily_0", "daily_1", "other_0", "other_1"}));
  EXPECT_EQ(Notifications().Channels().size(), 4u);
  // The list runs entry by entry, each with all its days, so index 2 is the first day of the
  // second entry. Sharing a channel does not replace the first entry's notification.
  EXPECT_EQ(Notifications().Scheduled()[2].Notification.Title, "B");
}

TEST_F(LocalPushTest, EveryStartReplacesWhatWasScheduledAndTextsFollowTheLanguageOfThatStart) {
  db.AddMemoryAsset("Channels/Language", R"({"type": "StoredVariableString", "key": "Test.PushLanguage", "value": "kor"})");
  auto* table = Add<Vorlen::GameAssets::VorlenLocalizationTableAsset>("Localization/PushTable", R"json({
      "type": "VorlenLocalizationTableAsset", "gameLanguage": "Channels/Language", "languages": ["kor", "eng"],
      "table": {"Push_Title": {"kor": "보상 도착", "eng": "Reward ready"},
                "Push_Text": {"kor": "지금 받으세요", "eng": "Come and get it"}}})json");
  // Sets the stored value that the table's gameLanguage variable reads through its key; changing
  // it later is how the test switches language.
  platform::KeyValueStore::Current().SetString("Test.PushLanguage", "kor");
  platform::Node::Create("Localization")->AddComponent<Vorlen::Localization::LocalizationManager>()._localizationAsset = table;

  LocalPushAgent& agent = Agent(2, {{"daily", "Push_Title", "Push_Text", 20, 0}});
  agent.RegisterLocalPushEvent();
  ASSERT_EQ(Notifications().Scheduled().size(), 2u);
  EXPECT_EQ(Notifications().Scheduled()[0].Notification.Title, "보상 도착");

  // A language change alone reschedules nothing; the next start does.
  platform::KeyValueStore::Current().SetString("Test.PushLanguage", "eng");
  // The text was resolved when it was scheduled, so the notification still holds the Korean
  // wording after the switch.
  EXPECT_EQ(Notifications().Scheduled()[1].Notification.Text, "지금 받으세요");
  agent.RegisterLocalPushEvent();
  EXPECT_EQ(Notifications().CancelAllCount(), 2);
  // Two rather than four: the second start cancelled the first pair before adding its own.
  ASSERT_EQ(Notifications().Scheduled().size(), 2u);
  EXPECT_EQ(Notifications().Scheduled()[0].Notification.Title, "Reward ready");
  EXPECT_EQ(Notifications().Scheduled()[1].Notification.Text, "Come and get it");
}

TEST_F(LocalPushTest, TheDateOfAnEntryIsTodayAtItsTime) {
  // The late clock shows that GetDateTime does not skip past times, since 00:00 still gives today,
  // and that seconds are zeroed, since 23:59 gives 23:59:00.
  WallClock::FixLocalNow(WallClock::Make(2024, 2, 28, 23, 59, 59));
  struct Case {
    int Hour, Minute;
    const char* Expected;
  };
  // Out-of-range values roll the date in both directions: 24:01 lands on 29 February, as 2024 is a
  // leap year, and minute -1 falls back to 23:59 on the day before.
  for (const Case& c : {Case{0, 0, "2024-02-28 00:00:00"}, Case{23, 59, "2024-02-28 23:59:00"},
                        Case{24, 1, "2024-02-29 00:01:00"}, Case{0, -1, "2024-02-27 23:59:00"}}) {
    LocalPushData data{"c", "t", "m", c.Hour, c.Minute};
    EXPECT_EQ(WallClock::Format(data.GetDateTime()), c.Expected) << c.Hour << ":" << c.Minute;
  }
}

}  // namespace
