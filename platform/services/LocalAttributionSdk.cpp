/*
 * Holds the configuration from the first Start that has an app token, and uses its presence as the
 * sign that the SDK is running. Start and TrackEvent write to the journal and, in NextFrame mode,
 * post an answer that reaches the game through the Fire functions. Tests can call those same
 * functions directly to choose the outcome. Events are kept only after a successful Start.
 */
#include "platform/services/LocalAttributionSdk.h"

#include <cstdio>

#include "platform/services/MainLoopPost.h"
#include "platform/services/SecretSettings.h"
#include "platform/services/ServiceJournal.h"
#include "platform/services/WallClock.h"
#include "platform/util/Log.h"

namespace platform {
namespace {

// Builds the journal text from the parts that are present. Token "abc" with revenue 4.99 in "USD"
// and transaction "t1" gives "track abc revenue 4.990000 USD transaction t1".
std::string DescribeEvent(const AttributionEvent& event) {
  std::string text = "track " + event.Token;
  // Tests whether a revenue was set, not its amount, so a revenue of 0 is still written.
  if (event.Revenue) {
    char revenue[32];
    std::snprintf(revenue, sizeof revenue, "%.6f", *event.Revenue);
    text += std::string(" revenue ") + revenue + " " + event.Currency;
  }
  if (!event.TransactionId.empty()) text += " transaction " + event.TransactionId;
  return text;
}

}  // namespace

std::string_view AttributionEnvironmentName(AttributionEnvironment environment) {
  return environment == AttributionEnvironment::Production ? "production" : "sandbox";
}

void LocalAttributionSdk::Start(const AttributionConfig& config) {
  if (_config) {
    Log::Warning("LocalAttributionSdk: started again; the first configuration stays");
    return;
  }
  // A start without a token leaves _config empty, so a later Start with a token is still accepted.
  if (config.AppToken.empty()) {
    if (!_off)
      Log::Info(std::string("LocalAttributionSdk: off, no app token; set ") + SecretSettings::AttributionAppToken +
                " to turn attribution on");
    _off = true;
    return;
  }
  // Copies the callbacks too, so the caller's configuration may go away. It is stored before the
  // answer is posted because the Fire functions read it.
  _config = config;
  ++_startCount;
  ServiceJournal::Write("attribution", "start app token " + SecretSettings::Mask(config.AppToken) + " environment " +
                                           std::string(AttributionEnvironmentName(config.Environment)) +
                                           (config.AppSecret ? " with app secret" : " without app secret"));
  if (_answers == ServiceAnswers::NextFrame) {
    // The posted answer holds only a weak pointer, so it neither keeps a replaced SDK alive nor
    // touches a destroyed one.
    std::weak_ptr<LocalAttributionSdk> self = weak_from_this();
    PostToMainLoop([self] {
      auto sdk = self.lock();
      if (!sdk) return;
      sdk->FireLog("local attribution SDK started");
      AttributionSessionResult session;
      session.Message = "session recorded locally";
      session.Timestamp = WallClock::Format(WallClock::LocalNow());
      session.Adid = LocalAdid;
      sdk->FireSessionSuccess(session);
    });
  }
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& event) {
  if (!_config) {
    // After a start without a token the drop is silent; before any start it is warned about.
    if (!_off) Log::Warning("LocalAttributionSdk: event " + event.Token + " tracked before start is dropped");
    return;
  }
  _tracked.push_back(event);
  ServiceJournal::Write("attribution", DescribeEvent(event));
  if (_answers == ServiceAnswers::NextFrame) {
    std::weak_ptr<LocalAttributionSdk> self = weak_from_this();
    PostToMainLoop([self] {
      auto sdk = self.lock();
      if (!sdk) return;
      AttributionEventResult result;
      result.Message = "event recorded locally";
      result.Timestamp = WallClock::Format(WallClock::LocalNow());
      result.Adid = LocalAdid;
      sdk->FireEventSuccess(result);
    });
  }
}

// Like the Fire functions below, runs the callback at once on the caller's stack. Both checks
// matter: there is no configuration before Start, and calling an empty std::function throws.
void LocalAttributionSdk::FireEventSuccess(const AttributionEventResult& result) const {
  if (_config && _config->EventSuccess) _config->EventSuccess(result);
}
void LocalAttributionSdk::FireEventFailure(const AttributionEventResult& result) const {
  if (_config && _config->EventFailure) _config->EventFailure(result);
}
void LocalAttributionSdk::FireSessionSuccess(const AttributionSessionResult& result) const {
  if (_config && _config->SessionSuccess) _config->SessionSuccess(result);
}
void LocalAttributionSdk::FireSessionFailure(const AttributionSessionResult& result) const {
  if (_config && _config->SessionFailure) _config->SessionFailure(result);
}
void LocalAttributionSdk::FireDeferredDeeplink(const std::optional<std::string>& link) const {
  if (_config && _config->DeferredDeeplink) _config->DeferredDeeplink(link);
}
void LocalAttributionSdk::FireAttributionChanged(const AttributionData& data) const {
  if (_config && _config->AttributionChanged) _config->AttributionChanged(data);
}
void LocalAttributionSdk::FireLog(const std::string& message) const {
  if (_config && _config->LogDelegate) _config->LogDelegate(message);
}

}  // namespace platform
