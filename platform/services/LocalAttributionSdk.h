#pragma once
// The attribution SDK as it runs here: it keeps the configuration and every tracked event in
// memory for tests, writes them to the service journal with the app token masked and the app
// secret left out, and answers through the configured callbacks. With ServiceAnswers::NextFrame
// each tracked event is reported tracked on the next frame; with OnRequest tests call the Fire
// functions.
//
// The app token is optional on a desktop: started without one, the stand-in stays off. It says
// so once, as information, naming the setting that turns it on, and drops what it is asked to
// track without a word.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/services/AttributionSdk.h"
#include "platform/services/ServiceAnswers.h"

namespace platform {

class LocalAttributionSdk final : public IAttributionSdk, public std::enable_shared_from_this<LocalAttributionSdk> {
 public:
  // The advertising id this stand-in reports once started.
  static constexpr const char* LocalAdid = "local-adid";

  explicit LocalAttributionSdk(ServiceAnswers answers = ServiceAnswers::OnRequest) : _answers(answers) {}

  void Start(const AttributionConfig& config) override;
  bool IsStarted() const override { return _config.has_value(); }
  // Started without an app token: nothing is tracked.
  bool IsOff() const { return _off; }
  void TrackEvent(const AttributionEvent& event) override;
  std::string Adid() const override { return IsStarted() ? LocalAdid : ""; }

  // The configuration Start was given; null before Start.
  const AttributionConfig* Config() const { return _config ? &*_config : nullptr; }
  int StartCount() const { return _startCount; }
  const std::vector<AttributionEvent>& TrackedEvents() const { return _tracked; }

  // Call the configured callback, as the SDK would; nothing when none is configured.
  void FireEventSuccess(const AttributionEventResult& result) const;
  void FireEventFailure(const AttributionEventResult& result) const;
  void FireSessionSuccess(const AttributionSessionResult& result) const;
  void FireSessionFailure(const AttributionSessionResult& result) const;
  void FireDeferredDeeplink(const std::optional<std::string>& link) const;
  void FireAttributionChanged(const AttributionData& data) const;
  void FireLog(const std::string& message) const;

 private:
  ServiceAnswers _answers;
  std::optional<AttributionConfig> _config;
  int _startCount = 0;
  bool _off = false;
  std::vector<AttributionEvent> _tracked;
};

}  // namespace platform
