#pragma once
// The battle state of one equipped item of one combatant: its cooldown, the damage range it
// attacks with, its bonus damage, critical chance and multiplier, and its cooldown speed. Every
// combatant's agent builds one per item at the start of each battle, so these start fresh every
// battle; abilities, chain abilities and berserk change them while it runs.
//
//   Process(unit, BattlePlay)   once per frame of the play phase:
//     Delay <= 0                      never fires on its own
//     remain -= scaled frame time x AccelerationRatio
//     remain <= 0                     remain = Delay (the overshoot is dropped); fire
//   Process(unit, other moment)  fires at once; a view gets fill 0 (ready) or 1 (others) when
//                                something activated; the cooldown is not touched
//   ProgressAbility(unit, moment)   every ability in order; the activation callback when any did
//
// A frame in which the item does not fire allocates nothing.
#include <vector>

#include "Core/Ability/GameItemEvent.h"
#include "Core/Battle/IBattleItemView.h"
#include "platform/util/ReactiveProperty.h"
#include "platform/util/Subscription.h"

namespace Vorlen::Core {

class IBattleUnitEvent;

class BattleItemEvent : public GameItemEvent {
 public:
  BattleItemEvent(const ::EquipItem& equipItem, const std::vector<::EquipItem*>& chainItems);

  // Back to the definition's values: its cooldown and damage range, no bonus, no critical
  // chance, multiplier 2, speed 1, a full cooldown left.
  void Initialize();

  // Binds the runner to its on-screen item: floating numbers go there, the view hears later
  // changes of the remaining time, the activation callback becomes the view's use feedback, and
  // the fill starts full (empty for an item with a manage-phase ability). Without a view the
  // runner is only unbound and keeps its callback.
  void SetBattleItemAgent(ViewHandle<IBattleItemView> agent);
  const ViewHandle<IBattleItemView>& BattleItemAgent() const { return _battleItemAgent; }

  bool Process(IBattleUnitEvent& unit, AbilityBehaviourType behaviourType, UnitType unitType);
  // Fires every ability now, whatever the cooldown.
  bool ProgressAbility(IBattleUnitEvent& unit, AbilityBehaviourType behaviourType, UnitType unitType);

  // Inclusive damage range of the item's attacks.
  int LowDamage = 0;
  int HighDamage = 0;
  // Added to every rolled damage.
  int BonusDamage = 0;
  // Chance of a critical hit, against a uniform roll in [0, 1].
  float CriticalRatio = 0;
  float CriticalDamageRatio = 2.0f;
  // Seconds of cooldown used per second of game time.
  float AccelerationRatio = 1.0f;
  // The cooldown in seconds; 0 or less: the item never fires on its own.
  float Delay = 0;

  // Seconds left until the next firing.
  float RemainTime() const { return _remainTime.Value(); }
  platform::ReactiveProperty<float>& RemainTimeObservable() { return _remainTime; }

  void SetAccelerationRatio(float value) { AccelerationRatio = value; }
  void SetLowDamage(int value) { LowDamage = value; }
  void SetHighDamage(int value) { HighDamage = value; }
  void SetBonusDamage(int value) { BonusDamage = value; }
  void SetCriticalRatio(float value) { CriticalRatio = value; }
  void SetCriticalDamageRatio(float value) { CriticalDamageRatio = value; }
  void SetRemainTime(float value) { _remainTime.SetValue(value); }

 private:
  platform::ReactiveProperty<float> _remainTime{0.f};
  platform::Subscription _disposableRemainTime;
  ViewHandle<IBattleItemView> _battleItemAgent;
};

}  // namespace Vorlen::Core
