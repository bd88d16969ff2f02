#pragma once
// The standard look of the lobby's mastery panel, built in code where an editor would hold it:
// a title over a vertical scroll view of the tree (the first level at the bottom, rows and their
// lock shades laid out upwards, each node a pressable disc with its glyph, look per state, red
// dot and charge line up to its successor), and the tooltip with its buy button. A tap beside
// the tooltip closes it; its texts follow a language change while it is open.
//
//   LobbyMasteryPanelView mastery = BuildLobbyMasteryPanel(*panels, {...});
//   tutorial._masteryPanel = mastery.Panel;
//
// The panel is built inactive, as the bottom bar shows it only when chosen; its tree is built
// when it is first shown.
#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Player/PlayerDataAsset.h"
#include "Lobby/LobbyLook.h"
#include "Meta/Mastery/LobbyMasteryPanel.h"
#include "Meta/Mastery/LobbyMasteryTooltip.h"
#include "Meta/Mastery/RuntimeVariableMasteryTooltipData.h"
#include "StateChannels/GameEvent.h"
#include "platform/core/Node.h"
#include "platform/render/Sprite.h"

namespace Vorlen::Meta {

struct LobbyMasteryPanelParts {
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  Core::PlayerDataAsset* PlayerData = nullptr;
  // Raised by the tooltip after a purchase.
  Tesk::Tools::GameEvent* UnlockEvent = nullptr;
  // The shared red-dot event the nodes' dots report on.
  Tesk::Tools::GameEvent* RedDotEvent = nullptr;
  Lobby::RuntimeVariableMasteryTooltipData* Tooltip = nullptr;
  Lobby::LobbyTexts Texts;
  std::string TitleKey = "Lobby_Mastery_Title";
};

struct LobbyMasteryPanelView {
  // Its node is the panel the bottom bar shows and hides.
  LobbyMasteryPanel* Panel = nullptr;
  platform::ScrollRect* Scroll = nullptr;
  Lobby::LobbyMasteryTooltip* Tooltip = nullptr;
  platform::Node* TooltipView = nullptr;
  platform::Node* BuyButton = nullptr;
};

// The glyph sprite of a mastery kind.
const platform::Sprite& MasteryIconSprite(MasteryType type);

// Builds the panel, inactive, over `panelArea` (a node covering the room between the bars) and
// wires its fields and templates.
LobbyMasteryPanelView BuildLobbyMasteryPanel(platform::Node& panelArea, const LobbyMasteryPanelParts& parts);

}  // namespace Vorlen::Meta
