#pragma once
// The resources and the stage clear level the lobby showed last, kept in stored variables so
// they outlive the scene: the lobby shows these, not the real balances, and counts them up to
// the real ones on its next entry, so the gains of a run are seen arriving. The top bar and
// the stage carousel read the same assets.
//
// DisplayClearStageLevel is -1 while nothing has been shown cleared (the clear level of a
// player without clears); the resource defaults must not exceed the real resources' defaults.
#include "StateChannels/StoredVariables.h"

namespace Vorlen::Lobby {

struct LobbyBattlePanelData {
  Tesk::Tools::StoredVariableInt* DisplayExp = nullptr;
  Tesk::Tools::StoredVariableInt* DisplayGold = nullptr;
  Tesk::Tools::StoredVariableInt* DisplaySoul = nullptr;
  Tesk::Tools::StoredVariableInt* DisplayClearStageLevel = nullptr;
};

}  // namespace Vorlen::Lobby
