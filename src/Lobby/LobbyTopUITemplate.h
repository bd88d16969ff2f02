#pragma once
// The standard look of the lobby's top bar, built in code where an editor would hold it: a strip
// along the top of the screen with the gold and soul counters and the settings button in its
// upper row, the level badge and the experience bar in its lower row. The counters' icons are
// where the lobby's collect flights land.
//
//   LobbyTopBar top = BuildLobbyTopBar(*column, {.PlayerData = player, .Display = display, ...});
//   goldPivot->SetValue(top.GoldIcon);
#include "Core/Player/PlayerDataAsset.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "Lobby/LobbyBattlePanelData.h"
#include "Lobby/LobbyTopUI.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"
#include "platform/ui/Button.h"

namespace Vorlen::Lobby {

struct LobbyTopBarParts {
  const Core::PlayerDataAsset* PlayerData = nullptr;
  // The display values shown (the clear level is not read here).
  LobbyBattlePanelData Display;
  // Raised with the settings popup's type by the settings button.
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup = nullptr;
  const platform::Sprite* GoldIcon = nullptr;
  const platform::Sprite* SoulIcon = nullptr;
};

struct LobbyTopBar {
  LobbyTopUI* TopUI = nullptr;
  platform::Node* GoldIcon = nullptr;
  platform::Node* SoulIcon = nullptr;
  // Where gained experience flies to.
  platform::Node* LevelBadge = nullptr;
  platform::Button* SettingsButton = nullptr;
};

// Canvas units of the bar's height.
inline constexpr float TopBarHeight = 250;

// Builds the bar on a new child of `parent` along its top edge and wires the bar's fields.
LobbyTopBar BuildLobbyTopBar(platform::Node& parent, const LobbyTopBarParts& parts);

}  // namespace Vorlen::Lobby
