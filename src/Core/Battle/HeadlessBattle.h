#pragma once
// A run's battles without a window: the run manager and the battle phase as the main game scene
// holds them (the battle built from its standard template), an empty manage phase, and the
// run's shared channels from the asset database. Tests and the battle benchmark play battles
// through it on the frame loop of the current runtime, at its fixed frame time, as fast as the
// machine goes; nothing is drawn unless a caller renders the frame.
//
//   HeadlessBattle run(db, {.GameData = data, .Character = character, ...});
//   runtime.Step();                               // the run starts: floor 1, the player unit
//   Place items in run.Manager().PlayerUnit()->Backpack
//   run.EnterBattle();                            // the mode change, behind the run's fade
//   run.StepUntilResult(runtime, 60 * 60);        // until the result popup is asked for
//   run.LeaveBattle(runtime);                     // back to the manage phase, on the next floor
//
// The channels come from `db` under their ids in Channels/, so the run shares them with
// anything else loaded from the same database (the services, a test's listeners).
#include <functional>

#include "Core/Battle/BattleScreenTemplate.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Engine/Meta/Popup/PopupType.h"
#include "platform/core/Node.h"

namespace platform {
class AssetDatabase;
class Runtime;
}  // namespace platform

namespace Vorlen::Core {

class CharacterDataAsset;

struct HeadlessBattleData {
  const GameAssets::VorlenDataAsset* GameData = nullptr;
  const CharacterDataAsset* Character = nullptr;
  const GameAssets::PetTableAsset* PetTable = nullptr;
  const GameAssets::MonsterVisualAsset* MonsterVisuals = nullptr;
};

class HeadlessBattle {
 public:
  HeadlessBattle(platform::AssetDatabase& db, const HeadlessBattleData& data);
  // Destroys the run's nodes (at the end of the current frame).
  ~HeadlessBattle();
  HeadlessBattle(const HeadlessBattle&) = delete;
  HeadlessBattle& operator=(const HeadlessBattle&) = delete;

  MainGameManager& Manager() const { return *_manager; }
  const BattleScreen& Screen() const { return _screen; }
  const BattleScreenParts& Parts() const { return _parts; }
  platform::Node& BattlePhase() const { return *_battlePhase; }

  // Raises the mode change, as the battle button's countdown does.
  void EnterBattle();
  // Raises the mode change from a finished battle and steps until the manage phase is back.
  bool LeaveBattle(platform::Runtime& runtime, int maxFrames = 600);
  // How often the result popup has been asked for since the run began.
  int ResultRequests() const { return _resultRequests; }
  // Steps until one more result popup than now has been asked for; false after maxFrames.
  bool StepUntilResult(platform::Runtime& runtime, int maxFrames);

 private:
  BattleScreenParts _parts;
  Tesk::Tools::GameEvent* _changeGameMode = nullptr;
  platform::Node* _root = nullptr;
  platform::Node* _battlePhase = nullptr;
  MainGameManager* _manager = nullptr;
  BattleScreen _screen;
  int _resultRequests = 0;
  std::function<void(const Tesk::Engine::Meta::PopupType&)> _onPopup;
};

}  // namespace Vorlen::Core
