#pragma once
// The standard look of the enemy backpack overlay, built in code where an editor would hold
// it: over the battle, the screen dimmed, the monster's picture above its backpack board (8 x 6
// cells with the monster's items), and a hint; a tap anywhere closes the overlay. The board's
// cells show open and closed looks and take no touches, so every tap reaches the dimmer.
//
//   auto& overlay = BuildEnemyBackpackView(*canvas, {.MonsterVisuals = visuals, ...});
//
// The overlay's own node stays active (it publishes itself through the channel while enabled);
// its panel ("View") is shown only while a backpack is.
#include <string>

#include "Core/Item/ItemViewTemplate.h"
#include "Core/UI/GameBattleEnemyBackpackView.h"
#include "Core/UI/RunScreenParts.h"
#include "platform/core/Node.h"

namespace Vorlen::Core {

struct EnemyBackpackViewParts {
  const GameAssets::MonsterVisualAsset* MonsterVisuals = nullptr;
  // The overlay's channel (Channels/EnemyBackpackView).
  Tesk::Tools::RuntimeVariableComponent* EnemyBackpackView = nullptr;
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  // The look of the board's item views (the game data gives their grade colours).
  ItemViewLook ItemLook;
  std::string Hint = "Tap to close";
  std::string HintKey = "Ingame_EnemyBackpack_Close";
  RunScreen::Texts Texts;
};

// Builds the overlay on a new child of `parent` stretched over it and wires its scene fields.
GameBattleEnemyBackpackView& BuildEnemyBackpackView(platform::Node& parent, const EnemyBackpackViewParts& parts);

}  // namespace Vorlen::Core
