#pragma once
// One button of the lobby's bottom bar. It shows itself locked or unlocked, plays "Pressed" or
// "Cancel" as its panel is chosen or left, and, in the bar's entry step, unlocks once per
// install with the new-contents animation flying its icon in.
//
// Shown state, read when enabled: locked with _lockingAgent; unlocked without a rule; otherwise
// as the rule's key in the store says. After an unlock the scene's rule response updates the
// look; the button itself looks again only when next enabled.
//
// PlayEvent: UnlockEvent, then the tutorial hook (whether or not anything unlocked).
// UnlockEvent, with the rule's key absent: raise the new-contents event with (icon's node, icon,
// the rule's Unlock) and wait, once per frame, until the key is in the store; give up quietly
// after 3 s of scaled time. Destroying the button ends the wait (and the tasks awaiting it).
#include <memory>

#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "CustomSO/GameEvent/GameEventNewContentsData.h"
#include "Lobby/LobbyPanelButtonUnlockEvent.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "platform/anim/Animator.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "platform/ui/Image.h"

namespace Vorlen::Lobby {

class LobbyPanelButtonAgent : public platform::Component {
 public:
  // Seconds of scaled time the bar waits for an unlock animation.
  static constexpr float UnlockWaitSeconds = 3.f;

  // Scene data.
  // Raised with the mastery-open tutorial after the button's unlock step; none means no
  // tutorial.
  GameEventLobbyTutorialEvent* _tutorialEvent = nullptr;
  // Always shown locked, never unlocks.
  bool _lockingAgent = false;
  GameEventNewContentsData* _newContentsEvent = nullptr;
  // Its node is where the animation flies to, its sprite is what flies.
  platform::Handle<platform::Image> _icon;
  platform::Handle<platform::Animator> _animator;
  platform::Handle<Tesk::Tools::BooleanEventSplitter> _statusUnlockView;
  // Empty means always unlocked.
  std::shared_ptr<LobbyPanelButtonUnlockEvent> _unlockEvent;

  void OnPressed(bool isPressed);
  platform::Task<> PlayEvent();
  platform::Task<> UnlockEvent();

  // What the button shows when enabled: true unlocked, false locked.
  bool ShowsUnlocked() const;

 protected:
  void Awake() override;
  void OnEnable() override;

 private:
  platform::CancellationToken _cancellationToken;
};

}  // namespace Vorlen::Lobby
