#pragma once
// Shows the lobby panel the shared selected-panel variable names, through a state view with one
// state per panel (panel indices are the bottom bar's button indices). The lobby opens on panel
// 2 each time it starts.
#include "Engine/Util/LevelStateView.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"

namespace Vorlen::Lobby {

class LobbyPanelAgent : public platform::Component {
 public:
  static constexpr int DefaultPanel = 2;

  // Scene data.
  Tesk::Tools::RuntimeVariableInt* _selectPanelIndex = nullptr;
  platform::Handle<Tesk::Engine::LevelStateView> _panelStateView;

  void OnSelectPanel(const int& index);

 protected:
  void Start() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  Tesk::Tools::RuntimeVariableInt* _listeningTo = nullptr;
};

}  // namespace Vorlen::Lobby
