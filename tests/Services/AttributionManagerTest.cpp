// The attribution manager: the settings chosen once when it wakes, the SDK configuration with
// its secrets kept out of the log, events sent through the key-to-token table, battle tries
// heard from wake to destruction, and the log lines of the SDK's callbacks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Engine/Attribution/AttributionEventTokenTable.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/Attribution/AttributionSetting.h"
#include "Services/ServicesTestSupport.h"
#include "platform/core/Node.h"
#include "platform/core/World.h"
#include "platform/util/Log.h"

namespace {

using platform::AttributionEnvironment;
using platform::LogCapture;
using platform::LogLevel;
using Tesk::Engine::AttributionManager;
using Tesk::Engine::AttributionSetting;

const std::string kToken = "apptoken1234";

// The two settings differ in environment, log level and app secret, so each choice the manager
// makes shows in the SDK configuration. The battle-try event is an asset made before any manager,
// which lets tests raise it before one wakes and after it is destroyed.
class AttributionManagerTest : public servicestest::ServicesTest {
 protected:
  AttributionManagerTest() {
    dev = Add<AttributionSetting>("Settings/AttributionDev",
                                  R"({"type": "AttributionSetting", "environment": "Sandbox", "logLevel": "Verbose"})");
    // Only this setting carries a secret, with id 9. The secret tests use that id to tell the
    // file's secret from the environment's.
    prod = Add<AttributionSetting>("Settings/AttributionProd",
                                   R"({"type": "AttributionSetting", "environment": "Production", "logLevel": "Warn",
                                       "secretId": 9, "info1": 1, "info2": 2, "info3": 3, "info4": 4})");
    battleTry = Event("Channels/BattleTry");
  }

  // Fills the fields while the batch is open, so the manager wakes with them in place when the
  // batch closes on return. Waking is when it picks the setting and starts the SDK, so later
  // changes to the fields would come too late for that choice.
  AttributionManager& Make(const Tesk::Engine::Globals::GlobalSetting* setting, std::string appToken = kToken) {
    platform::ActivationBatch batch;
    auto& manager = platform::Node::Create("Attribution")->AddComponent<AttributionManager>();
    manager._globalSetting = setting;
    manager.DevSetting = dev;
    manager.ProdSetting = prod;
    manager.APP_TOKEN = std::move(appToken);
    manager._sendBattleTryEvent = battleTry;
    // Builds each token from the first three characters of its key: "battle_try" gives "bat001"
    // and "ad_watched" gives "ad_001". The key "fas" is left out on purpose, for the test of an
    // event without a token.
    for (const char* key : {"login", "battle_try", "ad_watched", "purchase"})
      manager._eventTokenDictionary.Add(key, std::string(key).substr(0, 3) + "001");
    return manager;
  }

  // Returns the tokens in the order the SDK tracked them, so one comparison checks both number and
  // order.
  std::vector<std::string> Tokens() {
    std::vector<std::string> tokens;
    for (const auto& event : Attribution().TrackedEvents()) tokens.push_back(event.Token);
    return tokens;
  }

  const AttributionSetting* dev = nullptr;
  const AttributionSetting* prod = nullptr;
  Tesk::Tools::GameEvent* battleTry = nullptr;
};

TEST_F(AttributionManagerTest, WakingChoosesTheSettingsOfTheEnvironmentAndStartsAtOnce) {
  // One row for each value of the development flag, with what must reach the SDK for it.
  struct Case {
    bool Dev;
    AttributionEnvironment Environment;
    platform::AttributionLogLevel Level;
    bool Sandbox;
  };
  const Case cases[] = {{true, AttributionEnvironment::Sandbox, platform::AttributionLogLevel::Verbose, true},
                        {false, AttributionEnvironment::Production, platform::AttributionLogLevel::Warn, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Dev ? "development" : "production");
    // Clears the SDK's state, so the configuration read below is the one this row's manager
    // supplied.
    platform::Services::ResetForTests();
    AttributionManager& manager = Make(c.Dev ? devSetting : prodSetting);
    // No frame is stepped between making the manager and this check, so the start cannot depend on
    // a later update.
    EXPECT_TRUE(manager.IsInit()) << "set in the same frame it woke";
    EXPECT_EQ(manager.IsSandbox(), c.Sandbox);
    EXPECT_EQ(manager.ChosenSetting(), c.Dev ? dev : prod);
    const platform::AttributionConfig* config = Attribution().Config();
    // Stops the test here if the SDK was never configured, before the pointer is used.
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->AppToken, kToken);
    EXPECT_EQ(config->Environment, c.Environment);
    EXPECT_EQ(config->LogLevel, c.Level);
    EXPECT_TRUE(config->LaunchDeferredDeeplink);
    EXPECT_EQ(config->CallbackObjectName, AttributionManager::CallbackObjectName);
    // Removes this row's manager before the next wakes, so two never listen to the battle-try
    // event together.
    platform::Destroy(&manager.GetNode());
    runtime.Step();
  }
}

