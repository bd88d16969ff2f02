/*
 * Runs the analytics state machine in memory. Initialize moves to Initializing and, in NextFrame
 * mode, posts a task that calls CompleteInitialization; otherwise the state waits until
 * CompleteInitialization or FailInitialization is called. Events and data collection starts are
 * accepted in any state.
 */
#include "platform/services/LocalAnalyticsService.h"

#include <stdexcept>

#include "platform/services/MainLoopPost.h"
#include "platform/services/ServiceJournal.h"

namespace platform {

void LocalAnalyticsService::Initialize(const AnalyticsOptions& options) {
  if (_state != AnalyticsState::Uninitialized)
    throw std::logic_error("analytics service is already " + std::string(AnalyticsStateName(_state)));
  // Reached only from Uninitialized, so a refused call leaves no request behind and does not touch
  // the last error.
  _requests.push_back(options);
  _state = AnalyticsState::Initializing;
  _lastError.clear();
  ServiceJournal::Write("analytics", "initialize environment " + options.EnvironmentName());
  if (_answers == ServiceAnswers::NextFrame) {
    std::weak_ptr<LocalAnalyticsService> self = weak_from_this();
    PostToMainLoop([self] {
      if (auto service = self.lock()) service->CompleteInitialization();
    });
  }
}

void LocalAnalyticsService::CompleteInitialization() {
  if (_state != AnalyticsState::Initializing) return;
  _state = AnalyticsState::Initialized;
  ServiceJournal::Write("analytics", "initialized");
}

void LocalAnalyticsService::FailInitialization(std::string reason) {
  if (_state != AnalyticsState::Initializing) return;
  // Going back to Uninitialized lets Initialize be called again; that call clears the error.
  _state = AnalyticsState::Uninitialized;
  _lastError = std::move(reason);
  ServiceJournal::Write("analytics", "initialization failed: " + _lastError);
}

void LocalAnalyticsService::StartDataCollection() {
  ++_dataCollectionStarts;
  ServiceJournal::Write("analytics", "start data collection");
}

void LocalAnalyticsService::RecordEvent(const std::string& name, const AnalyticsParameters& parameters) {
  _events.push_back({name, parameters});
  ServiceJournal::Write("analytics", "event " + name + " " + parameters.ToJson());
}

}  // namespace platform
