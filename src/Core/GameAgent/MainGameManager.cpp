/*
 * Drives a run by awaiting tasks on the frame loop and publishing the results through shared
 * variables and events. Initialize must run first: it fixes the stage, raises the floor from 0
 * through ProceedFloor and builds the player's unit. After that, ChangeGameMode lets one
 * SwitchGameMode task at a time move the run on, using Fade for the cover and ShowPhases for the
 * swap. Other parts learn the progress from the floor variable, IsFadeEnd and IsWin, so the order
 * in which a switch writes these matters.
 */
#include "Core/GameAgent/MainGameManager.h"

#include <algorithm>
#include <string>
#include <vector>

#include "Core/Backpack/Backpack.h"
#include "Core/Character/BackpackDataAsset.h"
#include "StateChannels/Listener.h"
#include "platform/core/Time.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {

using Tesk::Tools::Listener;

void MainGameManager::OnEnable() {
  if (_changeGameModeEvent != nullptr) _changeGameModeEvent->AddListener(Listener<>::Of<&MainGameManager::ChangeGameMode>(this));
}

// A switch already running goes on after this, since its waits end with the manager's destruction
// and not with its disabling.
void MainGameManager::OnDisable() {
  if (_changeGameModeEvent != nullptr)
    _changeGameModeEvent->RemoveListener(Listener<>::Of<&MainGameManager::ChangeGameMode>(this));
}

void MainGameManager::Start() { Initialize(); }

void MainGameManager::Initialize() {
  _gameMode = MainGameMode::Manage;
  ShowPhases();

  // Dropped first because StageData returns the stored stage whenever there is one; a repeated
  // Initialize would otherwise keep the old choice.
  _runStage = nullptr;
  _runStage = StageData();
  StageDataAsset* stage = _runStage;
  if (stage == nullptr) platform::Log::Error("[MainGameManager] the game data has no stage to play");
  if (_currentStage != nullptr && stage != nullptr) _currentStage->SetValue(stage->StageKey);
  // Starting from 0 lets ProceedFloor make the step to floor 1, which also hands out the starting
  // items. Without a stage the final floor counts as 0, so the floor stays 0 and no items are
  // handed out.
  if (_currentFloor != nullptr) _currentFloor->SetValue(0);
  ProceedFloor();

  // A character without a backpack of its own still fights with an empty grid rather than with
  // no backpack at all, which every battle and manage step would have to check.
  const GameAssets::BackpackDataAsset* backpackData =
      _characterData != nullptr ? _characterData->DefaultBackpack : nullptr;
  std::shared_ptr<Backpack> backpack;
  if (backpackData != nullptr) {
    backpack = backpackData->CreateBackpack();
  } else {
    platform::Log::Error("[MainGameManager] the character has no default backpack; the run starts with an empty one");
    backpack = GameAssets::BackpackDataAsset{}.CreateBackpack();
  }
  // Mastery values are added flat and read once here: a bonus of 150 gives 2000 + 150 = 2150
  // maximum HP.
  _playerUnit = std::make_shared<Unit>(BaseMaxHp + MasteryValue(MasteryType::IncreaseMaxHp),
                                       MasteryValue(MasteryType::GainShieldAtStart),
                                       BaseMana + MasteryValue(MasteryType::IncreaseMaxMp), UnitRole::Attack,
                                       std::move(backpack));

  platform::Forget(WaitSceneLoading(GetCancellationTokenOnDestroy()));
}

StageDataAsset* MainGameManager::StageData() const {
  if (_runStage != nullptr) return _runStage;
  if (_stageData != nullptr) return _stageData;
  return _delvorDataAsset != nullptr ? _delvorDataAsset->GetActiveStageData() : nullptr;
}

int MainGameManager::Floor() const { return _currentFloor != nullptr ? _currentFloor->Value() : 0; }

float MainGameManager::BattleRemainTime() const {
  const BattleTimer* timer = _battleTimer.Get();
  return timer != nullptr ? timer->RemainTime() : 0.f;
}

int MainGameManager::MasteryValue(MasteryType type) const {
  return _delvorDataAsset != nullptr ? _delvorDataAsset->GetActiveMasteryValue(type) : 0;
}

bool MainGameManager::ProceedFloor() {
  if (_currentFloor == nullptr) return false;
  const StageDataAsset* stage = StageData();
  const int finalFloor = stage != nullptr ? stage->FinalFloor() : 0;
  // With a final floor of 10, a call on floor 9 moves to 10 and returns true; the next call
  // returns false and leaves 10.
  if (_currentFloor->Value() >= finalFloor) return false;
  _currentFloor->SetValue(_currentFloor->Value() + 1);
  if (_currentFloor->Value() == 1) platform::Forget(HandOutDefaultItems(GetCancellationTokenOnDestroy()));
  return true;
}

platform::Task<> MainGameManager::WaitSceneLoading(platform::CancellationToken token) {
  // A missing flag counts as not loaded, so Initialized then stays false.
  auto loaded = [this] { return _sceneLoadingCompleted != nullptr && _sceneLoadingCompleted->Value(); };
  co_await platform::WaitUntil(loaded, token);
  _initialized = true;
}

