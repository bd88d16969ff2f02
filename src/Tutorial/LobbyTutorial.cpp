/*
 * Connects two event channels to the lobby's tutorials while the component is enabled. A start
 * request picks a tutorial from the list and passes it on through the register event, without
 * running it here; a cut-out request moves the mask's hole and switches its overlay.
 */
#include "Tutorial/LobbyTutorial.h"

#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "StateChannels/Listener.h"
#include "Tutorial/LobbyTutorialEvent.h"
#include "platform/ui/RectTransform.h"

namespace Vorlen::Lobby {
namespace {

using Tesk::Tools::Listener;
using Target = platform::Handle<platform::Node>;

// Adding and removing both build their listener here, from the same method and object, so the two
// calls name the same one.
Listener<LobbyTutorial::TutorialType> StartListener(LobbyTutorial* self) {
  return Listener<LobbyTutorial::TutorialType>::Of<&LobbyTutorial::StartTutorial>(self);
}
Listener<Target> CutoutListener(LobbyTutorial* self) {
  return Listener<Target>::Of<&LobbyTutorial::TutorialCutoutEvent>(self);
}

}  // namespace

void LobbyTutorial::Awake() { _lifetime = GetCancellationTokenOnDestroy(); }

void LobbyTutorial::OnEnable() {
  // Remembered so that OnDisable unsubscribes from this channel even if the public field has been
  // reassigned since.
  _listeningStart = _startTutorialEvent;
  if (_listeningStart != nullptr) _listeningStart->AddListener(StartListener(this));
  _listeningCutout = _tutorialCutoutEvent;
  if (_listeningCutout != nullptr) _listeningCutout->AddListener(CutoutListener(this));
}

void LobbyTutorial::OnDisable() {
  if (_listeningStart != nullptr) _listeningStart->RemoveListener(StartListener(this));
  if (_listeningCutout != nullptr) _listeningCutout->RemoveListener(CutoutListener(this));
  _listeningStart = nullptr;
  _listeningCutout = nullptr;
}

void LobbyTutorial::StartTutorial(const TutorialType& type) {
  for (const std::shared_ptr<LobbyTutorialEvent>& tutorial : _tutorialEvents) {
    if (!tutorial || tutorial->TutorialType != type) continue;
    // Set before the raise, so the token is in place however soon a receiver runs the steps.
    tutorial->SetCancellationToken(_lifetime);
    if (_registerEvent != nullptr) _registerEvent->RaiseEvent(tutorial.get());
    return;
  }
}

void LobbyTutorial::TutorialCutoutEvent(const Target& target) {
  platform::Node* node = target.Get();
  // Only a layout rectangle can be cut out; anything else counts as none.
  platform::RectTransform* rect = node != nullptr ? node->GetComponent<platform::RectTransform>() : nullptr;
  platform::CutoutMask* mask = _cutoutMask.Get();
  if (mask == nullptr) return;
  // Fitted before the overlay shows, so it doesn't appear around the previous target; without a
  // rectangle the old fit stays, hidden.
  if (rect != nullptr) mask->SetFitTarget(rect);
  if (platform::Node* overlay = mask->GetNode().Parent()) overlay->SetActive(rect != nullptr);
}

}  // namespace Vorlen::Lobby
