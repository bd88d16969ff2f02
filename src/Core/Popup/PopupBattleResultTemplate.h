#pragma once
// The standard look of the result popup, built in code where an editor would hold it: the
// screen dimmed and one of three panels, chosen by the outcome.
//
//   FloorClear   "Floor cleared!" and Continue: closes the popup, then asks for the mode change
//                (the run manager goes on to the rest event when due and the next floor)
//   StageClear   "Stage cleared!", the stage's name, the rewards, and the way back to the lobby
//   Lose         "Defeat", the stage's name, the lost floor's monsters (a tap shows a monster's
//                backpack), the tip, the rewards, and the way back to the lobby
//
//   auto& result = BuildPopupBattleResult(*canvas, {.PlayerData = player, ...});
//   agent._popups.Add(PopupType::BattleResult, &result);
//
// The popup is built inactive, as popups are authored; the agent opens it.
#include <functional>
#include <string>

#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Popup/PopupBattleResult.h"
#include "Core/UI/RunScreenParts.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

struct PopupBattleResultParts {
  PlayerDataAsset* PlayerData = nullptr;
  // The icons of the reward entries.
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  const GameAssets::MonsterVisualAsset* MonsterVisuals = nullptr;
  // The enemy backpack overlay's channel (Channels/EnemyBackpackView).
  Tesk::Tools::RuntimeVariableComponent* EnemyBackpackView = nullptr;
  Tesk::Tools::GameEventBase<>* AnalyticsBattleClear = nullptr;
  Tesk::Tools::GameEventBase<>* AnalyticsBattleLose = nullptr;
  Tesk::Tools::GameEventBase<>* ClosePopup = nullptr;
  Tesk::Tools::GameEventBase<>* ChangeGameMode = nullptr;
  // Leaves the run after a stage clear or a loss (the scene change to the lobby).
  std::function<void()> LeaveRun;
  // The tip's text comes from the table whether or not the other labels are localised.
  RunScreen::Texts Texts;
};

// The number of monster icons on the loss screen.
inline constexpr int ResultMonsterSlots = 3;

// Builds the popup on a new child of `parent` stretched over it and wires its scene fields.
PopupBattleResult& BuildPopupBattleResult(platform::Node& parent, const PopupBattleResultParts& parts);

}  // namespace Vorlen::Core
