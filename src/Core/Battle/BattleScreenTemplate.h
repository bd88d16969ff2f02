#pragma once
// The standard look of the battle phase, built in code where an editor would hold it. The main
// game scene, the headless battles of the tests and the battle benchmark all build it here:
//
//   BattleScreen screen = BuildBattleScreen(*battlePhaseNode, parts);
//   runManager._battleAgent = battlePhaseNode;
//   runManager._battleTimer = screen.Timer;
//
// The battle phase node gets the GameBattleAgent; under it:
//   Field     the battle field in world units, seen by the scene's main camera: the player's
//             side on the left, the monsters' on the right, each with two slots for each role
//             (Defence in front, Attack behind it, Support at the back); each side has its
//             container, an intro/outro receiver, and the agents made by one factory
//   Hud       an overlay canvas at the 1080 x 1920 reference: the battle timer at the top, the
//             warning frame shown from the emergency on, and the player's battle backpack board
//             (8 x 6 cells) whose item views show their cooldowns
//   Intro / Outro   the presentation: the units run in, stand, and the intro-finished flag turns
//             true; the outro makes them run off
//
// A unit agent is a body picture, its HP and mana bars with the shield badge above it, an
// animator with the unit view's parameters (Run, Attack, Critical, Win, Dead: a dead unit's body
// turns grey) and a pool of thrown item pictures. Monsters take their picture from the look
// table and a tap collider; a pet takes its item's picture.
//
// Headless the same tree runs with nothing drawn.
#include "Core/Battle/GameBattleAgent.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Node.h"
#include "platform/util/Math.h"

namespace platform {
class AssetDatabase;
class ICameraProjection;
}  // namespace platform

namespace Vorlen::GameAssets {
class MonsterVisualAsset;
class PetTableAsset;
class VorlenDataAsset;
}  // namespace Vorlen::GameAssets

namespace Vorlen::Core {

class BattleBackpackAgent;
class BattleIntroOutroEvent;
class BattleTimer;
class GameBattleUnitAgentContainer;
class UnitAgentFactory;

// The channels and data the battle screen is wired to.
struct BattleScreenParts {
  Tesk::Tools::RuntimeVariableBool* IsBattleEnd = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsEmergencyTime = nullptr;
  Tesk::Tools::RuntimeVariableBool* IsIntroFinished = nullptr;
  // Monster taps are served while true.
  Tesk::Tools::RuntimeVariableBool* IsInteractableItem = nullptr;
  Tesk::Tools::GameEvent* BattleLoseRequest = nullptr;
  Tesk::Tools::GameEvent* BattleOutro = nullptr;
  Tesk::Tools::GameEvent* AnalyticsBattleTry = nullptr;
  Tesk::Engine::Meta::GameEventPopupState* PopupState = nullptr;
  GameEventVorlenItemAgent* ShowItemTooltip = nullptr;
  Tesk::Tools::RuntimeVariableComponent* EnemyBackpackView = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* PlayerBattleItemViews = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* EnemyBattleItemViews = nullptr;
  Tesk::Tools::GameEventFloat* ChangeMusicPitch = nullptr;

  // Masteries (player and pet agents) and grade colours (item views).
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  const GameAssets::PetTableAsset* PetTable = nullptr;
  const GameAssets::MonsterVisualAsset* MonsterVisuals = nullptr;
  // The node of the item touch component, active while the battle runs; optional.
  platform::Handle<platform::Node> InteractableItemAgent;
  // The camera the shield numbers are drawn for; the main camera when unset.
  const platform::ICameraProjection* WorldCamera = nullptr;
  // Where the clock stands on the battle's canvas (fractions of the screen): at the top, or
  // lower down when the scene shows its own display there.
  platform::Vec2 TimerAnchor{0.5f, 0.955f};
};

// The battle's shared channels from the asset database, under their ids in Channels/.
void LoadBattleScreenChannels(platform::AssetDatabase& db, BattleScreenParts& parts);

// What the scene and the tests reach into.
struct BattleScreen {
  GameBattleAgent* Agent = nullptr;
  BattleTimer* Timer = nullptr;
  GameBattleUnitAgentContainer* PlayerSide = nullptr;
  GameBattleUnitAgentContainer* EnemySide = nullptr;
  UnitAgentFactory* Factory = nullptr;
  BattleBackpackAgent* Board = nullptr;
  BattleIntroOutroEvent* PlayerIntroOutro = nullptr;
  BattleIntroOutroEvent* EnemyIntroOutro = nullptr;
  platform::Node* Field = nullptr;
  platform::Node* Hud = nullptr;
  platform::Node* Warning = nullptr;
};

// The world the field is laid out in: 100 canvas units of the reference screen per world unit,
// so a camera of this orthographic size centred on the origin shows the field above the board.
struct BattleFieldLayout {
  static constexpr float CameraOrthographicSize = 9.6f;
  // The height of the field's middle row and the gap between a role's two slots.
  static constexpr float RowY = 2.8f;
  static constexpr float SlotGapY = 2.6f;
  // Distance from the middle of the screen of each role's slots.
  static constexpr float FrontX = 1.5f;
  static constexpr float MiddleX = 3.0f;
  static constexpr float BackX = 4.3f;
  static constexpr int SlotsPerRole = 2;

  // The world position of slot `index` of a role on one side.
  static platform::Vec2 SlotPosition(UnitRole role, int index, bool enemySide);
};

// Builds the battle phase on `battlePhase` (the node the run manager switches) and wires it.
// The node should be inactive while it is built; the run manager activates it for each battle.
BattleScreen BuildBattleScreen(platform::Node& battlePhase, const BattleScreenParts& parts);

}  // namespace Vorlen::Core
