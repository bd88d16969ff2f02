#pragma once
// The popups of the main game scene, on one layer of its canvas under the popup agent, from the
// back: the shop, the rest popup, the result popup, the enemy backpack overlay (over the result:
// its monster icons open it), the info popup, the tip, and the settings over everything. The
// battle button's three notices come with the HUD and join the agent's table here.
//
// The agent opens a popup over an open one only when it ranks higher (a smaller number): the
// settings over anything, the result over the rest and the shop, the tip and the notices over
// the shop, the shop over nothing.
#include <functional>

#include "Core/Item/ItemViewTemplate.h"
#include "platform/core/Node.h"
#include "scenes/MainGameAssets.h"
#include "scenes/MainGameScene.h"

namespace vorlen::scenes::maingame {

// The ranks of the run's popups.
namespace PopupRank {
inline constexpr int Setting = 0;
inline constexpr int BattleResult = 10;
inline constexpr int RestItemEvent = 20;
inline constexpr int Info = 30;
inline constexpr int Notice = 40;
inline constexpr int Shop = 50;
}  // namespace PopupRank

// Builds the layer over `canvas` (after the HUD, whose notices it takes into the table) and
// fills the popups' fields of `parts`; the result's exit controls call `leaveRun`.
void BuildPopups(platform::Node& canvas, const MainGameAssets& assets, const Vorlen::Core::ItemViewLook& itemLook,
                 std::function<void()> leaveRun, MainGameSceneParts& parts);

}  // namespace vorlen::scenes::maingame
