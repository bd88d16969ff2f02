#pragma once
// The standard looks of the two popups the lobby opens on entry, built in code where an editor
// would hold them: each a dimmer over the whole screen that takes every touch and a card with a
// title, its content and an OK button that closes it through the shared close event.
//
//   level-up        "Level up!" over the real level
//   new available   "New items available" over a row of item slots (view, name, category)
//
//   LobbyPopups popups = BuildLobbyPopups(*popupLayer, {...});
//   agent._popups.Add(PopupType::LevelUp, popups.LevelUp);
//
// Both are built inactive, as popups are authored; the popup agent opens them.
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Lobby/LobbyLook.h"
#include "Lobby/Popup/PopupLevelUp.h"
#include "Lobby/Popup/PopupNewAvailable.h"
#include "StateChannels/GameEventBase.h"
#include "platform/core/Node.h"

namespace Vorlen::Lobby {

struct LobbyPopupsParts {
  const Core::PlayerDataAsset* PlayerData = nullptr;
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  const GameAssets::VorlenItemContainerAsset* Items = nullptr;
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  LobbyTexts Texts;
  // Item slots of the new-available popup.
  int Slots = 3;
};

struct LobbyPopups {
  PopupLevelUp* LevelUp = nullptr;
  PopupNewAvailable* NewAvailable = nullptr;
};

// Builds both popups on new children of `parent` (a node covering the screen) and wires them.
LobbyPopups BuildLobbyPopups(platform::Node& parent, const LobbyPopupsParts& parts);

}  // namespace Vorlen::Lobby
