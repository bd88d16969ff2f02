#pragma once
// The battle of one floor. The run manager activates its node when the game mode switches to
// Battle; from then on the battle plays by itself, from the intro to the request for the result
// popup. It is also the battle every combatant asks for targets (IGameBattleEvent), answered
// through its two sides.
//
// The flow, started each time the component is enabled:
//   1. the warning hidden; the lose and outro requests listened to
//   2. the battle-try event raised (analytics and attribution listen)
//   3. set-up: the battle-end, emergency and intro-finished flags cleared, the timer stopped and
//      reset (00:30), the item touch component shown; once the run manager is ready the player's
//      backpack goes to the battle board, and once the board is built the player's side gets the
//      run's player unit (its runners bound to their item views) and the monsters' side the
//      floor's monsters, their tap colliders off
//   4. the end of the run manager's fade
//   5. the intro, until the intro-finished flag turns true
//   6. the preview: 1 s of game time, then each monster's backpack in turn on the enemy backpack
//      overlay, hidden after 1.5 s of real time (the overlay holds game time still meanwhile)
//   7. the ready moment: 1 s of game time, one pet per pet item, monster taps on, the ready-time
//      abilities of the player's side, then of the monsters'
//   8. play: the timer runs its 45 s; every frame the player's side advances its items, then the
//      monsters' side, until the battle-end flag turns true; then the item tooltip and touch go,
//      the winner is decided (the player alive and time left), the timer stops, the units show
//      Win or Dead, the end-time abilities of the player's side fire on a win, the run manager's
//      IsWin is set and the result popup is asked for
//
// Each frame from the end of the intro until the battle-end flag turns true, the end check
// writes that flag twice: first whether the player is down or the monsters' side has neither a
// living nor a waiting unit, then that or the timer's end flag.
//
// The emergency comes once per battle, when the timer's remaining time first reaches 15 s: the
// warning shows, the music pitch rises to 1.1, the emergency flag turns true (living monsters go
// berserk) and the timer's emergency event runs.
//
// Cancellation: every wait of the flow ends quietly when the component is disabled or destroyed
// or a lose request arrives. A lose request also stops the timer, sets IsWin false and asks for
// the result popup. Disabling releases both sides, which destroys every unit agent. A preview's
// pending hide outlives the flow and the component: the overlay it holds game time for is always
// closed.
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "Core/Battle/IGameBattleEvent.h"
#include "Core/Container/BattleTargeting.h"
#include "CustomSO/GameEvent/GameEventVorlenItemAgent.h"
#include "CustomSO/Variable/CollectionVorlenGameItemAgent.h"
#include "Engine/Meta/Popup/GameEventPopupState.h"
#include "StateChannels/GameEvent.h"
#include "StateChannels/TypedGameEvents.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/anim/FeedbackPlayer.h"
#include "platform/core/Cancellation.h"
#include "platform/core/Component.h"
#include "platform/core/Task.h"
#include "platform/util/Subscription.h"

namespace Vorlen::GameAssets {
class PetTableAsset;
}

namespace Vorlen::Core {

class BackpackAgent;
class BattleBackpackAgent;
class BattleGameItemAgent;
class BattleTimer;
class GameBattleUnitAgentContainer;
class MainGameManager;
class Unit;
class UnitAgent;

class GameBattleAgent : public platform::Component, public IGameBattleEvent {
 public:
  // Seconds of game time before the first monster's backpack is shown, and between the preview
  // and the ready moment.
  static constexpr float PreviewLeadSeconds = 1.f;
  static constexpr float ReadyLeadSeconds = 1.f;
  // Seconds of real time each monster's backpack stays on the overlay.
  static constexpr float PreviewShowSeconds = 1.5f;
  static constexpr float EmergencyMusicPitch = 1.1f;

  // Where the battle is in its flow.
  enum class BattleState { Disabled, Initialising, Intro, Preview, Ready, Playing, Ended };