TEST_F(AttributionManagerTest, TheAppTokenComesFromTheSceneOrTheEnvironmentAndIsNeverLogged) {
  {
    // Opened before the manager wakes, since the masked token is logged during the start.
    LogCapture log;
    platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppToken, "envtoken5678");
    AttributionManager& manager = Make(devSetting, "");
    EXPECT_TRUE(manager.IsInit());
    EXPECT_EQ(Attribution().Config()->AppToken, "envtoken5678");
    EXPECT_FALSE(log.Contains("envtoken5678"));
    // The log shows four asterisks and the last two characters only: "envtoken5678" appears as
    // "****78".
    EXPECT_TRUE(log.Contains(LogLevel::Info, "****78"));
    // Destroyed inside the block, so the second half begins with no manager from the first.
    platform::Destroy(&manager.GetNode());
    runtime.Step();
  }
  {
    platform::Services::ResetForTests();
    platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppToken, "");
    LogCapture log;
    AttributionManager& manager = Make(devSetting, "");
    // Without a token the manager stays uninitialised and the SDK is not started, yet the calls
    // further down must still be harmless and track nothing.
    EXPECT_FALSE(manager.IsInit());
    EXPECT_FALSE(Attribution().IsStarted());
    EXPECT_TRUE(Attribution().IsOff());
    // An unset optional token is no error: the stand-in says, once, which setting turns it on.
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
    EXPECT_TRUE(log.Contains(LogLevel::Info, platform::SecretSettings::AttributionAppToken));
    battleTry->RaiseEvent();
    manager.TrackLogin();
    EXPECT_TRUE(Attribution().TrackedEvents().empty());
  }
}

TEST_F(AttributionManagerTest, TheAppSecretComesFromTheEnvironmentThenTheFileElseNone) {
  // One row per source of the secret. SecretId tells where the secret came from: 42 is the
  // environment's, 9 the production file's.
  struct Case {
    const char* Environment;  // the variable's text, "" for unset
    bool Dev;
    bool HasSecret;
    int64_t SecretId;
    bool Warns;
  };
  // The text is five whole numbers separated by commas, the id first, with spaces allowed. Three
  // or six numbers, or a letter in place of one, refuse the whole text with one warning. The
  // chosen file then decides: production falls back to id 9, development ends with no secret.
  const Case cases[] = {
      {"", false, true, 9, false},             // the production file gives one
      {"", true, false, 0, false},             // the development file gives none
      {"42,5,6,7,8", true, true, 42, false},   // the environment wins
      {"42, 5, 6, 7, 8", false, true, 42, false},
      {"42,5,6", false, true, 9, true},        // malformed: refused, the file's is used
      {"42,5,6,7,8,9", true, false, 0, true},
      {"x,5,6,7,8", true, false, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Environment);
    platform::Services::ResetForTests();
    platform::SecretSettings::SetForTests(platform::SecretSettings::AttributionAppSecret, c.Environment);
    LogCapture log;
    AttributionManager& manager = Make(c.Dev ? devSetting : prodSetting);
    // Refers to the SDK's own configuration, so it is read before the next row resets the
    // services.
    const auto& secret = Attribution().Config()->AppSecret;
    EXPECT_EQ(secret.has_value(), c.HasSecret);
    // Reads the id only when a secret exists; a wrong presence has already been reported by the
    // check above.
    if (secret && c.HasSecret) {
      EXPECT_EQ(secret->SecretId, c.SecretId);
    }
    // Exactly one warning for a refused text and none otherwise, so falling back to the file is
    // never silent.
    EXPECT_EQ(log.Count(LogLevel::Warning), c.Warns ? 1 : 0);
    // A row with the variable unset has no text to look for in the log.
    if (*c.Environment != '\0') {
      EXPECT_FALSE(log.Contains(c.Environment)) << "the secret's text is never logged";
    }
    platform::Destroy(&manager.GetNode());
    runtime.Step();
  }
}

