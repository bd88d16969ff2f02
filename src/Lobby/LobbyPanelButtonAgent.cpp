/*
 * Decides whether a button counts as unlocked, and plays its unlock before its tutorial request.
 * The locking flag wins over the rule, and a button with neither is open.
 */
#include "Lobby/LobbyPanelButtonAgent.h"

#include "platform/core/Node.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"

namespace Vorlen::Lobby {

void LobbyPanelButtonAgent::Awake() { _cancellationToken = GetCancellationTokenOnDestroy(); }

bool LobbyPanelButtonAgent::ShowsUnlocked() const {
  if (_lockingAgent) return false;
  if (!_unlockEvent) return true;
  return _unlockEvent->IsUnlock();
}

void LobbyPanelButtonAgent::OnEnable() {
  if (Tesk::Tools::BooleanEventSplitter* view = _statusUnlockView.Get()) view->OnValueChanged(ShowsUnlocked());
}

void LobbyPanelButtonAgent::OnPressed(bool isPressed) {
  if (platform::Animator* animator = _animator.Get()) animator->Play(isPressed ? "Pressed" : "Cancel");
}

platform::Task<> LobbyPanelButtonAgent::PlayEvent() {
  co_await UnlockEvent();
  if (_tutorialEvent != nullptr) _tutorialEvent->RaiseEvent(LobbyTutorial::TutorialType::MasteryOpen);
}

platform::Task<> LobbyPanelButtonAgent::UnlockEvent() {
  // None of these cases has an unlock to wait for, so PlayEvent goes straight on to the tutorial
  // request.
  if (_lockingAgent || !_unlockEvent || _unlockEvent->IsUnlock()) co_return;
  // The rule is shared with the animation, so its unlock outlives this button.
  std::shared_ptr<LobbyPanelButtonUnlockEvent> rule = _unlockEvent;
  if (_newContentsEvent != nullptr) {
    platform::Handle<platform::Node> destination;
    if (platform::Image* icon = _icon.Get()) destination = platform::Handle<platform::Node>(&icon->GetNode());
    std::function<void()> unlock = [rule] { rule->Unlock(); };
    _newContentsEvent->RaiseEvent(NewContentsEventData(destination, _icon, unlock));
  }
  // Capturing `rule` by reference holds through the wait because both live in the coroutine's
  // frame. UnlockWaitSeconds bounds the wait, so a flight that never lands does not hold up the
  // bar's later buttons for good.
  auto unlocked = [&rule] { return rule->IsUnlock(); };
  co_await platform::WaitUntil(unlocked, UnlockWaitSeconds, platform::TimeKind::Scaled, _cancellationToken);
}

}  // namespace Vorlen::Lobby
