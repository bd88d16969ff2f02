#pragma once
// The start-up of the game, on the splash scene: the one component there that does more than
// start a service. When it starts, one sequence runs on the frame loop:
//
//   wait for the attribution manager   at most 3 s of game time, tested once a frame
//   its SDK started -> "login"         otherwise no login is reported this run
//   SetDefaultAppLanguage()            "none" becomes "kor" or "eng" from the device
//   schedule the daily notifications   everything pending is cancelled first
//   tutorial stage not cleared         wait 2 s of game time
//   ChangeScene()                      the lobby once the tutorial stage is cleared, else the tutorial
//
// The attribution wait also ends once the manager has decided: it woke, chose its settings and
// refused to start its SDK (no app token on this machine). Nothing can start it later in this
// run, so waiting out the 3 s would only hold a desktop player on the splash screen.
//
// Every scene reference but the analytics manager is required: a missing one stops the sequence
// at the step that needs it with an error line, and no scene change is asked for, so the game
// stays on the splash screen. The sequence takes no cancellation token, but it ends quietly when
// this component is destroyed during one of its waits, touching nothing of it afterwards.
#include <optional>

#include "Core/Stage/StageDataAsset.h"
#include "Engine/Attribution/AttributionManager.h"
#include "Engine/Globals/ServiceAnalyticsManager.h"
#include "Engine/Util/SceneChange.h"
#include "Global/Notification/LocalPushAgent.h"
#include "StateChannels/StoredVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Object.h"
#include "platform/core/Task.h"
#include "platform/util/AppServices.h"

namespace Vorlen::Splash {

class SplashLogic : public platform::Component {
 public:
  // Seconds of game time the sequence waits at most for the attribution SDK.
  static constexpr float AttributionTimeoutSeconds = 3;
  // Seconds of game time the splash stays on screen before the first-run tutorial.
  static constexpr float TutorialDelaySeconds = 2;
  // The saved language while the player has chosen none.
  static constexpr const char* NoLanguage = "none";

  // Scene data.
  platform::Handle<Tesk::Engine::SceneChange> _sceneChangeTutorial;
  platform::Handle<Tesk::Engine::SceneChange> _sceneChangeLobby;
  const Vorlen::Core::StageDataAsset* _tutorialStage = nullptr;
  platform::Handle<Vorlen::LocalPushAgent> _localPushAgent;
  platform::Handle<Tesk::Engine::AttributionManager> _attributionManager;
  platform::Handle<Tesk::Engine::Globals::ServiceAnalyticsManager> _serviceAnalyticsManager;
  Tesk::Tools::StoredVariableString* _language = nullptr;

  // "none" (exactly) becomes "kor" on a Korean device and "eng" on any other; every other saved
  // value, an empty one included, stays.
  void SetDefaultAppLanguage();
  // Asks the lobby's scene change when the tutorial stage is cleared, else the tutorial's.
  void ChangeScene();

  // The code saved for a device language.
  static const char* LanguageFor(platform::SystemLanguage language);
  // True once the manager will not change its mind: its SDK started, or it refused to start
  // after choosing its settings.
  static bool AttributionSettled(const Tesk::Engine::AttributionManager& manager);

 protected:
  void Start() override;

 private:
  platform::Task<> RunStartUp();
  // Each logs the missing reference and answers false when the step cannot be done.
  bool TrySetDefaultAppLanguage();
  bool TryRegisterLocalPush();
  bool TryChangeScene();
  // The tutorial stage's clear flag; nothing, logged, without a stage.
  std::optional<bool> TutorialCleared() const;
};

}  // namespace Vorlen::Splash
