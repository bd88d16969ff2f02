/*
 * Runs one battle from the moment its node is enabled until the result popup is asked for.
 * Enabling starts a single coroutine that resets the shared flags, waits for the run manager and
 * the board, fills both sides, then goes through intro, preview, ready moment and play. Beside it,
 * the per-frame end check and the timer's callback write the battle-end and emergency flags, and
 * the play loop stops once it reads the first. A lose request cuts the coroutine short and reports
 * the loss itself. The state value keeps those two endings from both reporting a result.
 */
#include "Core/Battle/GameBattleAgent.h"

#include <memory>
#include <string>
#include <unordered_set>

#include "Core/Backpack/Backpack.h"
#include "Core/Backpack/BattleBackpackAgent.h"
#include "Core/Battle/BattleTimer.h"
#include "Core/Battle/Unit/EnemyAgent.h"
#include "Core/Battle/Unit/EnemyUnit.h"
#include "Core/Battle/Unit/IEnemyBackpackView.h"
#include "Core/Battle/Unit/PetUnit.h"
#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/Container/GameBattleUnitAgentContainer.h"
#include "Core/GameAgent/MainGameManager.h"
#include "Core/Item/BattleGameItemAgent.h"
#include "Core/Stage/FloorDataAsset.h"
#include "Core/Stage/StageDataAsset.h"
#include "Global/Vorlen.h"
#include "StateChannels/Listener.h"
#include "platform/core/Node.h"
#include "platform/core/Waits.h"
#include "platform/util/Log.h"

