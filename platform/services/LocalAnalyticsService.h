#pragma once
// The analytics service as it runs here: it keeps every call in memory for tests to read and
// writes events to the service journal. Initialisation answers as its ServiceAnswers mode says;
// with OnRequest a test calls CompleteInitialization or FailInitialization.
#include <memory>
#include <string>
#include <vector>

#include "platform/services/AnalyticsService.h"
#include "platform/services/ServiceAnswers.h"

namespace platform {

class LocalAnalyticsService final : public IAnalyticsService, public std::enable_shared_from_this<LocalAnalyticsService> {
 public:
  struct RecordedEvent {
    std::string Name;
    AnalyticsParameters Parameters;
  };

  explicit LocalAnalyticsService(ServiceAnswers answers = ServiceAnswers::OnRequest) : _answers(answers) {}

  AnalyticsState State() const override { return _state; }
  const std::string& LastInitializationError() const override { return _lastError; }
  void Initialize(const AnalyticsOptions& options) override;
  void StartDataCollection() override;
  void RecordEvent(const std::string& name, const AnalyticsParameters& parameters) override;

  // Answers a pending initialisation; does nothing when none is pending.
  void CompleteInitialization();
  void FailInitialization(std::string reason);

  // What the game asked, in order.
  const std::vector<AnalyticsOptions>& InitializeRequests() const { return _requests; }
  const std::vector<RecordedEvent>& Events() const { return _events; }
  int DataCollectionStarts() const { return _dataCollectionStarts; }
  // Whether data collection has been started; events before it are recorded by the service
  // but would not be uploaded by a real device.
  bool IsCollecting() const { return _dataCollectionStarts > 0; }

 private:
  ServiceAnswers _answers;
  AnalyticsState _state = AnalyticsState::Uninitialized;
  std::string _lastError;
  std::vector<AnalyticsOptions> _requests;
  std::vector<RecordedEvent> _events;
  int _dataCollectionStarts = 0;
};

}  // namespace platform
