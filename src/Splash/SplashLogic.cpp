/*
 * Runs the start-up sequence as a coroutine that Start launches and does not wait for. The steps
 * after the attribution wait go through helpers that log a missing reference and report failure,
 * on which the coroutine returns. The public SetDefaultAppLanguage and ChangeScene use the same
 * helpers but drop the result.
 */
#include "Splash/SplashLogic.h"

#include <string>

#include "platform/core/Waits.h"
#include "platform/util/Log.h"

namespace Vorlen::Splash {
namespace {

void LogMissing(const char* field) {
  platform::Log::Error(std::string("SplashLogic: ") + field + " is not set; the start-up stops here");
}

}  // namespace

const char* SplashLogic::LanguageFor(platform::SystemLanguage language) {
  return language == platform::SystemLanguage::Korean ? "kor" : "eng";
}

bool SplashLogic::AttributionSettled(const Tesk::Engine::AttributionManager& manager) {
  // The manager chooses its settings before it looks for an app token, and it sets IsInit only
  // after starting its SDK; so settings chosen without IsInit mean the token was refused.
  return manager.IsInit() || manager.ChosenSetting() != nullptr;
}

void SplashLogic::Start() { RunStartUp().Forget(); }

platform::Task<> SplashLogic::RunStartUp() {
  // This handle lives in the coroutine's frame, so it can still be tested after a wait during
  // which the component was destroyed. Test it after each wait before touching a member.
  platform::Handle<SplashLogic> self(this);
  platform::Handle<Tesk::Engine::AttributionManager> attribution = _attributionManager;
  if (!attribution) {
    LogMissing("_attributionManager");
    co_return;
  }
  // Captures the handle by value and not the component, so the test reads no member of it; a
  // destroyed manager ends the wait.
  auto settled = [attribution] { return !attribution || AttributionSettled(*attribution); };
  co_await platform::WaitUntil(settled, AttributionTimeoutSeconds, platform::TimeKind::Scaled);
  if (!self) co_return;
  // The wait can also end by timeout or refusal, so the SDK's start is checked again.
  if (attribution && attribution->IsInit()) attribution->TrackLogin();

  if (!TrySetDefaultAppLanguage()) co_return;
  if (!TryRegisterLocalPush()) co_return;
  // Read here just to decide on the delay; TryChangeScene reads the flag again when it picks the
  // scene.
  std::optional<bool> cleared = TutorialCleared();
  if (!cleared) co_return;
  if (!*cleared) {
    co_await platform::Delay(TutorialDelaySeconds, platform::TimeKind::Scaled);
    if (!self) co_return;
  }
  TryChangeScene();
}

void SplashLogic::SetDefaultAppLanguage() { TrySetDefaultAppLanguage(); }

bool SplashLogic::TrySetDefaultAppLanguage() {
  if (_language == nullptr) {
    LogMissing("_language");
    return false;
  }
  if (_language->Value() == NoLanguage) _language->SetValue(LanguageFor(platform::AppServices::DeviceLanguage()));
  return true;
}

bool SplashLogic::TryRegisterLocalPush() {
  Vorlen::LocalPushAgent* agent = _localPushAgent.Get();
  if (agent == nullptr) {
    LogMissing("_localPushAgent");
    return false;
  }
  agent->RegisterLocalPushEvent();
  return true;
}

std::optional<bool> SplashLogic::TutorialCleared() const {
  if (_tutorialStage == nullptr) {
    LogMissing("_tutorialStage");
    return std::nullopt;
  }
  return _tutorialStage->IsClear();
}

void SplashLogic::ChangeScene() { TryChangeScene(); }

bool SplashLogic::TryChangeScene() {
  std::optional<bool> cleared = TutorialCleared();
  if (!cleared) return false;
  // Just the chosen scene change must be set; an empty reference for the other does not stop this
  // step.
  Tesk::Engine::SceneChange* change = *cleared ? _sceneChangeLobby.Get() : _sceneChangeTutorial.Get();
  if (change == nullptr) {
    LogMissing(*cleared ? "_sceneChangeLobby" : "_sceneChangeTutorial");
    return false;
  }
  change->ChangeScene();
  return true;
}

}  // namespace Vorlen::Splash
