#pragma once
// The standard look of the lobby's battle panel, built in code where an editor would hold it:
// the stage carousel (one card per stage with its icon, level label, name and clear stamp,
// arrows either side), the play button under it, and the three collect flights that carry the
// last run's experience, gold and soul from the carousel up to the top bar's counters.
//
//   LobbyBattlePanelView battle = BuildLobbyBattlePanel(*panels, *flights, {...});
//   battle.PlaySplitter->OnTrueEventTriggered.Bind(...);   // which scene change each page starts
//
// The panel's component sits on a node that stays active, so its entry step runs once per
// visit; its view (carousel and play button) is the panel the bottom bar shows and hides. The
// pages follow a language change.
#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "CustomSO/GameEvent/GameEventILobbyEvent.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Lobby/LobbyBattlePanel.h"
#include "Lobby/LobbyBattlePanelData.h"
#include "Lobby/LobbyLook.h"
#include "Lobby/LobbyStageScrollUI.h"
#include "Lobby/RuntimeVariableStageDataAsset.h"
#include "StateChannels/BooleanEventSplitter.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"

namespace Vorlen::Lobby {

struct LobbyBattlePanelParts {
  Core::PlayerDataAsset* PlayerData = nullptr;
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  GameEventILobbyEvent* EntryEvents = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup = nullptr;
  Tesk::Tools::GameEventBool* TouchBlock = nullptr;
  Tesk::Tools::RuntimeVariableBool* PopupOpen = nullptr;
  LobbyBattlePanelData Display;
  RuntimeVariableStageDataAsset* SelectedStage = nullptr;
  // Raised with each amount a flight pays out; where each flight lands.
  Tesk::Tools::GameEventInt* CollectExp = nullptr;
  Tesk::Tools::GameEventInt* CollectGold = nullptr;
  Tesk::Tools::GameEventInt* CollectSoul = nullptr;
  Tesk::Tools::RuntimeVariableTransform* ExpPivot = nullptr;
  Tesk::Tools::RuntimeVariableTransform* GoldPivot = nullptr;
  Tesk::Tools::RuntimeVariableTransform* SoulPivot = nullptr;
  // What flies.
  const platform::Sprite* ExpParticle = nullptr;
  const platform::Sprite* GoldParticle = nullptr;
  const platform::Sprite* SoulParticle = nullptr;
  LobbyTexts Texts;
  std::string PlayKey = "Lobby_Play";
  std::string ClearKey = "Lobby_Stage_Clear";
};

struct LobbyBattlePanelView {
  LobbyBattlePanel* Panel = nullptr;
  // The panel the bottom bar shows and hides.
  platform::Node* View = nullptr;
  LobbyStageScrollUI* Carousel = nullptr;
  platform::Node* PlayButton = nullptr;
  // False on the first page, true on every other: the scene binds the scene change of each.
  Tesk::Tools::BooleanEventSplitter* PlaySplitter = nullptr;
};

// Canvas units: the width of one page, which is the carousel's width.
inline constexpr float StagePageWidth = 1080;

// Builds the panel over `panelArea` (a node covering the room between the bars) and the flights
// under `flightLayer` (a node drawn over everything the flights cross), and wires the fields.
LobbyBattlePanelView BuildLobbyBattlePanel(platform::Node& panelArea, platform::Node& flightLayer,
                                           const LobbyBattlePanelParts& parts);

}  // namespace Vorlen::Lobby
