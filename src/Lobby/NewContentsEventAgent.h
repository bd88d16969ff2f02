#pragma once
// Plays the lobby's new-contents animation: an icon showing the new button's sprite flies to
// the button, and the button's unlock runs once it has landed.
//
// OnNewContentsEvent(data):
//   the flying icon shows the sprite of data.Icon
//   the first move-to-destination step of the sequence flies to data.NewContents
//   the sequence plays
//   without a cancellation token: wait (once per frame) until the sequence no longer plays,
//   then run data.UnlockEvent
// The wait holds only a handle to the sequence and its own copy of the unlock, so leaving the
// lobby mid-flight ends it safely: a sequence that is gone counts as ended, and the unlock still
// runs, so the key a button waits for is never lost. Without a sequence the unlock runs in the
// next frame.
#include "CustomSO/GameEvent/GameEventNewContentsData.h"
#include "Lobby/NewContentsEventData.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Component.h"
#include "platform/ui/Image.h"

namespace Vorlen::Lobby {

class NewContentsEventAgent : public platform::Component {
 public:
  // Scene data.
  GameEventNewContentsData* _newContentsEvent = nullptr;
  platform::Handle<platform::Image> _icon;  // the icon that flies
  platform::Handle<platform::FeedbackPlayer> _newContentsFeedback;

  void OnNewContentsEvent(const NewContentsEventData& newContentsData);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  GameEventNewContentsData* _listeningTo = nullptr;
};

}  // namespace Vorlen::Lobby
