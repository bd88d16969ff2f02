// The game's analytics component: the launch of the analytics service when it starts, the four
// game events turned into analytics events with the stage and floor read when they arrive, and
// events dropped (never queued) until the service is initialised.
#include <gtest/gtest.h>

#include <string>

#include "Analytics/VorlenAnalytics.h"
#include "Services/ServicesTestSupport.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/util/Log.h"

namespace {

using platform::AnalyticsState;
using platform::LogCapture;
using platform::LogLevel;
using Vorlen::Analytics::VorlenAnalytics;

// Gives each test its own channel assets and a way to build the component wired to them. Stage and
// floor both start at 1, which is what a test sees in the parameters when it sets neither.
class VorlenAnalyticsTest : public servicestest::ServicesTest {
 protected:
  VorlenAnalyticsTest() {
    tryEvent = Event("Channels/BattleTry");
    clearEvent = Event("Channels/BattleClear");
    loseEvent = Event("Channels/BattleLose");
    buyEvent = Add<Tesk::Tools::GameEventString>("Channels/BuyItem", R"({"type": "GameEventString"})");
    stage = Add<Tesk::Tools::RuntimeVariableInt>("Channels/Stage", R"({"type": "RuntimeVariableInt", "value": 1})");
    floor = Add<Tesk::Tools::RuntimeVariableInt>("Channels/Floor", R"({"type": "RuntimeVariableInt", "value": 1})");
  }

  // Returns the component before any frame has run, so its launch request is still to come. Tests
  // that look at the time before Start use this directly.
  VorlenAnalytics& Make(const Tesk::Engine::Globals::GlobalSetting* setting) {
    // The batch stays open until the return, so it covers the field assignments as well as
    // AddComponent.
    platform::ActivationBatch batch;
    auto& analytics = platform::Node::Create("Analytics")->AddComponent<VorlenAnalytics>();
    analytics._globalSetting = setting;
    analytics._sendBattleTryEvent = tryEvent;
    analytics._sendBattleClearEvent = clearEvent;
    analytics._sendBattleLoseEvent = loseEvent;
    analytics._sendBuyItemInfo = buyEvent;
    analytics._curStage = stage;
    analytics._curFloor = floor;
    return analytics;
  }

  // Starts the component and lets the service answer the launch.
  VorlenAnalytics& MakeInitialized(const Tesk::Engine::Globals::GlobalSetting* setting) {
    VorlenAnalytics& analytics = Make(setting);
    // The order matters: this frame runs Start, which sends the request; the service then answers
    // it, and the second frame lets the waiting launch carry on.
    runtime.Step();
    Analytics().CompleteInitialization();
    runtime.Step();
    return analytics;
  }

  Tesk::Tools::GameEvent* tryEvent = nullptr;
  Tesk::Tools::GameEvent* clearEvent = nullptr;
  Tesk::Tools::GameEvent* loseEvent = nullptr;
  Tesk::Tools::GameEventString* buyEvent = nullptr;
  Tesk::Tools::RuntimeVariableInt* stage = nullptr;
  Tesk::Tools::RuntimeVariableInt* floor = nullptr;
};

TEST_F(VorlenAnalyticsTest, StartInitialisesWithTheEnvironmentNameThenStartsDataCollection) {
  struct Case {
    bool Dev;
    const char* Environment;
  };
  for (const Case& c : {Case{true, "development"}, Case{false, "production"}}) {
    SCOPED_TRACE(c.Environment);
    // The service remembers a launch beyond the component that made it, so without this reset the
    // production pass would find it started and send no request.
    platform::Services::ResetForTests();
    LogCapture log;
    VorlenAnalytics& analytics = Make(c.Dev ? devSetting : prodSetting);
    EXPECT_TRUE(Analytics().InitializeRequests().empty()) << "the launch waits for Start";
    runtime.Step();
    // An assertion rather than an expectation, because front() below needs a request to exist.
    ASSERT_EQ(Analytics().InitializeRequests().size(), 1u);
    EXPECT_EQ(Analytics().InitializeRequests().front().EnvironmentName(), c.Environment);
    EXPECT_FALSE(analytics.IsInitialized());
    EXPECT_EQ(Analytics().DataCollectionStarts(), 0);

    Analytics().CompleteInitialization();
    runtime.Step();
    EXPECT_TRUE(analytics.IsInitialized());
    EXPECT_EQ(Analytics().DataCollectionStarts(), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Info, c.Environment));
    EXPECT_TRUE(log.Contains(LogLevel::Info, "Initialized"));
    platform::Destroy(&analytics.GetNode());
    runtime.Step();
  }
}

