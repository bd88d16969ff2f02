#pragma once
// A combatant on the battle field for one battle: it owns the battle runners of its unit's items,
// takes hits, heals, gains shield and mana, attacks by throwing item images, and dies. Abilities
// reach it through IBattleUnitEvent. The player, pet and monster agents derive from it.
//
//   Initialize(unit, battle)   shield from the unit, runners built and sorted by item priority,
//                              listeners cleared, gauges shown, BattleMana = Mana, node active
//   ProcessItemEvent(moment)   every runner in order (pet items only on a pet); nothing at 0 HP
//   Attack(defender, data)     rolls the critical now, throws; on arrival:
//                                defender's on-hit abilities -> its counter damage is taken ->
//                                defender takes the hit -> attacker takes the counter ->
//                                attacker's hit listeners (rolled damage)
//   OnDamaged(damage, ...)     minus resistance (floored at 0), off the shield first, then HP;
//                              resistance is reset by every processed hit
//   remaining HP reaches <= 0  Dead shows; 2 s of game time later the agent releases its unit
//                              and calls the death callback
//
// A hit resolves only while both agents still exist: a throw whose thrower or target was
// destroyed in flight (the battle released its sides) lands nowhere. Hits on a unit at 0 HP or
// less, hits after the battle ended and attacks after it ended are ignored.
//
// The views are scene data and optional: without a launcher a hit lands at once, and a missing
// view shows nothing.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Core/Battle/BattleItemEvent.h"
#include "Core/Battle/IBattleUnitEvent.h"
#include "Core/Battle/IGameBattleEvent.h"
#include "Core/Battle/Unit/IThrowingWeaponLauncher.h"
#include "Core/Battle/Unit/IUnitEffectView.h"
#include "Core/Battle/Unit/IUnitStatusView.h"
#include "Core/Battle/Unit/IUnitView.h"
#include "Core/Battle/ViewHandle.h"
#include "StateChannels/TypedRuntimeVariables.h"
#include "platform/core/Component.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen {
class AudioController;
}

namespace Vorlen::Core {

class Unit;

class UnitAgent : public platform::Component, public IBattleUnitEvent {
 public:
  // Seconds of game time between a unit's death and its release from the field.
  static constexpr float ReleaseDelaySeconds = 2.f;

  // Scene data. The battle-end flag is shared with the battle.
  Tesk::Tools::RuntimeVariableBool* _isBattleEnd = nullptr;
  ViewHandle<IUnitView> _unitView;
  ViewHandle<IUnitEffectView> _unitEffectView;
  ViewHandle<IThrowingWeaponLauncher> _throwingWeaponEventPool;
  ViewHandle<IUnitStatusView> _unitStatusUIView;
  platform::Handle<AudioController> _audioController;

  // Resistance waiting for the next hit.
  int DamageResistance = 0;
  // Counter damage waiting for the next hit.
  int CounterDamage = 0;
  // The battle runners of the unit's items, smallest item priority first. Shared, because a
  // pet's agent fires the runner of the player's pet item.
  std::vector<std::shared_ptr<BattleItemEvent>> ItemEvents;
  // Called after the agent has been released (the side lets a waiting unit in).
  std::function<void()> CallbackUnitDeathEvent;

  // The combatant; null before Initialize and once released.
  Unit* GetUnit() const { return _unit.get(); }
  const std::shared_ptr<Unit>& GetUnitShared() const { return _unit; }
  bool IsInitialized() const { return _unit != nullptr; }
  bool IsAlive() const;
  ::UnitType UnitType() const;
  // The unit's maximum and remaining HP; 0 without a unit.
  int Hp() const override;
  int RemainHp() const override;
  int Shield() const { return _shield.Value(); }
  platform::ReactiveProperty<int>& ShieldObservable() { return _shield; }
  // The battle this agent asks for targets; null before Initialize.
  IGameBattleEvent* GameBattleEvent() const { return _gameBattleEvent; }

  virtual void Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* gameBattleEvent);
  // Forgets the unit (its slot counts as empty from now on) and deactivates the agent's node.
  virtual void Release();
  virtual void InitBattleItemEvent();
  virtual void OnDeath();
  virtual void ProcessItemEvent(AbilityBehaviourType behaviourType);
  virtual void OnDamaged(int damage, bool isCritical, ::UnitType attackerType);
  int IncreaseHp(int value) override;
  int RestoreHp(int value) override;
  int IncreaseShield(int value) override;
  void IncreaseDamageResistance(int value) override;
  void Attack(UnitAgent* defender, const DamageData& damageData) override;
  // The counter damage waiting; with isClear it is reset to 0.
  virtual int GetCounterDamage(bool isClear);

  void RestoreMana(int value) override;
  bool UseMana(int value) override;
  void IncreaseCounterDamage(int value) override;
  void IncreaseBattleMana(int value) override;
  int GetShield() const override { return Shield(); }
  UnitAgent* GetTargetAgent(::UnitType targetType, AttackType attackType) override;
  const std::vector<UnitAgent*>& GetTargetAgents(::UnitType targetType) override;
  BattleItemEvent* GetBattleItemEvent(std::string_view entityId) const override;
  void RegisterCallbackHitEvent(HitListener listener) override;
  void IncreaseRemainHpValue(int value) override;

  // Shows a status on the unit view while the view's node is active in the hierarchy.
  void UpdateUnitStatus(UnitViewStatus status);
  // Adds to remaining mana without showing anything.
  void IncreaseRemainMana(int value);

 protected:
  void Start() override;

  bool IsBattleEnd() const;
  // Whether the death sequence of the current unit has begun (it runs once per unit).
  bool IsDeathStarted() const { return _deathStarted; }
  // After each runner's Process in ProcessItemEvent, with its answer; the player's agent plays
  // item sounds here.
  virtual void OnItemEventProcessed(BattleItemEvent& itemEvent, AbilityBehaviourType behaviourType, bool activated) {}
  // Steps 2 to 6 of the thrown attack, for a defender that is set and a battle still running.
  void ThrowAttack(UnitAgent& defender, const DamageData& damageData);
  // The hit listeners, in the order they were added.
  void NotifyHitListeners(const std::string& itemEntityId, int damage);
  // The effect view's feedback and number of one event kind, with the value as text.
  void DisplayEffect(UnitBattleEventType type, int value);

 private:
  void ObserveUnit();
  // The hit's arrival; nothing when either agent is gone.
  static void ResolveThrownHit(const platform::Handle<UnitAgent>& attacker, const platform::Handle<UnitAgent>& defender,
                               const std::string& itemEntityId, int damage, bool isCritical);

  std::shared_ptr<Unit> _unit;
  IGameBattleEvent* _gameBattleEvent = nullptr;
  platform::ReactiveProperty<int> _shield{0};
  std::vector<HitListener> _callbackHitEvent;
  // The death sequence runs once per unit, even when the unit is healed and falls again.
  bool _deathStarted = false;
  bool _started = false;
  platform::Subscription _shieldSubscription;
  platform::Subscription _shieldOffSubscription;
  platform::Subscription _remainManaSubscription;
  platform::Subscription _remainHpSubscription;
  Unit* _observedUnit = nullptr;
};

}  // namespace Vorlen::Core
