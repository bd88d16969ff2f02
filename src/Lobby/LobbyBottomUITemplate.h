#pragma once
// The standard look of the lobby's bottom bar, built in code where an editor would hold it: a
// strip along the bottom of the screen with one button per panel (shop, mastery, battle,
// collection, in bar order), the panel agent that shows the chosen panel, and the new-contents
// flight that brings a newly unlocked button's icon in.
//
//   shop        locked for good (the shop comes later)
//   mastery     unlocked by its rule on the first visit, with the flight; asks for the
//               mastery-open tutorial each time the bar's entry step reaches it; carries the
//               red dot of an affordable mastery, mirrored in the shared red-dot flag
//   battle      the panel the lobby opens on
//   collection  locked for good
//
// Pressing an unlocked button writes its index into the selected-panel variable; the chosen
// button rises and lights ("Pressed"), the others settle ("Cancel"). Button labels follow a
// language change.
#include <string>
#include <vector>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "CustomSO/GameEvent/GameEventLobbyTutorialEvent.h"
#include "CustomSO/GameEvent/GameEventNewContentsData.h"
#include "Lobby/LobbyBottomUI.h"
#include "Lobby/LobbyLook.h"
#include "Lobby/LobbyPanelAgent.h"
#include "Lobby/LobbyPanelButtonAgent.h"
#include "Lobby/NewContentsEventAgent.h"
#include "Meta/Mastery/LobbyMasteryRedDotHandler.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"

namespace Vorlen::Lobby {

// The panels by their bar index.
enum class LobbyPanel : int { Shop = 0, Mastery = 1, Battle = 2, Collection = 3 };
inline constexpr int LobbyPanelCount = 4;

struct LobbyBottomBarParts {
  GameEventILobbyEvent* EntryEvents = nullptr;
  Tesk::Tools::RuntimeVariableInt* SelectPanel = nullptr;
  GameEventNewContentsData* NewContents = nullptr;
  GameEventLobbyTutorialEvent* TutorialRequest = nullptr;
  // The mastery button's red dot.
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  Core::PlayerDataAsset* PlayerData = nullptr;
  Tesk::Tools::GameEvent* RedDotEvent = nullptr;
  Tesk::Tools::RuntimeVariableBool* MasteryRedDot = nullptr;
  // The node each button shows, by bar index; a missing one shows nothing.
  std::vector<platform::Node*> Panels;
  LobbyTexts Texts;
};

struct LobbyBottomBar {
  LobbyBottomUI* Bar = nullptr;
  LobbyPanelAgent* PanelAgent = nullptr;
  // In bar order.
  std::vector<LobbyPanelButtonAgent*> Buttons;
  platform::Node* MasteryButton = nullptr;
  LobbyMasteryRedDotHandler* MasteryRedDot = nullptr;
  NewContentsEventAgent* Flight = nullptr;
};

// Canvas units of the bar's height.
inline constexpr float BottomBarHeight = 250;

// Builds the bar along the bottom of `parent`, the panel agent on it and the new-contents flight
// under `flightLayer` (drawn over the bar), and wires their fields.
LobbyBottomBar BuildLobbyBottomBar(platform::Node& parent, platform::Node& flightLayer, const LobbyBottomBarParts& parts);

}  // namespace Vorlen::Lobby
