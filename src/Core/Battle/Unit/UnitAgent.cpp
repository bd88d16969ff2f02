/*
 * Runs one combatant through a battle. Initialize binds a unit and builds its item runners;
 * attacks and abilities then change the unit's HP and mana and the agent's own shield, and the
 * subscriptions made in Start and ObserveUnit redraw the gauges from those changes. Death takes
 * the same path: the HP subscription calls OnDeath when it sees 0 or below, whatever lowered the
 * HP. An attack is split in two, with ThrowAttack fixing the numbers at the throw and
 * ResolveThrownHit applying them on arrival. After Release the agent can be initialised with
 * another unit.
 */
#include "Core/Battle/Unit/UnitAgent.h"

#include <algorithm>
#include <string>

#include "Core/Backpack/Backpack.h"
#include "Core/Battle/Unit/Unit.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Node.h"
#include "platform/core/Task.h"
#include "platform/core/Waits.h"

namespace Vorlen::Core {
namespace {

const std::vector<UnitAgent*>& NoAgents() {
  // A shared empty list, because GetTargetAgents returns a reference that must outlive the call.
  static const std::vector<UnitAgent*> none;
  return none;
}

int PriorityOf(const BattleItemEvent& itemEvent) {
  const GameAssets::VorlenItemDataAsset* data = itemEvent.Item().ItemData;
  return data != nullptr ? data->Priority : 0;
}

// Runs apart from the agent's own code: it holds only a handle, so an agent destroyed during the
// wait (its side released at the end of the battle) is left alone.
platform::Task<> ReleaseAfterDeath(platform::Handle<UnitAgent> agent) {
  co_await platform::Delay(UnitAgent::ReleaseDelaySeconds);
  if (!agent) co_return;
  agent->Release();
  // Release is virtual and deactivates the node, so the agent is checked again before its callback
  // is read.
  if (!agent || !agent->CallbackUnitDeathEvent) co_return;
  // A copy: the callback may set a new one on this agent while it runs.
  std::function<void()> callback = agent->CallbackUnitDeathEvent;
  callback();
}

}  // namespace

bool UnitAgent::IsAlive() const { return _unit != nullptr && _unit->RemainHp() > 0; }

::UnitType UnitAgent::UnitType() const { return _unit != nullptr ? _unit->UnitType() : ::UnitType::None; }

int UnitAgent::Hp() const { return _unit != nullptr ? _unit->Hp : 0; }

int UnitAgent::RemainHp() const { return _unit != nullptr ? _unit->RemainHp() : 0; }

bool UnitAgent::IsBattleEnd() const { return _isBattleEnd != nullptr && _isBattleEnd->Value(); }

void UnitAgent::Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* gameBattleEvent) {
  _unit = std::move(unit);
  // Cleared before ObserveUnit below: subscribing reports the current HP at once, and a flag left
  // by the previous unit would swallow the death of a new unit that arrives at 0 HP.
  _deathStarted = false;
  _shield.SetValue(_unit != nullptr ? _unit->Shield : 0);
  _gameBattleEvent = gameBattleEvent;
  InitBattleItemEvent();
  // Hit listeners and the death callback are dropped here, so both must be set after Initialize;
  // those of the previous unit do not carry over.
  _callbackHitEvent.clear();
  CallbackUnitDeathEvent = nullptr;
  if (IUnitStatusView* status = _unitStatusUIView.Get()) status->ActiveGaugeView(true);
  if (_unit != nullptr) _unit->SetBattleMana(_unit->Mana());
  GetNode().SetActive(true);
  // An agent given a unit after it started watches the new unit at once.
  if (_started) ObserveUnit();
}

void UnitAgent::Start() {
  _started = true;
  _shieldSubscription = _shield.Subscribe([this](const int& shield) {
    if (IUnitStatusView* status = _unitStatusUIView.Get()) status->RefreshShieldView(shield);
  });
  // Skips the current value, so an agent that starts without a shield does not play the shield-off
  // effect at Start.
  _shieldOffSubscription = _shield.SubscribeWithoutCurrent([this](const int& shield) {
    if (shield > 0) return;
    if (IUnitEffectView* effects = _unitEffectView.Get()) effects->ShieldOffEffect();
  });
  ObserveUnit();
}

