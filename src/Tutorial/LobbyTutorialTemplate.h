#pragma once
// The standard look of the lobby's tutorial layer, built in code where an editor would hold it:
// the overlay (a dark cut-out mask over the whole screen, hidden until a tutorial shows a hole)
// and the three guiding fingers of the mastery-open tutorial, drawn over it and pointing up at
// their target with a gentle bob; and the tutorial host with that tutorial wired in.
//
//   LobbyTutorialView tutorial = BuildLobbyTutorial(*canvas, {...});
//
// Build it last on the canvas: it must be drawn and hit over everything it guides.
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "Meta/Mastery/LobbyMasteryPanel.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tutorial/LobbyMasteryOpenEvent.h"
#include "Tutorial/LobbyTutorial.h"
#include "platform/anim/CutoutMask.h"
#include "platform/core/Node.h"

namespace Vorlen::Lobby {

struct LobbyTutorialParts {
  GameEventILobbyEvent* EntryEvents = nullptr;
  GameEventLobbyTutorialEvent* TutorialRequest = nullptr;
  Tesk::Tools::GameEventTransform* TutorialCutout = nullptr;
  // The mastery-open tutorial's targets.
  Tesk::Tools::RuntimeVariableBool* MasteryRedDot = nullptr;
  platform::Node* MasteryButton = nullptr;
  platform::Node* TooltipBuyButton = nullptr;
  Meta::LobbyMasteryPanel* MasteryPanel = nullptr;
  RuntimeVariableMasteryTooltipData* MasteryTooltip = nullptr;
};

struct LobbyTutorialView {
  LobbyTutorial* Host = nullptr;
  LobbyMasteryOpenEvent* MasteryOpen = nullptr;
  // Shown exactly while a hole is cut.
  platform::Node* Overlay = nullptr;
  platform::CutoutMask* Mask = nullptr;
};

// Builds the layer on a new child of `parent` (the canvas, or a node covering it) and wires it.
LobbyTutorialView BuildLobbyTutorial(platform::Node& parent, const LobbyTutorialParts& parts);

}  // namespace Vorlen::Lobby
