#pragma once
// The lobby's guided tutorials and the overlay that leads the player through them: a dark
// cut-out mask over the whole lobby with one hole over the control the player is meant to
// press, so only that control takes touches.
//
//   request (tutorial-start event, with a kind)   the first tutorial of that kind is queued in
//                                                 the lobby's entry sequence (priority 2); the
//                                                 queue runs it after the steps before it
//   cut-out event (a node)                        the hole moves over the node's rectangle and
//                                                 the overlay shows; a node without a rectangle,
//                                                 or none, hides the overlay
//
// A request for a kind that no tutorial has is ignored. The tutorials' waits end with this
// component: leaving the lobby mid-tutorial ends the tutorial quietly, nothing stored.
#include <cstdint>
#include <memory>
#include <vector>

#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "platform/anim/CutoutMask.h"
#include "platform/assets/EnumNames.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Node.h"
#include "platform/core/Object.h"

namespace Vorlen::Lobby {

class GameEventLobbyTutorialEvent;
class LobbyTutorialEvent;

class LobbyTutorial : public platform::Component {
 public:
  enum class TutorialType : int32_t { MasteryOpen = 0 };

  // Scene data.
  GameEventILobbyEvent* _registerEvent = nullptr;
  GameEventLobbyTutorialEvent* _startTutorialEvent = nullptr;
  Tesk::Tools::GameEventTransform* _tutorialCutoutEvent = nullptr;
  // Its node's parent is the overlay, shown exactly while there is a hole to show.
  platform::Handle<platform::CutoutMask> _cutoutMask;
  std::vector<std::shared_ptr<LobbyTutorialEvent>> _tutorialEvents;

  void StartTutorial(const TutorialType& type);
  void TutorialCutoutEvent(const platform::Handle<platform::Node>& target);

 protected:
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  platform::CancellationToken _lifetime;
  GameEventLobbyTutorialEvent* _listeningStart = nullptr;
  Tesk::Tools::GameEventTransform* _listeningCutout = nullptr;
};

}  // namespace Vorlen::Lobby

template <>
struct platform::EnumNames<Vorlen::Lobby::LobbyTutorial::TutorialType> {
  using E = Vorlen::Lobby::LobbyTutorial::TutorialType;
  static constexpr platform::EnumEntry<E> Table[] = {{E::MasteryOpen, "MasteryOpen"}};
};