// Data collection starts once even after a failure, yet the component stays uninitialised, so the
// battle event raised afterwards is dropped.
TEST_F(VorlenAnalyticsTest, AFailedInitialisationIsLoggedAndDataCollectionStillStarts) {
  LogCapture log;
  VorlenAnalytics& analytics = Make(prodSetting);
  runtime.Step();
  Analytics().FailInitialization("no network");
  runtime.Step();
  EXPECT_TRUE(log.Contains(LogLevel::Error, "no network"));
  EXPECT_EQ(Analytics().DataCollectionStarts(), 1);
  tryEvent->RaiseEvent();
  EXPECT_TRUE(Analytics().Events().empty());
  EXPECT_FALSE(analytics.IsInitialized());
}

// The started state belongs to the service, not to the component. The second component uses the
// other setting, and both counts stay at 1 after three frames, so it neither launches again nor
// restarts collection.
TEST_F(VorlenAnalyticsTest, AManagerThatStartsLaterFindsTheServiceStartedAndDoesNothing) {
  VorlenAnalytics& first = MakeInitialized(prodSetting);
  platform::Destroy(&first.GetNode());
  runtime.Step();
  Make(devSetting);
  runtime.Step(3);
  EXPECT_EQ(Analytics().InitializeRequests().size(), 1u);
  EXPECT_EQ(Analytics().DataCollectionStarts(), 1);
}

TEST_F(VorlenAnalyticsTest, TheLaunchRunsToItsEndWhenTheManagerIsDestroyedWhileWaiting) {
  VorlenAnalytics& analytics = Make(prodSetting);
  runtime.Step();
  platform::Destroy(&analytics.GetNode());
  // Runs a frame with the component destroyed before the service answers, so the rest of the
  // launch has to finish without it.
  runtime.Step();
  Analytics().CompleteInitialization();
  runtime.Step();
  EXPECT_EQ(Analytics().DataCollectionStarts(), 1);
}

TEST_F(VorlenAnalyticsTest, EventsBeforeInitialisationAreDroppedAndNeverSentLater) {
  LogCapture log;
  // The development setting is needed for the log checks below: production writes no debug line
  // even for events it sends, so their absence would prove nothing.
  Make(devSetting);
  tryEvent->RaiseEvent();  // before Start
  runtime.Step();
  buyEvent->RaiseEvent(std::string("Sword"));  // while initialising
  Analytics().CompleteInitialization();
  // Several frames give a queued event time to show up if it had been kept for later.
  runtime.Step(3);
  EXPECT_TRUE(Analytics().Events().empty());
  EXPECT_FALSE(log.Contains("battle_try_info"));
  EXPECT_FALSE(log.Contains("buy_item_info"));

  // Shows that sending works by now, and that the first event recorded is this one rather than
  // either of the dropped ones.
  clearEvent->RaiseEvent();
  ASSERT_EQ(Analytics().Events().size(), 1u);
  EXPECT_EQ(Analytics().Events().front().Name, "battle_clear_info");
}

// Stage and floor change between the raises so that the moment of reading shows. Values read at
// the start would give 1 and 1 throughout, and values read at the end 5 and 4 throughout; reading
// on arrival gives 2/3, 2/4 and 5/4.
TEST_F(VorlenAnalyticsTest, EachGameEventBecomesItsAnalyticsEventWithValuesReadOnArrival) {
  MakeInitialized(prodSetting);
  stage->SetValue(2);
  floor->SetValue(3);
  tryEvent->RaiseEvent();
  floor->SetValue(4);
  clearEvent->RaiseEvent();
  stage->SetValue(5);
  loseEvent->RaiseEvent();
  buyEvent->RaiseEvent(std::string("Dagger"));

  struct Expected {
    const char* Name;
    const char* Json;
  };
  const Expected expected[] = {{"battle_try_info", R"({"stage":2,"floor":3})"},
                               {"battle_clear_info", R"({"stage":2,"floor":4})"},
                               {"battle_lose_info", R"({"stage":5,"floor":4})"},
                               {"buy_item_info", R"({"item_name":"Dagger"})"}};
  // Stops the test on a wrong count, since the loop indexes the recorded events by position.
  ASSERT_EQ(Analytics().Events().size(), std::size(expected));
  for (size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(Analytics().Events()[i].Name, expected[i].Name);
    EXPECT_EQ(Analytics().Events()[i].Parameters.ToJson(), expected[i].Json) << expected[i].Name;
  }
}