  // Scene data.
  platform::Handle<platform::FeedbackPlayer> _battleIntro;
  platform::Handle<platform::FeedbackPlayer> _battleOutro;
  // Raised with BattleResult to open the result popup.
  Tesk::Engine::Meta::GameEventPopupState* _openPopup = nullptr;
  Tesk::Tools::GameEvent* _battleOutroEvent = nullptr;
  Tesk::Tools::GameEvent* _battleLoseEvent = nullptr;
  // True once the intro has finished (the intro sets it).
  Tesk::Tools::RuntimeVariableBool* _finishIntroEvent = nullptr;
  // Shared with every unit agent.
  Tesk::Tools::RuntimeVariableBool* _isBattleEnd = nullptr;
  // Shared with every monster agent.
  Tesk::Tools::RuntimeVariableBool* _isEmergencyTime = nullptr;
  // The item tooltip event; raised with no item to hide it.
  GameEventVorlenItemAgent* _showStatusViewEvent = nullptr;
  // Holds the enemy backpack overlay, a component implementing IEnemyBackpackView.
  Tesk::Tools::RuntimeVariableComponent* _enemyBackbackView = nullptr;
  Tesk::Tools::GameEvent* _analyticsBattleTryEvent = nullptr;
  // The item views on screen of the player's and of the monsters' backpacks.
  GameAssets::CollectionVorlenGameItemAgent* playerGameItemAgents = nullptr;
  GameAssets::CollectionVorlenGameItemAgent* enemyGameItemAgents = nullptr;
  platform::Handle<BattleBackpackAgent> _battleBackpackAgent;
  platform::Handle<GameBattleUnitAgentContainer> _playerAgentContainer;
  platform::Handle<GameBattleUnitAgentContainer> _enemyAgentContainer;
  const GameAssets::PetTableAsset* _petTableAsset = nullptr;
  platform::Handle<BattleTimer> _battleTimer;
  // Shown from the emergency on.
  platform::Handle<platform::Node> _warningEffect;
  // The node of the item touch component: active while the battle runs.
  platform::Handle<platform::Node> _interactableItemAgent;
  Tesk::Tools::GameEventFloat* _changeMusicPitchEvent = nullptr;

  // The player's agent of this battle; null before the set-up and once it is destroyed.
  UnitAgent* PlayerAgent() const;
  // The battle board.
  Core::BackpackAgent* BackpackAgent() const;
  // The timer's remaining time; 0 without a timer.
  float BattleRemainTime() const;
  BattleState State() const { return _state; }

  // The timer's observer: the emergency, once per battle, from 15 s left.
  void BattleEmergencyEvent(float remainTime);
  // The listener of the lose request: IsWin false, the result popup asked for, the timer
  // stopped and the flow ended wherever it waits.
  void BattleLose();
  // The listener of the outro request: plays the outro.
  void BattleOutroEvent();
  // The battle view of the item with this entity id: the player's views first, then the
  // monsters'. Null when there is none.
  BattleGameItemAgent* GetBattleItemAgent(std::string_view entityId) const;
  // Switches the tap collider of every monster agent on the monsters' side.
  void EnableEnemiesCollider(bool enable);

  UnitAgent* GetTargetAgent(UnitType targetType, AttackType attackType) override;
  const std::vector<UnitAgent*>& GetTargetAgents(UnitType targetType) override;

 protected:
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  platform::Task<> BattleFlow(platform::CancellationToken token);
  platform::Task<> EnemyBackpackPreview(platform::CancellationToken token);
  platform::Task<> ReadyPhase(platform::CancellationToken token);
  platform::Task<> PlayPhase(platform::CancellationToken token);
  void SetupPlayerUnit(MainGameManager& manager);
  void SetupMonsters(MainGameManager& manager);
  void SummonPets();
  void FinishBattle();
  void EndCheck();
  void AddRequestListeners();
  void RemoveRequestListeners();
  // The flags read and written through these stand in for the shared variables when the scene
  // gives none.
  bool IsBattleEnd() const;
  bool IsEmergencyTime() const;
  bool IsIntroFinished() const;
  void WriteBattleEnd(bool value);
  void WriteEmergencyTime(bool value);

  BattleTargeting _targeting;
  platform::Handle<UnitAgent> _playerAgent;
  // The run's player unit, as the set-up found it.
  std::shared_ptr<Unit> _playerUnit;
  bool _battleEndFallback = false;
  bool _emergencyFallback = false;
  BattleState _state = BattleState::Disabled;
  // The flow's token: tied to disabling and destruction, and cancelled by a lose request.
  std::optional<platform::CancellationSource> _tokenData;
  // The pending hide of the preview's overlay; the next monster's preview cancels it.
  std::optional<platform::CancellationSource> _hideSource;
  platform::Subscription _remainTimeSubscription;
  bool _listening = false;
};

}  // namespace Vorlen::Core