platform::Task<> MainGameManager::HandOutDefaultItems(platform::CancellationToken token) {
  // ProceedFloor is called before Initialize builds the player's unit; the frame's wait lets the
  // unit exist before an item, such as a potion that heals it, is acquired.
  co_await platform::NextFrame(token);
  if (_characterData == nullptr || _acquireItemEvent == nullptr) co_return;
  // A copy: a listener that changes the character's list can't invalidate the walk.
  const std::vector<const GameAssets::VorlenItemDataAsset*> items = _characterData->DefaultItems;
  for (const GameAssets::VorlenItemDataAsset* item : items) _acquireItemEvent->RaiseEvent(item);
}

void MainGameManager::ChangeGameMode() {
  if (_switching) {
    platform::Log::Warning("[MainGameManager] a mode change was asked while one is running; ignored");
    return;
  }
  platform::Forget(SwitchGameMode(GetCancellationTokenOnDestroy()));
}

void MainGameManager::RaiseFade(float value) {
  if (_changeFadeRangeValue != nullptr) _changeFadeRangeValue->RaiseEvent(value);
}

platform::Task<> MainGameManager::FadeEvent(float delay, float startValue, float endValue) {
  co_await Fade(delay, startValue, endValue, GetCancellationTokenOnDestroy());
}

platform::Task<> MainGameManager::Fade(float delay, float startValue, float endValue,
                                       platform::CancellationToken token) {
  RaiseFade(startValue);
  const double startTime = platform::Time::TimeSinceStart();
  const double endTime = startTime + delay;
  // The time is tested before each step, so the last step lands on or past the end time and the
  // clamp yields exactly the end value. Midway, 0.2 s into a 0.5 s fade from 0.25 to 1, t is 0.4
  // and 0.55 is raised.
  while (platform::Time::TimeSinceStart() <= endTime) {
    co_await platform::Delay(FadeStepSeconds, token);
    // A fade of no length lands on its end value at the first step instead of dividing by 0.
    const double elapsed = platform::Time::TimeSinceStart() - startTime;
    const float t = delay > 0 ? static_cast<float>(std::clamp(elapsed / delay, 0.0, 1.0)) : 1.f;
    RaiseFade(startValue + (endValue - startValue) * t);
  }
}

// The manage node is set before the battle node: going into battle, manage is switched off first;
// coming back, manage is switched on while the battle is still active.
void MainGameManager::ShowPhases() {
  if (platform::Node* manage = _manageAgent.Get()) manage->SetActive(_gameMode == MainGameMode::Manage);
  if (platform::Node* battle = _battleAgent.Get()) battle->SetActive(_gameMode == MainGameMode::Battle);
}

platform::Task<> MainGameManager::SwitchGameMode(platform::CancellationToken token) {
  // Set and cleared by hand, not by a local's destructor: a switch cut short ends with the
  // manager's destruction, and a destructor would write into the manager that is gone.
  _switching = true;

  // Read before the swap, while Floor() is still the floor just fought; ProceedFloor below would
  // make it the next one.
  StageDataAsset* stage = StageData();
  const StageFloorData* floorData = stage != nullptr ? stage->GetStageFloorData(Floor()) : nullptr;
  if (floorData == nullptr)
    platform::Log::Warning("[MainGameManager] the stage has no floor data for floor " + std::to_string(Floor()) +
                           "; no rest event");

  if (floorData != nullptr && floorData->IsRestEvent() && _gameMode == MainGameMode::Battle) {
    co_await Fade(FadeSeconds, FadeCoverStart, 1.f, token);
    if (_openPopupEvent != nullptr) _openPopupEvent->RaiseEvent(Tesk::Engine::Meta::PopupType::RestItemEvent);
    co_await Fade(FadeSeconds, 1.f, 0.f, token);
    // A missing flag counts as closed, so the switch can't hang on it. The flag is first looked at
    // after the second fade, and a popup that hasn't raised it by then is not waited for.
    auto popupClosed = [this] { return _isOpenPopupEvent == nullptr || !_isOpenPopupEvent->Value(); };
    co_await platform::WaitUntil(popupClosed, token);
  }

  co_await Fade(FadeSeconds, FadeCoverStart, 1.f, token);
  // Cleared before ShowPhases, so a phase that starts there and waits for the fade's end doesn't
  // pass on the previous switch's value.
  _isFadeEnd = false;
  _gameMode = _gameMode == MainGameMode::Manage ? MainGameMode::Battle : MainGameMode::Manage;
  ShowPhases();
  const platform::Node* manage = _manageAgent.Get();
  // The node's own active state decides, and the mode only stands in when there is no node.
  // Nothing is awaited since ShowPhases, so the new floor is set long before IsFadeEnd turns true.
  if (manage != nullptr ? manage->ActiveSelf() : _gameMode == MainGameMode::Manage) ProceedFloor();
  co_await platform::Delay(SwapHoldSeconds, token);
  co_await Fade(FadeSeconds, 1.f, 0.f, token);

  _isFadeEnd = true;
  // The battle's result stays readable through the rest event and the fades, and goes only once
  // the manage phase is uncovered.
  if (_gameMode == MainGameMode::Manage) _isWin = false;
  if (_playerUnit) _playerUnit->FullChargeMana();
  _switching = false;
}

}  // namespace Vorlen::Core
