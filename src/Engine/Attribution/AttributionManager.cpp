/*
 * Connects game events to the attribution SDK. Waking runs Init, which picks a settings asset,
 * fills one config, starts the SDK and only then subscribes to the battle-try event. Each tracking
 * method goes through CreateEvent, which turns a short key into an optional SDK event, and Track,
 * which forwards it or drops an empty one. The SDK's answers come back through free functions and
 * captureless lambdas that write log lines and touch no manager state.
 */
#include "Engine/Attribution/AttributionManager.h"

#include "StateChannels/Listener.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/Services.h"
#include "platform/util/Log.h"

namespace Tesk::Engine {
namespace {

using platform::AttributionEventResult;
using platform::AttributionSessionResult;

void LogManager(const std::string& message) { AttributionManager::Log(AttributionManager::Tag, message); }

// An absent value writes no line at all, while a present but empty string still writes its label.
void LogField(const char* label, const std::optional<std::string>& value) {
  if (value) LogManager(label + *value);
}

// The failure flag only adds the WillRetry line, so a success log never mentions a retry. Event
// results also carry a CallbackId, which session results lack.
void OnEventResult(const char* title, const AttributionEventResult& result, bool failure) {
  LogManager(title);
  LogField("Message: ", result.Message);
  LogField("Timestamp: ", result.Timestamp);
  LogField("Adid: ", result.Adid);
  LogField("CallbackId: ", result.CallbackId);
  LogField("JsonResponse: ", result.JsonResponse);
  if (failure) LogManager(std::string("WillRetry: ") + (result.WillRetry ? "True" : "False"));
}

void OnSessionResult(const char* title, const AttributionSessionResult& result, bool failure) {
  LogManager(title);
  LogField("Message: ", result.Message);
  LogField("Timestamp: ", result.Timestamp);
  LogField("Adid: ", result.Adid);
  LogField("JsonResponse: ", result.JsonResponse);
  if (failure) LogManager(std::string("WillRetry: ") + (result.WillRetry ? "True" : "False"));
}

// Unlike the optional fields elsewhere, a missing link gets its own line, so the log shows that
// the callback ran.
void OnDeferredDeeplink(const std::optional<std::string>& link) {
  LogManager("Deferred deeplink reported!");
  LogManager(link ? "Deeplink URL: " + *link : std::string("Deeplink URL is null!"));
}

void OnAttributionChanged(const platform::AttributionData& data) {
  LogManager("Attribution changed!");
  LogField("Tracker name: ", data.TrackerName);
  LogField("Tracker token: ", data.TrackerToken);
  LogField("Network: ", data.Network);
  LogField("Campaign: ", data.Campaign);
  LogField("Adgroup: ", data.Adgroup);
  LogField("Creative: ", data.Creative);
  LogField("Click label: ", data.ClickLabel);
  LogField("ADID: ", data.Adid);
}

}  // namespace

void AttributionManager::Log(const std::string& tag, const std::string& message) {
  platform::Log::Info("[" + tag + "] " + message);
}

void AttributionManager::Awake() { Init(); }

void AttributionManager::Init() {
  // A repeated call after a successful start does nothing. The early returns below leave _isInit
  // false, so a later call goes through the whole set-up again.
  if (_isInit) return;
  // A null _globalSetting counts as development, so it selects DevSetting and never ProdSetting.
  _attributionSetting = Globals::IsDev(_globalSetting) ? DevSetting : ProdSetting;
  if (_attributionSetting == nullptr) {
    platform::Log::Error(std::string("[") + Tag + "] no attribution setting for the " +
                         Globals::Environment(_globalSetting) +
                         " environment; the SDK is not started");
    return;
  }
  // A token set in the scene wins, and the secret store is asked only when that one is empty. A
  // missing secret becomes an empty string, so the config still gets a value.
  std::string appToken = APP_TOKEN;
  if (appToken.empty()) appToken = platform::SecretSettings::Get(platform::SecretSettings::AttributionAppToken).value_or("");
  Log(Tag, "Init environment: " + std::string(platform::AttributionEnvironmentName(_attributionSetting->Enviroment)) +
               ", app token " + platform::SecretSettings::Mask(appToken));

  // The config has to be complete, callbacks included, before Start receives it below.
  platform::AttributionConfig config;
  config.AppToken = appToken;
  config.Environment = _attributionSetting->Enviroment;
  config.LaunchDeferredDeeplink = true;
  config.LogLevel = _attributionSetting->logLevel;
  config.LogDelegate = [](const std::string& message) { Log(SdkLogTag, message); };
  // This is optional: with neither a well-formed environment variable nor a secret id in the file,
  // the SDK gets no secret.
  config.AppSecret = _attributionSetting->AppSecret();
  config.CallbackObjectName = CallbackObjectName;
  config.EventSuccess = [](const AttributionEventResult& r) { OnEventResult("Event tracked successfully!", r, false); };
  config.EventFailure = [](const AttributionEventResult& r) { OnEventResult("Event tracking failed!", r, true); };
  config.SessionSuccess = [](const AttributionSessionResult& r) {
    OnSessionResult("Session tracked successfully!", r, false);
  };
  config.SessionFailure = [](const AttributionSessionResult& r) { OnSessionResult("Session tracking failed!", r, true); };
  config.DeferredDeeplink = &OnDeferredDeeplink;
  config.AttributionChanged = &OnAttributionChanged;
  platform::Services::Attribution().Start(config);
  // An SDK without an app token stays off (the optional token of a desktop run): nothing is
  // reported then, and IsInit stays false.
  if (!platform::Services::Attribution().IsStarted()) return;

  // Subscribing comes after the started check, so a battle try raised before this point is not
  // tracked. _listening prevents a second subscription and tells OnDestroy whether there is one to
  // remove.
  if (_sendBattleTryEvent != nullptr && !_listening) {
    _sendBattleTryEvent->AddListener(Tesk::Tools::Listener<>::Of<&AttributionManager::TrackBattleTry>(this));
    _listening = true;
  }
  _isInit = true;
}

// Removal builds the listener again from the same method and the same object, so both must match
// what Init added.
void AttributionManager::OnDestroy() {
  // The event asset outlives this component: a listener left on it would call a dead object.
  if (_listening && _sendBattleTryEvent != nullptr)
    _sendBattleTryEvent->RemoveListener(Tesk::Tools::Listener<>::Of<&AttributionManager::TrackBattleTry>(this));
  _listening = false;
  WeakBehaviourSingleton<AttributionManager>::OnDestroy();
}

// False until Init has chosen a setting. The choice is made before the SDK starts, so this can be
// true while IsInit is still false.
bool AttributionManager::IsSandbox() const {
  return _attributionSetting != nullptr && _attributionSetting->Enviroment == platform::AttributionEnvironment::Sandbox;
}

// With "login" mapped to "abc123", CreateEvent("login") gives an event whose Token is "abc123". A
// key that is not in the table gives nullopt, which callers may pass straight to Track.
std::optional<platform::AttributionEvent> AttributionManager::CreateEvent(const std::string& strEventId) const {
  const std::string* token = _eventTokenDictionary.Find(strEventId);
  if (token == nullptr) return std::nullopt;
  platform::AttributionEvent event;
  event.Token = *token;
  return event;
}

void AttributionManager::Track(const std::optional<platform::AttributionEvent>& event) {
  if (event) platform::Services::Attribution().TrackEvent(*event);
}

void AttributionManager::TrackLogin() { Track(CreateEvent("login")); }

void AttributionManager::TrackBattleTry() {
  Log(Tag, "*** BattleTry ***");
  Track(CreateEvent("battle_try"));
}

void AttributionManager::TrackApplicationFocusOn() {
  Log(Tag, "*** ApplicationFocusOn ***");
  // The key must match the table's entry exactly, or the event is dropped after the log line above
  // has been written.
  Track(CreateEvent("fas"));
}

void AttributionManager::AdWatched(double revenue, const std::string& currency) {
  auto event = CreateEvent("ad_watched");
  // Revenue can be attached only to an event that exists; without a token the empty optional goes
  // on to Track, which ignores it.
  if (event) event->SetRevenue(revenue, currency);
  Track(event);
}

// The revenue and transaction id are set before Track, because the event is handed to the SDK
// there as it stands.
void AttributionManager::TrackPurchase(double revenue, const std::string& currency, const std::string& transactionId) {
  auto event = CreateEvent("purchase");
  if (event) {
    event->SetRevenue(revenue, currency);
    event->TransactionId = transactionId;
  }
  Track(event);
}

std::string AttributionManager::GetAdid() { return platform::Services::Attribution().Adid(); }

}  // namespace Tesk::Engine