TEST_F(AttributionManagerTest, EventsGoThroughTheTokenTableWithTheirExtras) {
  AttributionManager& manager = Make(prodSetting);
  // A login carries no revenue, while the ad and the purchase below do.
  manager.TrackLogin();
  manager.AdWatched(0.0125, "USD");
  // Amount, currency and order id are passed on as given; nothing is converted to dollars on the
  // way.
  manager.TrackPurchase(4.99, "KRW", "order-7");
  manager.TrackApplicationFocusOn();  // "fas" has no token in this table: nothing is sent

  const auto& events = Attribution().TrackedEvents();
  // Four calls but three events, because the one without a token is dropped. The indexing below
  // relies on this size.
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events[0].Token, "log001");
  EXPECT_FALSE(events[0].Revenue.has_value());
  EXPECT_EQ(events[1].Token, "ad_001");
  EXPECT_DOUBLE_EQ(events[1].Revenue.value_or(0), 0.0125);
  EXPECT_EQ(events[1].Currency, "USD");
  EXPECT_EQ(events[2].Token, "pur001");
  EXPECT_DOUBLE_EQ(events[2].Revenue.value_or(0), 4.99);
  EXPECT_EQ(events[2].Currency, "KRW");
  EXPECT_EQ(events[2].TransactionId, "order-7");
  // A key missing from the table yields no event at all, instead of one with a blank token.
  EXPECT_FALSE(manager.CreateEvent("fas").has_value());
}

TEST_F(AttributionManagerTest, BattleTriesAreHeardFromWakeToDestructionOncePerRaise) {
  battleTry->RaiseEvent();  // before the manager woke: not reported
  LogCapture log;
  AttributionManager& manager = Make(prodSetting);
  // Each raise is reported, with no merging of two raises in the same frame.
  battleTry->RaiseEvent();
  battleTry->RaiseEvent();
  manager.SetEnabled(false);
  battleTry->RaiseEvent();  // disabling does not remove the listener
  // Two raises while enabled and one while disabled make three. The raise before the manager woke
  // is not among them.
  EXPECT_EQ(Tokens(), (std::vector<std::string>{"bat001", "bat001", "bat001"}));
  EXPECT_TRUE(log.Contains(LogLevel::Info, "[Attribution] *** BattleTry ***"));

  platform::Destroy(&manager.GetNode());
  runtime.Step();
  // The listener must go with the manager. The event lives on, and a listener left behind would be
  // called for a destroyed object.
  EXPECT_EQ(battleTry->ListenerCount(), 0u);
  battleTry->RaiseEvent();  // the event asset outlives the manager
  EXPECT_EQ(Attribution().TrackedEvents().size(), 3u);
}

TEST_F(AttributionManagerTest, CallbacksWriteTheirTaggedLinesAndOnlyTheFieldsSupplied) {
  AttributionManager& manager = Make(devSetting);
  // Runs one callback under its own log capture and returns the texts of the lines written.
  // Comparing the whole list catches extra lines as well as missing ones. It works because the
  // callbacks write their lines before the fire call returns.
  auto linesOf = [&](auto fire) {
    LogCapture log;
    fire();
    std::vector<std::string> lines;
    for (const auto& line : log.Lines()) lines.push_back(line.Text);
    return lines;
  };
  // The timestamp and callback id are left unset, and no line is expected for either.
  platform::AttributionEventResult event;
  event.Message = "ok";
  event.Adid = "ad-1";
  event.JsonResponse = "{}";
  EXPECT_EQ(linesOf([&] { Attribution().FireEventSuccess(event); }),
            (std::vector<std::string>{"[Attribution] Event tracked successfully!", "[Attribution] Message: ok",
                                      "[Attribution] Adid: ad-1", "[Attribution] JsonResponse: {}"}));
  // The same result is reused with two more fields, so the failure adds a CallbackId line and a
  // WillRetry line to those of the success.
  event.WillRetry = true;
  event.CallbackId = "cb";
  EXPECT_EQ(linesOf([&] { Attribution().FireEventFailure(event); }),
            (std::vector<std::string>{"[Attribution] Event tracking failed!", "[Attribution] Message: ok",
                                      "[Attribution] Adid: ad-1", "[Attribution] CallbackId: cb",
                                      "[Attribution] JsonResponse: {}", "[Attribution] WillRetry: True"}));
  // WillRetry is not set here, yet a failure still writes it as False. It is the exception to
  // printing only supplied fields, and a success leaves it out.
  platform::AttributionSessionResult session;
  session.Timestamp = "t";
  EXPECT_EQ(linesOf([&] { Attribution().FireSessionFailure(session); }),
            (std::vector<std::string>{"[Attribution] Session tracking failed!", "[Attribution] Timestamp: t",
                                      "[Attribution] WillRetry: False"}));
  EXPECT_EQ(linesOf([&] { Attribution().FireSessionSuccess(session); }),
            (std::vector<std::string>{"[Attribution] Session tracked successfully!", "[Attribution] Timestamp: t"}));
  // A missing link gets a line of its own in place of the URL line.
  EXPECT_EQ(linesOf([&] { Attribution().FireDeferredDeeplink(std::nullopt); }),
            (std::vector<std::string>{"[Attribution] Deferred deeplink reported!", "[Attribution] Deeplink URL is null!"}));
  EXPECT_EQ(linesOf([&] { Attribution().FireDeferredDeeplink(std::string("vorlen://stage")); }),
            (std::vector<std::string>{"[Attribution] Deferred deeplink reported!",
                                      "[Attribution] Deeplink URL: vorlen://stage"}));
  platform::AttributionData data;
  data.Network = "Organic";
  data.Adid = "ad-2";
  EXPECT_EQ(linesOf([&] { Attribution().FireAttributionChanged(data); }),
            (std::vector<std::string>{"[Attribution] Attribution changed!", "[Attribution] Network: Organic",
                                      "[Attribution] ADID: ad-2"}));
  // The SDK's own messages carry a different tag from the manager's, so the two can be told apart
  // in the log.
  EXPECT_EQ(linesOf([&] { Attribution().FireLog("sdk says hi"); }),
            (std::vector<std::string>{"[AttributionSdk] sdk says hi"}));

  // The SDK keeps its callbacks; they still work once the manager is gone.
  platform::Destroy(&manager.GetNode());
  runtime.Step();
  // The two lines are the same in number as for the session success above, so the callback must
  // not depend on the destroyed manager.
  EXPECT_EQ(linesOf([&] { Attribution().FireSessionSuccess(session); }).size(), 2u);
}