// The component exposes its latest parameters through LastParameters. The first event must still
// hold its own two values, stage and floor, after the second one has replaced them there.
TEST_F(VorlenAnalyticsTest, TwoEventsInOneFrameKeepTheirOwnParametersAndTheMapHoldsTheLast) {
  VorlenAnalytics& analytics = MakeInitialized(prodSetting);
  tryEvent->RaiseEvent();
  buyEvent->RaiseEvent(std::string("Shield"));
  ASSERT_EQ(Analytics().Events().size(), 2u);
  EXPECT_EQ(Analytics().Events()[0].Parameters.Count(), 2u);
  EXPECT_EQ(Analytics().Events()[0].Parameters.Find("item_name"), nullptr);
  EXPECT_EQ(analytics.LastParameters().ToJson(), R"({"item_name":"Shield"})");
}

TEST_F(VorlenAnalyticsTest, OnlyDevelopmentLogsTheDebugLineButBothSend) {
  for (bool dev : {true, false}) {
    SCOPED_TRACE(dev ? "development" : "production");
    platform::Services::ResetForTests();
    VorlenAnalytics& analytics = MakeInitialized(dev ? devSetting : prodSetting);
    // Opened after the launch, so the capture covers the send and not the launch's own log lines.
    LogCapture log;
    tryEvent->RaiseEvent();
    EXPECT_EQ(Analytics().Events().size(), 1u);
    // Compared with dev, so one line checks both ways: the text must be present in development and
    // absent in production.
    EXPECT_EQ(log.Contains(LogLevel::Info, "<color=#3498DB>battle_try_info</color>\n{\"stage\":1,\"floor\":1}"), dev);
    platform::Destroy(&analytics.GetNode());
    runtime.Step();
  }
}

TEST_F(VorlenAnalyticsTest, ListenersFollowTheEnabledPeriodAndLeaveTheAssetsOnDestroy) {
  VorlenAnalytics& analytics = MakeInitialized(prodSetting);
  analytics.SetEnabled(false);
  tryEvent->RaiseEvent();
  buyEvent->RaiseEvent(std::string("Bow"));
  EXPECT_TRUE(Analytics().Events().empty());
  analytics.SetEnabled(true);
  // A count of 1 rules out two mistakes at once: replaying what was raised while disabled, and
  // registering the listener twice on enabling, which would send this event two times.
  tryEvent->RaiseEvent();
  EXPECT_EQ(Analytics().Events().size(), 1u);

  platform::Destroy(&analytics.GetNode());
  // The listener counts are read after a frame, once the destruction has been carried out.
  runtime.Step();
  EXPECT_EQ(tryEvent->ListenerCount(), 0u);
  EXPECT_EQ(buyEvent->TypedListenerCount(), 0u);
  tryEvent->RaiseEvent();  // the assets outlive the component; nothing is called
  EXPECT_EQ(Analytics().Events().size(), 1u);
}

TEST_F(VorlenAnalyticsTest, WithoutTheRunVariablesStageAndFloorReadZero) {
  VorlenAnalytics& analytics = MakeInitialized(prodSetting);
  // Cleared after the launch, and the send is called directly, so the missing variables are the
  // one thing that differs from a normal battle event. Both keys stay in the parameters with the
  // value 0.
  analytics._curStage = nullptr;
  analytics._curFloor = nullptr;
  analytics.SendPlayBattleInfo("battle_try_info");
  ASSERT_EQ(Analytics().Events().size(), 1u);
  EXPECT_EQ(Analytics().Events().front().Parameters.ToJson(), R"({"stage":0,"floor":0})");
}

}  // namespace
