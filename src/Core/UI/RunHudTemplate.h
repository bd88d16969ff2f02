#pragma once
// The standard look of the run's heads-up display, built in code where an editor would hold
// it: one builder per part, each taking the channels it needs, and BuildRunHud for the whole
// display as the main game screen lays it out:
//
//   top       the settings and info buttons in the corners, the floor strip with its "{n}F"
//             label between them, the player's HP and mana bars under it
//   bottom    the battle button on the right; its countdown covers the screen while it runs
//   popups    the three notices the battle button opens (empty backpack, nothing bought, an
//             item left in storage), built inactive for the scene's popup agent
//
//   auto hud = BuildRunHud(*canvas, {.CurrentFloor = floor, .BuyItemCount = bought, ...});
//   agent._popups.Add(PopupType::NotiEmptyItem, hud.EmptyItemNotice);
//
// Positions are fractions of the parent's size (anchors); sizes are canvas units of the
// 1080 x 1920 reference screen.
#include <string>

#include "Core/UI/BattleButtonUI.h"
#include "Core/UI/BattleCountdown.h"
#include "Core/UI/BattleProgressUI.h"
#include "Core/UI/PlayerStatusUI.h"
#include "Core/UI/PopupOpenButtonEvent.h"
#include "Core/UI/RunScreenParts.h"
#include "Engine/Meta/Popup/PopupBehaviour.h"
#include "platform/core/Node.h"
#include "platform/util/Math.h"

namespace Vorlen::Core {

struct BattleButtonParts {
  Tesk::Tools::RuntimeVariableInt* CurrentFloor = nullptr;
  Tesk::Tools::RuntimeVariableInt* BuyItemCount = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* ItemViews = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup = nullptr;
  // Raised by the countdown's end.
  Tesk::Tools::GameEventBase<>* ChangeGameMode = nullptr;
  platform::Vec2 Anchor{0.8f, 0.06f};
  // Where the countdown goes: a node covering the screen (the button's parent when unset).
  platform::Node* CountdownParent = nullptr;
};

struct BattleProgressParts {
  Tesk::Tools::RuntimeVariableInt* CurrentFloor = nullptr;
  platform::Vec2 Anchor{0.5f, 0.955f};
};

struct PlayerStatusParts {
  platform::Vec2 Anchor{0.5f, 0.895f};
};

struct PopupButtonParts {
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup = nullptr;
  Tesk::Engine::Meta::PopupType Type = Tesk::Engine::Meta::PopupType::None;
  // The button's picture: an emoji glyph on a disc.
  std::string Glyph;
  platform::Vec2 Anchor{0.5f, 0.5f};
};

struct NoticePopupParts {
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  std::string Text;
  std::string TextKey;
  std::string Button = "OK";
  std::string ButtonKey;
  RunScreen::Texts Texts;
};

struct RunHudParts {
  Tesk::Tools::RuntimeVariableInt* CurrentFloor = nullptr;
  Tesk::Tools::RuntimeVariableInt* BuyItemCount = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* ManageItemViews = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* OpenPopup = nullptr;
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  Tesk::Tools::GameEventBase<>* ChangeGameMode = nullptr;
  RunScreen::Texts Texts;
  // The battle button belongs to the manage phase: it goes under this node when set (a node
  // covering the screen), else under the display's own node.
  platform::Node* BattleButtonParent = nullptr;
  // Where the battle button stands in its parent.
  platform::Vec2 BattleButtonAnchor{0.8f, 0.06f};
};

// The parts BuildRunHud made.
struct RunHud {
  platform::Node* Root = nullptr;
  BattleButtonUI* BattleButton = nullptr;
  BattleCountdown* Countdown = nullptr;
  BattleProgressUI* Progress = nullptr;
  PlayerStatusUI* PlayerStatus = nullptr;
  PopupOpenButtonEvent* SettingsButton = nullptr;
  PopupOpenButtonEvent* InfoButton = nullptr;
  Tesk::Engine::Meta::PopupBehaviour* EmptyItemNotice = nullptr;
  Tesk::Engine::Meta::PopupBehaviour* NotConsumeItemNotice = nullptr;
  Tesk::Engine::Meta::PopupBehaviour* ItemUnequippedNotice = nullptr;
};

// The button ("Battle" and the floor, "1F") and its countdown, inactive until a press passes
// the checks.
BattleButtonUI& BuildBattleButton(platform::Node& parent, const BattleButtonParts& parts);
// The strip of floor marks with the floor label; the marks are made when the strip starts.
BattleProgressUI& BuildBattleProgress(platform::Node& parent, const BattleProgressParts& parts);
// The HP bar (red) and mana bar (blue) with their numbers.
PlayerStatusUI& BuildPlayerStatus(platform::Node& parent, const PlayerStatusParts& parts = {});
// A round button that asks for a popup.
PopupOpenButtonEvent& BuildPopupOpenButton(platform::Node& parent, const char* name, const PopupButtonParts& parts);
// A notice: the screen dimmed, a panel with the text and a button that closes it.
Tesk::Engine::Meta::PopupBehaviour& BuildNoticePopup(platform::Node& parent, const char* name,
                                                     const NoticePopupParts& parts);

// The whole display on a new child of `parent` stretched over it.
RunHud BuildRunHud(platform::Node& parent, const RunHudParts& parts);

}  // namespace Vorlen::Core
