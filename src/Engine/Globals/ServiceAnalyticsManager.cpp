/*
 * Starts the analytics service once and forwards custom events to it. Start launches a detached
 * coroutine that initializes the service, waits for its answer, logs the outcome and turns on data
 * collection. CustomData reads the service's state on each call, so it needs no flag from the
 * launch.
 */
#include "Engine/Globals/ServiceAnalyticsManager.h"

#include <exception>
#include <functional>

#include "platform/core/Task.h"
#include "platform/core/Waits.h"
#include "platform/services/Services.h"
#include "platform/util/Log.h"

namespace Tesk::Engine::Globals {
namespace {

bool IsInitializing() { return platform::Services::Analytics().State() == platform::AnalyticsState::Initializing; }

// The launch; takes the environment by value so that it touches no manager after a wait.
platform::Task<> Launch(std::string environment) {
  auto& service = platform::Services::Analytics();
  // A service still Initializing also ends the launch here, so this manager neither waits for it
  // nor starts data collection.
  if (service.State() != platform::AnalyticsState::Uninitialized) co_return;
  // Collects the reason from either a throw or a failed answer, so both reach the same error line
  // below. Empty means no failure so far.
  std::string failure;
  try {
    platform::AnalyticsOptions options;
    options.SetEnvironmentName(environment);
    service.Initialize(options);
  } catch (const std::exception& e) {
    failure = e.what();
  }
  if (failure.empty()) {
    std::function<bool()> initializing = &IsInitializing;
    // Ends once the state leaves Initializing, whatever the result, so the state is checked again
    // afterwards.
    co_await platform::WaitWhile(initializing);
    // The service may have been replaced meanwhile; what counts is the one installed now.
    auto& answered = platform::Services::Analytics();
    if (answered.State() == platform::AnalyticsState::Initialized) {
      platform::Log::Info("[Analytics] environment: " + environment + ", state: " +
                          std::string(platform::AnalyticsStateName(answered.State())));
    } else {
      // A service that gives no reason gets a fixed text, because an empty string would count as
      // success below.
      failure = answered.LastInitializationError().empty() ? "initialization did not complete"
                                                           : answered.LastInitializationError();
    }
  }
  if (!failure.empty()) platform::Log::Error("[Analytics] " + failure);
  platform::Services::Analytics().StartDataCollection();
}

}  // namespace

bool ServiceAnalyticsManager::IsInitialized() const {
  return platform::Services::Analytics().State() == platform::AnalyticsState::Initialized;
}

void ServiceAnalyticsManager::Start() {
  // Environment accepts a null setting and returns "development" for it.
  Launch(Environment(_globalSetting)).Forget();
}

void ServiceAnalyticsManager::CustomData(const std::string& eventName, const platform::AnalyticsParameters& eventParams) {
  if (!IsInitialized()) return;
  // The log line comes after the state check, so a dropped event is not logged either.
  if (IsDev(_globalSetting)) platform::Log::Info(DebugColor + eventName + DebugColorEnd + "\n" + eventParams.ToJson());
  platform::Services::Analytics().RecordEvent(eventName, eventParams);
}

}  // namespace Tesk::Engine::Globals