void UnitAgent::ObserveUnit() {
  if (_observedUnit == _unit.get()) return;
  _observedUnit = _unit.get();
  _remainManaSubscription.Dispose();
  _remainHpSubscription.Dispose();
  if (_unit == nullptr) return;
  _remainManaSubscription = _unit->RemainManaObservable().Subscribe([this](const int& remainMana) {
    if (IUnitStatusView* status = _unitStatusUIView.Get())
      if (_unit != nullptr) status->RefreshManaGauge(remainMana, _unit->BattleMana);
  });
  _remainHpSubscription = _unit->RemainHpObservable().Subscribe([this](const int& remainHp) {
    if (IUnitStatusView* status = _unitStatusUIView.Get())
      if (_unit != nullptr) status->RefreshHpGauge(remainHp, _unit->Hp);
    if (remainHp <= 0 && _unit != nullptr) OnDeath();
  });
}

void UnitAgent::Release() {
  _unit.reset();
  // Stop watching the released unit now: a unit given later may be allocated where this one was,
  // and would then pass for the unit already watched.
  ObserveUnit();
  GetNode().SetActive(false);
}

void UnitAgent::InitBattleItemEvent() {
  ItemEvents.clear();
  if (_unit == nullptr || _unit->Backpack == nullptr) return;
  Backpack& backpack = *_unit->Backpack;
  for (const std::shared_ptr<::EquipItem>& item : backpack.EquipItems()) {
    const std::vector<::EquipItem*>& chainItems = backpack.GetTargetSlotToEquipItems(item->BackpackChainIndices());
    ItemEvents.push_back(std::make_shared<BattleItemEvent>(*item, chainItems));
  }
  // Equal priorities keep the backpack's order here, which is one of the orders allowed.
  std::stable_sort(ItemEvents.begin(), ItemEvents.end(),
                   [](const auto& a, const auto& b) { return PriorityOf(*a) < PriorityOf(*b); });
}

void UnitAgent::OnDeath() {
  if (_deathStarted) return;
  _deathStarted = true;
  if (IUnitStatusView* status = _unitStatusUIView.Get()) status->ActiveGaugeView(false);
  UpdateUnitStatus(UnitViewStatus::Dead);
  // The wait runs detached, so the unit stays in place during it and IsAlive keeps answering from
  // its HP until Release.
  platform::Forget(ReleaseAfterDeath(platform::Handle<UnitAgent>(this)));
}

void UnitAgent::ProcessItemEvent(AbilityBehaviourType behaviourType) {
  // Checked once on entry, so the later runners in the list still run if an earlier one brings
  // this unit to 0 HP.
  if (_unit == nullptr || _unit->RemainHp() <= 0) return;
  const ::UnitType unitType = _unit->UnitType();
  // By index: the list is not changed by its runners, but a runner's work may reach this agent.
  for (std::size_t i = 0; i < ItemEvents.size(); ++i) {
    BattleItemEvent& itemEvent = *ItemEvents[i];
    if (itemEvent.Item().Category() == VorlenItemCategory::Pet && unitType != ::UnitType::Pet) continue;
    const bool activated = itemEvent.Process(*this, behaviourType, unitType);
    OnItemEventProcessed(itemEvent, behaviourType, activated);
  }
}

