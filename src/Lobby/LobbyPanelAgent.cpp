/*
 * Forwards the shared panel index to the state view while enabled. Start writes only the variable
 * and leaves the view to the listener.
 */
#include "Lobby/LobbyPanelAgent.h"

#include "StateChannels/Listener.h"

namespace Vorlen::Lobby {
namespace {
using Tesk::Tools::Listener;
}

void LobbyPanelAgent::Start() {
  if (_selectPanelIndex != nullptr) _selectPanelIndex->SetValue(DefaultPanel);
}

void LobbyPanelAgent::OnEnable() {
  _listeningTo = _selectPanelIndex;
  if (_listeningTo != nullptr) _listeningTo->AddListener(Listener<int>::Of<&LobbyPanelAgent::OnSelectPanel>(this));
}

void LobbyPanelAgent::OnDisable() {
  if (_listeningTo != nullptr) _listeningTo->RemoveListener(Listener<int>::Of<&LobbyPanelAgent::OnSelectPanel>(this));
  // The variable subscribed to is remembered, so removal reaches it even if the scene field has
  // changed since.
  _listeningTo = nullptr;
}

void LobbyPanelAgent::OnSelectPanel(const int& index) {
  if (Tesk::Engine::LevelStateView* view = _panelStateView.Get()) view->SetState(index, false);
}

}  // namespace Vorlen::Lobby
