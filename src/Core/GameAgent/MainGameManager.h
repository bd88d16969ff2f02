#pragma once
// The centre of one run of a stage in the main game scene. It picks the active stage, counts the
// floors, builds the player's unit with the character's backpack, hands out the starting items,
// and switches the scene between the manage phase and the battle phase behind fades, opening the
// rest event after a battle on a floor that has one. A scene singleton:
// MainGameManager::Instance(); every other part of a run reads its run state, and only IsWin is
// written from outside.
//
// Lifecycle: Start calls Initialize, which shows the manage phase, sets the stage and floor 1,
// builds the player's unit and waits for the scene-loading flag before Initialized turns true.
// OnEnable adds ChangeGameMode to the mode-change event, OnDisable removes it. Each raise of that
// event runs one switch as a task on the frame loop:
//
//   after a battle on a rest floor: fade 0.25 -> 1, open the rest popup, fade 1 -> 0, wait for
//                                   the popup-open flag to drop;
//   then: fade 0.25 -> 1, swap the mode, show that mode's phase (into Manage: next floor),
//         wait 1 s, fade 1 -> 0, IsFadeEnd, IsWin cleared into Manage, the mana refilled.
//
// The waits are tied to the manager's destruction, so a scene left mid-switch stops the switch
// instead of touching a destroyed manager. A raise while a switch is still running is refused
// with a warning: a second swap would skip a whole mode. A stage without floor data for the
// current floor counts as a floor without a rest event. Times in seconds of scaled game time.
// Nothing of the run is saved: the run ends with the scene.
#include <memory>

#include "Core/Battle/BattleTimer.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Character/CharacterDataAsset.h"
#include "Core/GameAgent/MainGameMode.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemContainerAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "CustomSO/GameEvent/GameEventVorlenItemData.h"
#include "Engine/Interface/IInitialize.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "Tools/Runtime/WeakBehaviourSingleton.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Node.h"
#include "platform/core/Task.h"

namespace Vorlen::Core {

class MainGameManager : public Tesk::Tools::WeakBehaviourSingleton<MainGameManager>,
                        public Tesk::Engine::IInitialize {
 public:
  // Maximum HP, mana and the fade timings of a run, before masteries.
  static constexpr int BaseMaxHp = 2000;
  static constexpr int BaseMana = 5;
  static constexpr float FadeSeconds = 0.5f;
  static constexpr float FadeCoverStart = 0.25f;
  static constexpr float SwapHoldSeconds = 1.f;
  // The step between two raises of the fade range, in seconds.
  static constexpr float FadeStepSeconds = 0.1f;

  // Scene data, set by the scene builder; the manager only reads it.
  const GameAssets::VorlenDataAsset* _delvorDataAsset = nullptr;
  // The stage to play; unset, the game data's active stage (the first one not cleared).
  StageDataAsset* _stageData = nullptr;
  const GameAssets::VorlenItemContainerAsset* _itemContainer = nullptr;
  const CharacterDataAsset* _characterData = nullptr;
  // The scene objects of the two phases: activating one starts that phase.
  platform::Handle<platform::Node> _manageAgent;
  platform::Handle<platform::Node> _battleAgent;
  // The battle phase's timer, read for BattleRemainTime.
  platform::Handle<BattleTimer> _battleTimer;
  Tesk::Engine::Meta::GameEventPopupState* _openPopupEvent = nullptr;
  Tesk::Tools::RuntimeVariableBool* _isOpenPopupEvent = nullptr;
  Tesk::Tools::RuntimeVariableBool* _sceneLoadingCompleted = nullptr;
  Tesk::Tools::RuntimeVariableInt* _currentStage = nullptr;
  Tesk::Tools::RuntimeVariableInt* _currentFloor = nullptr;
  Tesk::Tools::GameEvent* _changeGameModeEvent = nullptr;
  Tesk::Tools::GameEventFloat* _changeFadeRangeValue = nullptr;
  GameEventVorlenItemData* _acquireItemEvent = nullptr;

  // Run state.
  bool Initialized() const override { return _initialized; }
  void Initialize() override;
  bool IsFadeEnd() const { return _isFadeEnd; }
  const std::shared_ptr<Unit>& PlayerUnit() const { return _playerUnit; }
  bool IsWin() const { return _isWin; }
  void SetIsWin(bool isWin) { _isWin = isWin; }
  MainGameMode GameMode() const { return _gameMode; }
  // The run's stage: the scene's stage, else the first stage not cleared yet, taken when the run
  // starts and kept for the whole run (the stage clear stored at its end does not move the run
  // on to the next stage); null without stages.
  StageDataAsset* StageData() const;
  // The current floor; 0 before the run has started.
  int Floor() const;
  // The battle timer's time left; after a battle, the time at which it ended. 0 without a timer.
  float BattleRemainTime() const;
  const GameAssets::VorlenItemContainerAsset* ItemContainer() const { return _itemContainer; }
  const CharacterDataAsset* CharacterData() const { return _characterData; }
  // Whether a mode switch is running.
  bool IsSwitching() const { return _switching; }

  // Moves to the next floor: false, changing nothing, on the stage's final floor. Reaching floor
  // 1 hands out the character's starting items one frame later, in list order.
  bool ProceedFloor();
  // The listener of the mode-change event: starts one switch.
  void ChangeGameMode();
  // Raises the fade range from startValue to endValue over `delay` seconds, in steps of
  // FadeStepSeconds: the start value at once, the end value last. Stalls while time is stopped.
  platform::Task<> FadeEvent(float delay, float startValue, float endValue);

 protected:
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

 private:
  platform::Task<> WaitSceneLoading(platform::CancellationToken token);
  platform::Task<> HandOutDefaultItems(platform::CancellationToken token);
  platform::Task<> SwitchGameMode(platform::CancellationToken token);
  platform::Task<> Fade(float delay, float startValue, float endValue, platform::CancellationToken token);
  void RaiseFade(float value);
  void ShowPhases();
  int MasteryValue(MasteryType type) const;

  bool _initialized = false;
  bool _isFadeEnd = true;
  bool _isWin = false;
  bool _switching = false;
  // The stage chosen when the run started.
  StageDataAsset* _runStage = nullptr;
  MainGameMode _gameMode = MainGameMode::Manage;
  std::shared_ptr<Unit> _playerUnit;
};

}  // namespace Vorlen::Core