void UnitAgent::OnDamaged(int damage, bool isCritical, ::UnitType attackerType) {
  if (IsBattleEnd() || _unit == nullptr || _unit->RemainHp() <= 0) return;
  // Floored at 0 so that resistance above the damage cannot turn a hit into healing.
  const int dealt = std::max(0, damage - DamageResistance);
  if (Shield() <= 0) {
    _unit->IncreaseRemainHp(-dealt);
  } else {
    // Damage 10 against resistance 3 deals 7. With a shield of 5 this leaves -2: the shield drops
    // to 0 and remaining HP loses the 2 left over. With a shield of 7 it leaves 0 and HP is
    // untouched.
    const int shieldLeft = Shield() - dealt;
    if (shieldLeft < 0) {
      _shield.SetValue(0);
      _unit->IncreaseRemainHp(shieldLeft);
    } else {
      _shield.SetValue(shieldLeft);
    }
  }
  DamageResistance = 0;

  const UnitBattleEventType numbers = isCritical ? UnitBattleEventType::Critical : UnitBattleEventType::Damage;
  if (IUnitEffectView* effects = _unitEffectView.Get()) {
    const std::string text = std::to_string(dealt);
    if (attackerType == ::UnitType::Pet)
      effects->DisplayEffect(UnitBattleEventType::Pet, numbers, text);
    else
      effects->DisplayEffect(numbers, text);
  }
}

int UnitAgent::IncreaseHp(int value) {
  if (_unit == nullptr) return value;
  _unit->IncreaseMaxHp(value);
  _unit->IncreaseRemainHp(value);
  DisplayEffect(UnitBattleEventType::PlusHp, value);
  return value;
}

// Returns the amount asked for, not the amount gained: at 95 of 100 HP a heal of 10 adds 5, yet
// shows and returns 10.
int UnitAgent::RestoreHp(int value) {
  if (_unit == nullptr) return value;
  _unit->IncreaseRemainHp(value);
  // A negative value is an HP loss that bypasses shield and resistance; it is shown as damage, and
  // so is 0.
  DisplayEffect(value >= 1 ? UnitBattleEventType::RestoreHp : UnitBattleEventType::Damage, value);
  return value;
}

int UnitAgent::IncreaseShield(int value) {
  _shield.SetValue(Shield() + value);
  DisplayEffect(UnitBattleEventType::IncreaseShield, Shield());
  return value;
}

void UnitAgent::IncreaseDamageResistance(int value) { DamageResistance += value; }

void UnitAgent::IncreaseCounterDamage(int value) { CounterDamage += value; }

int UnitAgent::GetCounterDamage(bool isClear) {
  const int counter = CounterDamage;
  if (isClear) CounterDamage = 0;
  return counter;
}

void UnitAgent::RestoreMana(int value) {
  if (_unit == nullptr) return;
  _unit->IncreaseRemainMana(value);
  DisplayEffect(UnitBattleEventType::RestoreMana, value);
}

bool UnitAgent::UseMana(int value) {
  // All or nothing: too little mana returns false and takes nothing, while having exactly the cost
  // is enough and leaves 0.
  if (_unit == nullptr || _unit->RemainMana() < value) return false;
  _unit->IncreaseRemainMana(-value);
  return true;
}

void UnitAgent::IncreaseBattleMana(int value) {
  if (_unit == nullptr) return;
  // The scale rises first, because the next line notifies the gauge's observer, which draws
  // remaining mana against BattleMana.
  _unit->SetBattleMana(_unit->BattleMana + value);
  _unit->IncreaseRemainMana(value);
  if (IUnitStatusView* status = _unitStatusUIView.Get()) status->RefreshManaGauge(_unit->RemainMana(), _unit->BattleMana);
  DisplayEffect(UnitBattleEventType::PlusMp, value);
}

void UnitAgent::IncreaseRemainHpValue(int value) {
  if (_unit != nullptr) _unit->IncreaseRemainHp(value);
}

void UnitAgent::IncreaseRemainMana(int value) {
  if (_unit != nullptr) _unit->IncreaseRemainMana(value);
}

UnitAgent* UnitAgent::GetTargetAgent(::UnitType targetType, AttackType attackType) {
  return _gameBattleEvent != nullptr ? _gameBattleEvent->GetTargetAgent(targetType, attackType) : nullptr;
}

const std::vector<UnitAgent*>& UnitAgent::GetTargetAgents(::UnitType targetType) {
  return _gameBattleEvent != nullptr ? _gameBattleEvent->GetTargetAgents(targetType) : NoAgents();
}