namespace Vorlen::Core {

using Tesk::Engine::Meta::PopupType;
using Tesk::Tools::Listener;

namespace {

// Closes the preview's overlay after its time on screen. It holds only a handle to the overlay,
// so it runs to its end even when the battle that started it is gone: the overlay holds game
// time still while shown and must not be left open.
platform::Task<> HideEnemyBackpackAfter(platform::Handle<platform::Component> view, float seconds,
                                        platform::CancellationToken token) {
  // Real time is needed because game time stands still while the overlay is shown, so a game-time
  // wait would not run out.
  co_await platform::Delay(seconds, platform::TimeKind::Realtime, token);
  if (auto* overlay = dynamic_cast<IEnemyBackpackView*>(view.Get())) overlay->HideDisplay();
}

// The shared flags are optional; a write to one the scene left unset is dropped, which is why the
// battle-end and emergency flags also have a private fallback.
void WriteFlag(Tesk::Tools::RuntimeVariableBool* flag, bool value) {
  if (flag != nullptr) flag->SetValue(value);
}

}  // namespace

UnitAgent* GameBattleAgent::PlayerAgent() const { return _playerAgent.Get(); }

BackpackAgent* GameBattleAgent::BackpackAgent() const { return _battleBackpackAgent.Get(); }

// Reads 0 without a timer, the same as a clock that ran out exactly, so the number alone does not
// tell the two apart.
float GameBattleAgent::BattleRemainTime() const {
  const BattleTimer* timer = _battleTimer.Get();
  return timer != nullptr ? timer->RemainTime() : 0.f;
}

bool GameBattleAgent::IsBattleEnd() const { return _isBattleEnd != nullptr ? _isBattleEnd->Value() : _battleEndFallback; }

bool GameBattleAgent::IsEmergencyTime() const { return _isEmergencyTime != nullptr ? _isEmergencyTime->Value() : _emergencyFallback; }

// A missing flag counts as finished, so a scene without one neither waits for an intro nor holds
// back the end check.
bool GameBattleAgent::IsIntroFinished() const { return _finishIntroEvent == nullptr || _finishIntroEvent->Value(); }

// The fallback is written even when the shared flag exists, so both hold the same value after each
// call; IsBattleEnd reads the fallback only when there is no shared flag.
void GameBattleAgent::WriteBattleEnd(bool value) {
  _battleEndFallback = value;
  WriteFlag(_isBattleEnd, value);
}

void GameBattleAgent::WriteEmergencyTime(bool value) {
  _emergencyFallback = value;
  WriteFlag(_isEmergencyTime, value);
}

void GameBattleAgent::OnEnable() {
  // The sides have to be set before the flow starts, since target queries from the units are
  // answered through them.
  _targeting.SetSides(_playerAgentContainer.Get(), _enemyAgentContainer.Get());
  // The new source is linked to the disable token, so the flow ends either when the component is
  // disabled or when BattleLose cancels this source.
  _tokenData.emplace(platform::CancellationSource::CreateLinked({GetCancellationTokenOnDisable()}));
  platform::Forget(BattleFlow(_tokenData->Token()));
}

// Subscribes without the current value: the timer's remaining time starts at 0, which is below the
// emergency limit and would set off the emergency before any countdown. The subscription outlasts
// a disable and is dropped in OnDestroy.
void GameBattleAgent::Start() {
  if (BattleTimer* timer = _battleTimer.Get())
    _remainTimeSubscription =
        timer->RemainTimeObservable().SubscribeWithoutCurrent([this](const float& remainTime) { BattleEmergencyEvent(remainTime); });
}

void GameBattleAgent::Update() { EndCheck(); }

// Drops what one battle built up, so the next enable starts from empty sides. The Disabled state
// also makes BattleLose ignore requests.
void GameBattleAgent::OnDisable() {
  RemoveRequestListeners();
  if (GameBattleUnitAgentContainer* side = _playerAgentContainer.Get()) side->Release();
  if (GameBattleUnitAgentContainer* side = _enemyAgentContainer.Get()) side->Release();
  _playerAgent.Reset();
  _playerUnit.reset();
  _state = BattleState::Disabled;
}

void GameBattleAgent::OnDestroy() { _remainTimeSubscription.Dispose(); }

// BattleFlow calls this on each enable and OnDisable undoes it. The _listening guard keeps the
// pair balanced, so a request is not handled twice.
void GameBattleAgent::AddRequestListeners() {
  if (_listening) return;
  _listening = true;
  if (_battleLoseEvent != nullptr) _battleLoseEvent->AddListener(Listener<>::Of<&GameBattleAgent::BattleLose>(this));
  if (_battleOutroEvent != nullptr) _battleOutroEvent->AddListener(Listener<>::Of<&GameBattleAgent::BattleOutroEvent>(this));
}

void GameBattleAgent::RemoveRequestListeners() {
  if (!_listening) return;
  _listening = false;
  if (_battleLoseEvent != nullptr) _battleLoseEvent->RemoveListener(Listener<>::Of<&GameBattleAgent::BattleLose>(this));
  if (_battleOutroEvent != nullptr) _battleOutroEvent->RemoveListener(Listener<>::Of<&GameBattleAgent::BattleOutroEvent>(this));
}

// The phases run strictly in sequence. Handles are fetched again after each wait, because a
// component or the manager may be gone by the time the coroutine resumes.
platform::Task<> GameBattleAgent::BattleFlow(platform::CancellationToken token) {
  _state = BattleState::Initialising;
  if (platform::Node* warning = _warningEffect.Get()) warning->SetActive(false);
  AddRequestListeners();

  if (_analyticsBattleTryEvent != nullptr) _analyticsBattleTryEvent->RaiseEvent();

  // The three flags are shared and keep what the last battle left in them. The battle-end flag
  // is cleared here too, not only when play begins: left true, it would make every agent ignore
  // the hits and attacks of the preview and the ready moment, which the first battle of a run
  // (starting from the flag's initial false) lets through.
  WriteEmergencyTime(false);
  // Left true, this flag would let the intro wait pass at once and let EndCheck judge the battle
  // before the sides are filled.
  WriteFlag(_finishIntroEvent, false);
  WriteBattleEnd(false);
  if (BattleTimer* timer = _battleTimer.Get()) {
    // Stop must come before reset: stopping sets the timer's end flag to true and resetting clears
    // it. The other way round, EndCheck would read a timer that had already ended.
    timer->StopTimer();
    timer->ResetTimer();
  }
  if (platform::Node* touch = _interactableItemAgent.Get()) touch->SetActive(true);

  auto managerReady = [] {
    const MainGameManager* manager = MainGameManager::Instance();
    return manager != nullptr && manager->Initialized();
  };
  co_await platform::WaitUntil(managerReady, token);

  BattleBackpackAgent* board = _battleBackpackAgent.Get();
  if (board != nullptr) {
    const MainGameManager* manager = MainGameManager::Instance();
    const std::shared_ptr<Unit>& player = manager != nullptr ? manager->PlayerUnit() : nullptr;
    // Without a player unit the board is given a null backpack.
    board->SetBackpack(player != nullptr ? player->Backpack.get() : nullptr);
    auto boardReady = [this] {
      const BattleBackpackAgent* shown = _battleBackpackAgent.Get();
      return shown == nullptr || shown->Initialized();
    };
    co_await platform::WaitUntil(boardReady, token);
  }

  // The run manager may have gone during the waits; then there is nobody to fight for.
  auto managerPresent = [] { return MainGameManager::Instance() != nullptr; };
  co_await platform::WaitUntil(managerPresent, token);
  // Both sides are filled before the wait for the fade, so the units are already registered when
  // the intro plays.
  SetupPlayerUnit(*MainGameManager::Instance());
  SetupMonsters(*MainGameManager::Instance());

  auto fadeEnded = [] {
    const MainGameManager* manager = MainGameManager::Instance();
    return manager != nullptr && manager->IsFadeEnd();
  };
  co_await platform::WaitUntil(fadeEnded, token);

  _state = BattleState::Intro;
  if (platform::FeedbackPlayer* intro = _battleIntro.Get()) {
    intro->Play();
  } else {
    // Without an intro there is nothing to wait for.
    WriteFlag(_finishIntroEvent, true);
  }
  auto introFinished = [this] { return IsIntroFinished(); };
  co_await platform::WaitUntil(introFinished, token);

  co_await EnemyBackpackPreview(token);
  co_await ReadyPhase(token);
  co_await PlayPhase(token);
}

// Registers the player's unit, then connects each of its item runners to the board view showing
// the same EntityId. The agent handle is cleared first, so an early return leaves none from the
// previous battle.
void GameBattleAgent::SetupPlayerUnit(MainGameManager& manager) {
  _playerAgent.Reset();
  // Shared ownership keeps the unit alive until OnDisable; EndCheck and FinishBattle read its HP
  // from here.
  _playerUnit = manager.PlayerUnit();
  GameBattleUnitAgentContainer* side = _playerAgentContainer.Get();
  if (side == nullptr) return;
  side->Initialize(this);
  if (_playerUnit == nullptr) return;
  side->RegisterUnit(_playerUnit);
  UnitAgent* agent = side->GetTargetAgent(_playerUnit.get());
  _playerAgent = agent;
  if (agent == nullptr) return;
  for (const std::shared_ptr<BattleItemEvent>& runner : agent->ItemEvents)
    runner->SetBattleItemAgent(ViewHandle<IBattleItemView>(GetBattleItemAgent(runner->Item().EntityId)));
}

// Creates one new EnemyUnit for each monster entry of the current floor, skipping null entries;
// the same asset listed twice gives two separate units. If the stage or floor is missing, it logs
// an error and registers none.
void GameBattleAgent::SetupMonsters(MainGameManager& manager) {
  GameBattleUnitAgentContainer* side = _enemyAgentContainer.Get();
  if (side == nullptr) return;
  side->Initialize(this);
  const int floor = manager.Floor();
  const StageDataAsset* stage = manager.StageData();
  const FloorDataAsset* const* entry = stage != nullptr ? stage->FloorInfo.Find(floor) : nullptr;
  const FloorDataAsset* floorData = entry != nullptr ? *entry : nullptr;
  if (floorData == nullptr) {
    platform::Log::Error("[GameBattleAgent] the stage has no monsters for floor " + std::to_string(floor));
    return;
  }
  // A copy: registering a unit sets up its agent, which may reach code that reads the floor.
  const std::vector<const MonsterDataAsset*> monsters = floorData->Monsters;
  for (const MonsterDataAsset* monster : monsters)
    if (monster != nullptr) side->RegisterUnit(std::make_shared<EnemyUnit>(*monster));
  // Monsters can't be tapped during the intro and the preview; ReadyPhase turns their colliders
  // on.
  EnableEnemiesCollider(false);
}

// Shows the monsters' backpacks one after another, each once the overlay before it has closed. It
// returns while the last one is still open, and ReadyPhase's game-time delay holds play back until
// that closes.
platform::Task<> GameBattleAgent::EnemyBackpackPreview(platform::CancellationToken token) {
  _state = BattleState::Preview;
  co_await platform::Delay(PreviewLeadSeconds, token);

  const platform::Handle<platform::Component> view =
      _enemyBackbackView != nullptr ? _enemyBackbackView->Value() : platform::Handle<platform::Component>{};
  GameBattleUnitAgentContainer* side = _enemyAgentContainer.Get();
  if (dynamic_cast<IEnemyBackpackView*>(view.Get()) == nullptr || side == nullptr) co_return;

  // Handles are kept instead of raw pointers because the loop waits across frames; a monster that
  // is gone by its turn is skipped.
  std::vector<platform::Handle<UnitAgent>> monsters;
  for (UnitAgent* agent : side->GetActiveAgents()) monsters.emplace_back(agent);

  for (const platform::Handle<UnitAgent>& monster : monsters) {
    auto overlayClosed = [&view] {
      const auto* overlay = dynamic_cast<const IEnemyBackpackView*>(view.Get());
      return overlay == nullptr || !overlay->IsDisplay();
    };
    co_await platform::WaitUntil(overlayClosed, token);
    auto* overlay = dynamic_cast<IEnemyBackpackView*>(view.Get());
    const auto* enemy = monster ? dynamic_cast<const EnemyUnit*>(monster->GetUnit()) : nullptr;
    if (overlay == nullptr || enemy == nullptr) continue;

    // The earlier hide may still be pending if its overlay was closed ahead of time. Uncancelled,
    // it would close the next monster's overlay too soon.
    if (_hideSource) _hideSource->Cancel();
    _hideSource.emplace();
    overlay->ShowDisplay(enemy->DataAsset, &monster->GetNode());
    // The hide runs on its own token, so cancelling the battle flow does not cancel it and leave
    // the overlay open.
    platform::Forget(HideEnemyBackpackAfter(view, PreviewShowSeconds, _hideSource->Token()));
  }
}

platform::Task<> GameBattleAgent::ReadyPhase(platform::CancellationToken token) {
  _state = BattleState::Ready;
  // Game time: this wait stands still while the last preview's overlay is shown.
  co_await platform::Delay(ReadyLeadSeconds, token);

  // Pets join the player's side before BattleReady is sent, so they are registered when that event
  // goes out.
  SummonPets();
  EnableEnemiesCollider(true);
  if (GameBattleUnitAgentContainer* side = _playerAgentContainer.Get()) side->ProcessAgentEvent(AbilityBehaviourType::BattleReady);
  if (GameBattleUnitAgentContainer* side = _enemyAgentContainer.Get()) side->ProcessAgentEvent(AbilityBehaviourType::BattleReady);
}

// Registers a PetUnit for each distinct pet item in the backpack. It needs the player's agent,
// because a pet acts through the item runner that agent already holds.
void GameBattleAgent::SummonPets() {
  GameBattleUnitAgentContainer* side = _playerAgentContainer.Get();
  UnitAgent* player = _playerAgent.Get();
  const Backpack* backpack = _playerUnit != nullptr ? _playerUnit->Backpack.get() : nullptr;
  if (side == nullptr || player == nullptr || backpack == nullptr) return;

  std::unordered_set<std::string> seen;
  for (const std::unique_ptr<BackpackSlot>& slot : backpack->BackpackSlots()) {
    const ::EquipItem* item = slot->EquipItem();
    if (item == nullptr || item->ItemData == nullptr || item->Category() != VorlenItemCategory::Pet) continue;
    // An item can fill several slots, so items are told apart by EntityId. A pet covering four
    // slots is summoned once, while two items with the same ItemData->Id but different EntityIds
    // give two pets.
    if (!seen.insert(item->EntityId).second) continue;

    const GameAssets::PetData* petData = _petTableAsset != nullptr ? _petTableAsset->GetPetData(item->ItemData->Id) : nullptr;
    std::shared_ptr<BattleItemEvent> runner;
    for (const std::shared_ptr<BattleItemEvent>& each : player->ItemEvents)
      if (each->Item().EntityId == item->EntityId) runner = each;
    // A pet needs both its table entry and its runner; if either is missing, only this item is
    // skipped and the remaining slots are still searched.
    if (petData == nullptr || runner == nullptr) {
      platform::Log::Warning("[GameBattleAgent] no pet for the pet item " + item->ItemData->Id);
      continue;
    }
    runner->SetBattleItemAgent(ViewHandle<IBattleItemView>(GetBattleItemAgent(item->EntityId)));
    side->RegisterUnit(std::make_shared<PetUnit>(*petData, runner));
  }
}

platform::Task<> GameBattleAgent::PlayPhase(platform::CancellationToken token) {
  _state = BattleState::Playing;
  // EndCheck already runs once the intro is finished and may have set the flag during the preview
  // or ready moment; left true, the loop below would not run at all.
  WriteBattleEnd(false);
  if (BattleTimer* timer = _battleTimer.Get()) timer->StartTimer();

  while (!IsBattleEnd()) {
    // Each side gets BattlePlay once per frame, the player's first.
    if (GameBattleUnitAgentContainer* side = _playerAgentContainer.Get()) side->ProcessAgentEvent(AbilityBehaviourType::BattlePlay);
    if (GameBattleUnitAgentContainer* side = _enemyAgentContainer.Get()) side->ProcessAgentEvent(AbilityBehaviourType::BattlePlay);
    co_await platform::NextFrame(token);
  }
  FinishBattle();
}

// Decides the result and announces it when the play loop ends by the flag. A cancelled flow does
// not get here.
void GameBattleAgent::FinishBattle() {
  if (_showStatusViewEvent != nullptr) _showStatusViewEvent->RaiseEvent(platform::Handle<VorlenItemAgent>{});
  if (platform::Node* touch = _interactableItemAgent.Get()) touch->SetActive(false);

  BattleTimer* timer = _battleTimer.Get();
  // Must be read before StopTimer, which sets the end flag and would turn each win into a loss.
  // With 12 HP left and the clock running it is a win; with 12 HP and the time gone, or with 0 HP,
  // it is a loss. Without a timer HP alone decides.
  const bool win = _playerUnit != nullptr && _playerUnit->RemainHp() > 0 && (timer == nullptr || !timer->IsTimerEnd());
  if (timer != nullptr) timer->StopTimer();

  GameBattleUnitAgentContainer* playerSide = _playerAgentContainer.Get();
  GameBattleUnitAgentContainer* enemySide = _enemyAgentContainer.Get();
  if (playerSide != nullptr) playerSide->UpdateUnitStatus(win ? UnitViewStatus::Win : UnitViewStatus::Dead);
  if (enemySide != nullptr) enemySide->UpdateUnitStatus(win ? UnitViewStatus::Dead : UnitViewStatus::Win);
  // Only a won battle sends BattleEnd, and only to the player's side.
  if (win && playerSide != nullptr) playerSide->ProcessAgentEvent(AbilityBehaviourType::BattleEnd);

  // The result and the Ended state are stored before the popup is requested, so its listeners can
  // read the result and a lose request they raise is ignored.
  if (MainGameManager* manager = MainGameManager::Instance()) manager->SetIsWin(win);
  _state = BattleState::Ended;
  if (_openPopup != nullptr) _openPopup->RaiseEvent(PopupType::BattleResult);
}

// Ends the battle when the player is down, no monster is alive or the timer has ended. Once the
// flag is true this returns early and leaves it alone.
void GameBattleAgent::EndCheck() {
  if (IsBattleEnd() || !IsIntroFinished()) return;
  // A missing player unit counts as down, as does a missing enemy side further on, so a battle
  // that lacks one ends instead of running on.
  const bool playerDown = _playerUnit == nullptr || _playerUnit->RemainHp() <= 0;
  const GameBattleUnitAgentContainer* enemySide = _enemyAgentContainer.Get();
  const bool end = playerDown || enemySide == nullptr || !enemySide->IsAliveUnit();
  const BattleTimer* timer = _battleTimer.Get();
  WriteBattleEnd(end);
  WriteBattleEnd(end || (timer != nullptr && timer->IsTimerEnd()));
}

// Called on each change of the remaining time, but acts once per battle: at 15.2 seconds it
// returns, at 14.98 it starts the emergency, and later calls stop at the flag until BattleFlow
// clears it.
void GameBattleAgent::BattleEmergencyEvent(float remainTime) {
  if (IsEmergencyTime() || remainTime > static_cast<float>(MainBattleEmergencyTime)) return;
  if (platform::Node* warning = _warningEffect.Get()) warning->SetActive(true);
  if (_changeMusicPitchEvent != nullptr) _changeMusicPitchEvent->RaiseEvent(EmergencyMusicPitch);
  // Set before the timer's event is invoked, so its listeners already read the emergency as true.
  WriteEmergencyTime(true);
  if (BattleTimer* timer = _battleTimer.Get()) timer->EmegencyTimeEvent.Invoke();
}

void GameBattleAgent::BattleLose() {
  // Once the result has been asked for there is no battle left to lose: a late request would
  // turn a won floor into a lost one under the open result popup and ask for it twice.
  if (_state == BattleState::Ended || _state == BattleState::Disabled) return;
  // Set before the popup event is raised, so a second request arriving from one of its listeners
  // is turned away above.
  _state = BattleState::Ended;
  // The clock stops with the battle, so no emergency follows under the result popup and the
  // end check closes the battle on the next frame.
  if (BattleTimer* timer = _battleTimer.Get()) timer->StopTimer();
  if (MainGameManager* manager = MainGameManager::Instance()) manager->SetIsWin(false);
  if (_openPopup != nullptr) _openPopup->RaiseEvent(PopupType::BattleResult);
  // Ends BattleFlow wherever it is waiting, so PlayPhase does not go on to FinishBattle and ask
  // for a second result.
  if (_tokenData) _tokenData->Cancel();
}

void GameBattleAgent::BattleOutroEvent() {
  if (platform::FeedbackPlayer* outro = _battleOutro.Get()) outro->Play();
}

// Searches the player's views before the enemy's and returns the first one showing the entity. The
// result is null when none does, and callers pass that on to the runner as an empty view.
BattleGameItemAgent* GameBattleAgent::GetBattleItemAgent(std::string_view entityId) const {
  for (const GameAssets::CollectionVorlenGameItemAgent* views : {playerGameItemAgents, enemyGameItemAgents}) {
    if (views == nullptr) continue;
    for (const platform::Handle<VorlenGameItemAgent>& view : views->List()) {
      auto* battleView = dynamic_cast<BattleGameItemAgent*>(view.Get());
      if (battleView != nullptr && battleView->Item() != nullptr && battleView->Item()->EntityId == entityId) return battleView;
    }
  }
  return nullptr;
}

// Reaches only the agents active at the time of the call, so it has to run after the monsters are
// registered.
void GameBattleAgent::EnableEnemiesCollider(bool enable) {
  GameBattleUnitAgentContainer* side = _enemyAgentContainer.Get();
  if (side == nullptr) return;
  for (UnitAgent* agent : side->GetActiveAgents())
    if (auto* monster = dynamic_cast<EnemyAgent*>(agent)) monster->EnableCollider(enable);
}

// Answered from the two sides handed to _targeting in OnEnable.
UnitAgent* GameBattleAgent::GetTargetAgent(UnitType targetType, AttackType attackType) {
  return _targeting.GetTargetAgent(targetType, attackType);
}

const std::vector<UnitAgent*>& GameBattleAgent::GetTargetAgents(UnitType targetType) {
  return _targeting.GetTargetAgents(targetType);
}

}  // namespace Vorlen::Core
