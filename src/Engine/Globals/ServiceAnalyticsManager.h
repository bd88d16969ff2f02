#pragma once
// The scene manager that starts the platform's analytics service and sends custom events to
// it. It sends nothing of its own accord: the game's analytics component derives from it and
// decides which game events become analytics events.
//
// Start (a task on the frame loop that nobody awaits):
//   service not Uninitialized -> nothing (a manager of a later scene finds it started)
//   options with the environment name of the global setting -> Initialize -> wait for the answer
//   success: an information line with the environment and the service state
//   a throw or a failed answer: an error line with the reason
//   either way: start data collection
// The task copies what it needs, so it runs to its end even when the manager is destroyed first.
//
// CustomData drops the event, silently, until the service reports Initialized: events raised
// before the launch has finished are lost, never queued.
#include <string>

#include "Engine/Globals/GlobalSetting.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/services/AnalyticsService.h"

namespace Tesk::Engine::Globals {

class ServiceAnalyticsManager : public Tesk::Tools::WeakBehaviourSingleton<ServiceAnalyticsManager> {
 public:
  static constexpr const char* DebugColor = "<color=#3498DB>";
  static constexpr const char* DebugColorEnd = "</color>";

  // Scene data.
  const GlobalSetting* _globalSetting = nullptr;

  bool IsInitialized() const;
  // Sends one custom event; in development also logs it: the coloured name, a line break and
  // the parameters as JSON.
  void CustomData(const std::string& eventName, const platform::AnalyticsParameters& eventParams);

 protected:
  void Start() override;
};

}  // namespace Tesk::Engine::Globals
