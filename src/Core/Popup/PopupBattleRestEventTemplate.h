#pragma once
// The standard look of the rest popup, built in code where an editor would hold it: the screen
// dimmed, a panel titled "Rest" with the two choices side by side (the potion on the left, the
// random item on the right). A tap on a choice selects it (the other is let go of, the tooltip
// follows); its Take button takes it; a tap on the dimmer lets go of both.
//
//   auto& rest = BuildPopupBattleRestEvent(*canvas, {.ItemContainer = container, ...});
//   agent._popups.Add(PopupType::RestItemEvent, &rest);
//
// The popup is built inactive, as popups are authored; the agent opens it.
#include <string>

#include "Core/Item/ItemViewTemplate.h"
#include "Core/Popup/PopupBattleRestEvent.h"
#include "Core/UI/RunScreenParts.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

struct PopupBattleRestEventParts {
  const GameAssets::VorlenItemContainerAsset* ItemContainer = nullptr;
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  GameEventVorlenItemData* AcquireItem = nullptr;
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  // The look of the two item views (the game data gives their grade colours).
  ItemViewLook ItemLook;
  RunScreen::Texts Texts;
};

// Builds the popup on a new child of `parent` stretched over it and wires its scene fields.
PopupBattleRestEvent& BuildPopupBattleRestEvent(platform::Node& parent, const PopupBattleRestEventParts& parts);

}  // namespace Vorlen::Core