BattleItemEvent* UnitAgent::GetBattleItemEvent(std::string_view entityId) const {
  // Searches in priority order, so of several runners with the same entity id the one sorted first
  // answers.
  for (const std::shared_ptr<BattleItemEvent>& itemEvent : ItemEvents)
    if (itemEvent->Item().EntityId == entityId) return itemEvent.get();
  return nullptr;
}

void UnitAgent::RegisterCallbackHitEvent(HitListener listener) {
  if (listener) _callbackHitEvent.push_back(std::move(listener));
}

void UnitAgent::NotifyHitListeners(const std::string& itemEntityId, int damage) {
  // Those added while the list is being called first hear the next hit.
  const std::size_t count = _callbackHitEvent.size();
  // The second bound covers a list that is cleared during a call, as Initialize does.
  for (std::size_t i = 0; i < count && i < _callbackHitEvent.size(); ++i) {
    // A copy, because a listener that registers another may make the vector reallocate and move
    // the function being called.
    HitListener listener = _callbackHitEvent[i];
    listener(itemEntityId, damage);
  }
}

void UnitAgent::UpdateUnitStatus(UnitViewStatus status) {
  IUnitView* view = _unitView.Get();
  if (view == nullptr || !_unitView.Owner()->GetNode().ActiveInHierarchy()) return;
  view->UpdateView(status);
}

void UnitAgent::DisplayEffect(UnitBattleEventType type, int value) {
  if (IUnitEffectView* effects = _unitEffectView.Get()) effects->DisplayEffect(type, std::to_string(value));
}

void UnitAgent::Attack(UnitAgent* defender, const DamageData& damageData) {
  if (IsBattleEnd() || defender == nullptr) return;
  ThrowAttack(*defender, damageData);
}

void UnitAgent::ThrowAttack(UnitAgent& defender, const DamageData& damageData) {
  int damage = 0;
  bool isCritical = false;
  // Damage and critical are settled here, so bonuses gained while the item flies do not change
  // this hit.
  damageData.CalculateDamage(damage, isCritical);
  UpdateUnitStatus(isCritical ? UnitViewStatus::Critical : UnitViewStatus::Attack);

  const GameAssets::SpriteAsset* sprite = nullptr;
  if (const BattleItemEvent* itemEvent = GetBattleItemEvent(damageData.ItemEntityId))
    if (const GameAssets::VorlenItemDataAsset* data = itemEvent->Item().ItemData) sprite = data->Image;

  // Handles rather than pointers go into the callback, since either agent may be destroyed while
  // the item flies.
  platform::Handle<UnitAgent> attacker(this);
  platform::Handle<UnitAgent> target(&defender);
  IThrowingWeaponLauncher* launcher = _throwingWeaponEventPool.Get();
  if (launcher == nullptr) {
    ResolveThrownHit(attacker, target, damageData.ItemEntityId, damage, isCritical);
    return;
  }
  launcher->Throw(defender.GetNode(), sprite, [attacker, target, itemEntityId = damageData.ItemEntityId, damage, isCritical] {
    ResolveThrownHit(attacker, target, itemEntityId, damage, isCritical);
  });
}

void UnitAgent::ResolveThrownHit(const platform::Handle<UnitAgent>& attacker, const platform::Handle<UnitAgent>& defender,
                                 const std::string& itemEntityId, int damage, bool isCritical) {
  if (!attacker || !defender) return;
  // The defender's on-hit abilities come first, so that resistance or counter damage they add
  // already applies to this hit.
  defender->ProcessItemEvent(AbilityBehaviourType::BattleDamaged);
  const int counter = defender->GetCounterDamage(true);
  defender->OnDamaged(damage, isCritical, ::UnitType::None);
  // A defender killed by this hit still strikes back. The counter meets the attacker's own
  // resistance and shield, but goes straight to OnDamaged without running on-hit abilities, so it
  // is not answered by another counter.
  if (counter > 0) attacker->OnDamaged(counter, false, ::UnitType::None);
  attacker->NotifyHitListeners(itemEntityId, damage);
}

}  // namespace Vorlen::Core
