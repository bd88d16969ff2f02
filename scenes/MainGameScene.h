#pragma once
// The main game scene ("MainGame"): one run of a stage, floor by floor, from the first manage
// phase to the stage clear or the loss, and back to the lobby through the loading scene.
//
// The scene's roots, beside its SceneInitializer, EventSystem and LocalizationManager, drawn
// from the back:
//   Main Camera          shows the battle field
//   MainGameManager      the run manager; its child "Battle" is the battle phase (the field in
//                        world units and the battle's own canvas: timer, warning, battle board)
//   Canvas               the manage phase (board, storage, bottom bar with the shop and battle
//                        buttons), the run HUD (floor strip, the player's bars, the settings
//                        and info buttons, the countdown), the touch blocker, the item floating
//                        texts, the popups under the popup agent (shop, result, rest,
//                        settings, info, tip, the battle button's three notices, and the enemy
//                        backpack overlay), and over them the one item tooltip
//   Fade                 the fade overlay over everything, driven by the run manager's fades
//   Audio                the audio manager and the music of each phase
//   SceneChanges         the way back to the lobby, taken by the result's exit controls
// The SceneInitializer is marked ready once the builder is done.
//
// A run, as the components play it:
//   1. the run manager starts on floor 1 of its stage with the manage phase shown; once the
//      scene change has finished it is Initialized and the character's starting items arrive
//   2. the manage phase pays the floor's coins and opens the shop; the player buys, drags
//      items from storage onto the board and presses the battle button
//   3. the countdown's end switches to the battle behind a fade; the battle ends in the result
//      popup
//   4. a floor clear's Continue switches back (through the rest popup on a rest floor) to the
//      manage phase of the next floor; a stage clear or a loss pays the rewards and the exit
//      control goes back to the lobby
//
// The tutorial scene is this scene with a tutorial attached: it builds it through the same
// builder, with its own options.
#include <functional>

#include "Core/Battle/BattleScreenTemplate.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/GameAgent/ManageScreenTemplate.h"
#include "Core/Popup/PopupBattleRestEvent.h"
#include "Core/Popup/PopupBattleResult.h"
#include "Core/Popup/PopupInfo.h"
#include "Core/Popup/PopupSettings.h"
#include "Core/Popup/PopupShop.h"
#include "Core/UI/GameBattleEnemyBackpackView.h"
#include "Core/UI/RunHudTemplate.h"
#include "Engine/Meta/Popup/PopupAgent.h"
#include "Engine/Util/SceneChange.h"
#include "FadeSystem/FadeImage.h"
#include "platform/core/Node.h"
#include "platform/core/Scene.h"

namespace vorlen::scenes {

// What the builder made, for a caller that adds parts of its own (the tutorial).
struct MainGameSceneParts {
  platform::Scene* Scene = nullptr;
  Vorlen::Core::MainGameManager* Manager = nullptr;
  Vorlen::Core::ManageScreen Manage;
  Vorlen::Core::BattleScreen Battle;
  Vorlen::Core::RunHud Hud;
  // The main canvas, and the layer of its popups (their agent sits on it).
  platform::Node* Canvas = nullptr;
  platform::Node* Popups = nullptr;
  Tesk::Engine::Meta::PopupAgent* PopupAgent = nullptr;
  // The full-screen cover shown while the manage phase blocks touch.
  platform::Node* TouchBlock = nullptr;
  platform::Node* ShopButton = nullptr;
  Vorlen::Core::PopupShop* Shop = nullptr;
  Vorlen::Core::PopupBattleResult* Result = nullptr;
  Vorlen::Core::PopupBattleRestEvent* Rest = nullptr;
  Vorlen::Core::PopupSettings* Settings = nullptr;
  Vorlen::Core::PopupInfo* Info = nullptr;
  Tesk::Engine::Meta::PopupBehaviour* Tip = nullptr;
  Vorlen::Core::GameBattleEnemyBackpackView* EnemyBackpack = nullptr;
  Tesk::Tools::FadeImage* Fade = nullptr;
  Tesk::Engine::SceneChange* ToLobby = nullptr;
};

struct MainGameSceneOptions {
  // The stage the run plays; unset, the game data's active stage (the first one not cleared).
  const Vorlen::Core::StageDataAsset* Stage = nullptr;
  // A tutorial steers the run: the gates (selling, equipping, popups) are left for it to set,
  // where a plain run opens them all when it starts.
  bool Tutorial = false;
  // Called once every part is built and wired, before any of the scene's components wakes.
  std::function<void(MainGameSceneParts&)> ExtraParts;
};

// Builds the scene; returns what it made.
MainGameSceneParts BuildMainGameScene(platform::Scene& scene, const MainGameSceneOptions& options = {});
// Registers BuildMainGameScene, with its default options, under "MainGame".
void RegisterMainGameScene();

}  // namespace vorlen::scenes