TEST_F(AttributionManagerTest, TheChoiceIsMadeOnceAndTheAdidComesFromTheSdk) {
  // Uses its own setting because the test changes it; the shared ones stay as they are.
  auto* setting = Add<Tesk::Engine::Globals::GlobalSetting>("Settings/Switch", R"({"type": "GlobalSetting", "isDev": true})");
  // The method is static and can be called before any manager exists; it has no id to give until
  // the SDK has started.
  EXPECT_EQ(AttributionManager::GetAdid(), "");
  AttributionManager& manager = Make(setting);
  // Flips the flag after the manager has woken. Init then runs again but neither chooses anew nor
  // starts the SDK twice: the sandbox remains and the start count stays at 1.
  const_cast<Tesk::Engine::Globals::GlobalSetting*>(setting)->SetIsDev(false);
  manager.Init();
  EXPECT_TRUE(manager.IsSandbox());
  EXPECT_EQ(Attribution().StartCount(), 1);
  EXPECT_EQ(AttributionManager::GetAdid(), platform::LocalAttributionSdk::LocalAdid);
}

TEST_F(AttributionManagerTest, TokenTablesRefuseMalformedTokensAndTheShippedSettingsLoad) {
  // The second token is as long as the first, so it is its characters that are refused, not its
  // length. The error has to name the key "fas" and the position, index 1 in the values, so the
  // bad entry can be found in a long table.
  db.AddMemoryAsset("Settings/BadTokens", R"({"type": "AttributionEventTokenTable",
      "tokens": {"keys": ["login", "fas"], "values": ["lgn001", "FAS-01"]}})");
  auto error = runtest::LoadError(db, "Settings/BadTokens");
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(std::string(error->what()).find("\"fas\""), std::string::npos) << error->what();
  EXPECT_NE(std::string(error->what()).find("/tokens/values/1"), std::string::npos) << error->what();

  // A separate database over the real asset folder, so the assets made up for these tests cannot
  // hide a broken shipped one.
  platform::AssetDatabase shipped(runtest::ShippedAssetsRoot());
  auto* table = shipped.Load<Tesk::Engine::AttributionEventTokenTable>("Settings/AttributionEventTokens");
  // These are the keys the manager's events use, so a key missing from the shipped table would
  // mean its event is silently never sent.
  for (const char* key : {"login", "battle_try", "ad_watched", "purchase", "fas"})
    EXPECT_TRUE(table->Tokens.ContainsKey(key)) << key;
  EXPECT_EQ(shipped.Load<AttributionSetting>("Settings/AttributionSettingDev")->Enviroment, AttributionEnvironment::Sandbox);
  EXPECT_EQ(shipped.Load<AttributionSetting>("Settings/AttributionSettingProd")->Enviroment,
            AttributionEnvironment::Production);
  EXPECT_FALSE(shipped.Load<AttributionSetting>("Settings/AttributionSettingProd")->AppSecret().has_value())
      << "no secret is shipped in the repository";
}

}  // namespace
