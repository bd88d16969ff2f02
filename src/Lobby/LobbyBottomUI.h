#pragma once
// The lobby's bottom bar: a row of panel buttons over the shared selected-panel variable, and
// the second step of the lobby's entry sequence (priority 1, after the battle panel's count-up
// and before any lobby tutorial).
//
// When enabled it listens to the variable and queues its entry step. A change of panel presses
// the chosen button, releases every other and queues the step again, so the buttons' tutorial
// hooks run after each change.
//
// The entry step runs each button's PlayEvent in bar order, one after another. A run that
// arrives while one is in progress ends at once. IsEventProgress goes back to false however the
// run ends, also when a button's destruction cancels it mid-wait, so a later run is never
// refused for good; a button already gone is passed over, and a bar destroyed mid-run touches
// nothing more.
#include <vector>

#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "Lobby/ILobbyEntryEvent.h"
#include "Lobby/LobbyPanelButtonAgent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"

namespace Vorlen::Lobby {

class LobbyBottomUI : public platform::Component, public ILobbyEntryEvent {
 public:
  // Scene data.
  GameEventILobbyEvent* _registerEntryEvent = nullptr;
  Tesk::Tools::RuntimeVariableInt* _selectPanelIndex = nullptr;
  // In bar order; a button's index is its panel's index.
  std::vector<platform::Handle<LobbyPanelButtonAgent>> _panelButtonAgents;

  bool IsEventProgress() const override { return _isEventProgress; }
  platform::Task<> OnLobbyEntryEvent() override;
  int Priority() const override { return 1; }

  void OnSelectPanelIndexChanged(const int& index);

 protected:
  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _isEventProgress = false;
  Tesk::Tools::RuntimeVariableInt* _listeningTo = nullptr;
};

}  // namespace Vorlen::Lobby
