#pragma once
// The mobile-attribution SDK the game reports to: a configuration (app token, environment,
// deferred deep links, log level, log sink, app secret, six callbacks), starting the SDK with
// it, tracking events made from an event token with optional revenue and transaction id, and
// the advertising id.
//
// Callbacks are called on the main loop. The SDK keeps the configuration, callbacks included,
// for as long as it runs, so a callback must not reach an object that can be destroyed before
// the SDK is.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

std::string_view AttributionEnvironmentName(AttributionEnvironment environment);

// Proves the reports come from this app: an id and four numbers issued with it. A secret.
struct AttributionAppSecret {
  int64_t SecretId = 0;
  int64_t Info1 = 0;
  int64_t Info2 = 0;
  int64_t Info3 = 0;
  int64_t Info4 = 0;
};

// What the SDK tells of one tracked event; a field is empty when the SDK did not supply it.
struct AttributionEventResult {
  std::optional<std::string> Message;
  std::optional<std::string> Timestamp;
  std::optional<std::string> Adid;
  std::optional<std::string> CallbackId;
  std::optional<std::string> JsonResponse;
  bool WillRetry = false;  // failures only
};

struct AttributionSessionResult {
  std::optional<std::string> Message;
  std::optional<std::string> Timestamp;
  std::optional<std::string> Adid;
  std::optional<std::string> JsonResponse;
  bool WillRetry = false;  // failures only
};

struct AttributionData {
  std::optional<std::string> TrackerName;
  std::optional<std::string> TrackerToken;
  std::optional<std::string> Network;
  std::optional<std::string> Campaign;
  std::optional<std::string> Adgroup;
  std::optional<std::string> Creative;
  std::optional<std::string> ClickLabel;
  std::optional<std::string> Adid;
};

struct AttributionConfig {
  std::string AppToken;  // a secret: never logged in the clear
  AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
  bool LaunchDeferredDeeplink = false;
  AttributionLogLevel LogLevel = AttributionLogLevel::Info;
  std::function<void(const std::string&)> LogDelegate;
  std::optional<AttributionAppSecret> AppSecret;
  // The name under which the callbacks are registered.
  std::string CallbackObjectName;
  std::function<void(const AttributionEventResult&)> EventSuccess;
  std::function<void(const AttributionEventResult&)> EventFailure;
  std::function<void(const AttributionSessionResult&)> SessionSuccess;
  std::function<void(const AttributionSessionResult&)> SessionFailure;
  // The deferred deep link, or nothing when the SDK reported none.
  std::function<void(const std::optional<std::string>&)> DeferredDeeplink;
  std::function<void(const AttributionData&)> AttributionChanged;
};

// One event to track: its token and, when it earns money, the revenue and currency.
struct AttributionEvent {
  std::string Token;
  std::optional<double> Revenue;
  std::string Currency;
  std::string TransactionId;

  void SetRevenue(double revenue, std::string currency) {
    Revenue = revenue;
    Currency = std::move(currency);
  }
};

class IAttributionSdk {
 public:
  virtual ~IAttributionSdk() = default;

  virtual void Start(const AttributionConfig& config) = 0;
  virtual bool IsStarted() const = 0;
  // Events tracked before Start are dropped with a warning.
  virtual void TrackEvent(const AttributionEvent& event) = 0;
  // The device's advertising id; empty until the SDK has started.
  virtual std::string Adid() const = 0;
};

}  // namespace platform
