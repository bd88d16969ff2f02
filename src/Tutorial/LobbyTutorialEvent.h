#pragma once
// One lobby tutorial: an entry step of the lobby's sequence (priority 2, after the battle panel
// and the bottom bar), done for good once its key is in the save store.
//
//   StartTutorial   key present, or the start condition false: ends at once
//                   else IsEventProgress while Process runs its steps
//   EndTutorial     stores 1 under the key (a kind calls it when its last step is done)
//
// A kind is a subclass with its own key, start condition and steps. Its waits take the token
// its host hands it when queueing it (the host's destruction), so a tutorial never outlives the
// lobby; IsEventProgress goes back to false however the steps end.
#include <string>

#include "Lobby/ILobbyEntryEvent.h"
#include "Tutorial/LobbyTutorial.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Task.h"

namespace Vorlen::Lobby {

class LobbyTutorialEvent : public ILobbyEntryEvent {
 public:
  static constexpr int TutorialPriority = 2;

  // Editor data: the request that starts this tutorial.
  LobbyTutorial::TutorialType TutorialType = LobbyTutorial::TutorialType::MasteryOpen;

  bool IsEventProgress() const override { return _isEventProgress; }
  platform::Task<> OnLobbyEntryEvent() override;
  int Priority() const override { return TutorialPriority; }

  // The save-store key that marks the tutorial done.
  virtual std::string TutorialKey() const = 0;
  virtual bool StartCondition() const { return true; }

  platform::Task<> StartTutorial();
  void EndTutorial();
  bool IsDone() const;

  // The token the steps' waits end with.
  void SetCancellationToken(platform::CancellationToken token) { _token = token; }

 protected:
  virtual platform::Task<> Process() = 0;
  const platform::CancellationToken& Token() const { return _token; }

 private:
  bool _isEventProgress = false;
  platform::CancellationToken _token;
};

}  // namespace Vorlen::Lobby
