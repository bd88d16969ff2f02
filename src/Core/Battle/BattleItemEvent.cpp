/*
 * Runs one equipped item's cooldown and fires its abilities. During the play phase Process counts
 * the time down and fires when it runs out, while any other moment goes straight to the abilities;
 * both ways end in ProgressAbility. The bound view follows through a subscription and a callback.
 */
#include "Core/Battle/BattleItemEvent.h"

#include "Core/Battle/IBattleUnitEvent.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "platform/core/Time.h"

namespace Vorlen::Core {

BattleItemEvent::BattleItemEvent(const ::EquipItem& equipItem, const std::vector<::EquipItem*>& chainItems)
    : GameItemEvent(equipItem, chainItems) {
  Initialize();
}

void BattleItemEvent::Initialize() {
  const GameAssets::VorlenItemDataAsset* data = Item().ItemData;
  Delay = data != nullptr ? data->Cooldown : 0;
  LowDamage = data != nullptr ? data->LowDamage : 0;
  HighDamage = data != nullptr ? data->HighDamage : 0;
  BonusDamage = 0;
  CriticalRatio = 0;
  CriticalDamageRatio = 2.0f;
  AccelerationRatio = 1.0f;
  SetRemainTime(Delay);
}

void BattleItemEvent::SetBattleItemAgent(ViewHandle<IBattleItemView> agent) {
  _battleItemAgent = agent;
  _itemView = agent.As<IItemEffectView>();
  // Dropped before the null check, so binding another view or none stops updates to the earlier
  // one.
  _disposableRemainTime.Dispose();
  if (!agent) return;

  // The handle is captured by value and resolved at each call, so a view that has gone is skipped.
  _disposableRemainTime = _remainTime.SubscribeWithoutCurrent([agent](const float& remainTime) {
    if (IBattleItemView* view = agent.Get()) view->Refresh(remainTime);
  });
  OnActivatedItemCallback = [agent](AbilityBehaviourType behaviourType) {
    if (IBattleItemView* view = agent.Get()) view->ShowUseItemEffect(behaviourType);
  };
  agent->SetFillAmount(1);
  for (const std::unique_ptr<Ability>& ability : Abilities()) {
    if (ability->BehaviourType == AbilityBehaviourType::ManageReady) {
      agent->SetFillAmount(0);
      break;
    }
  }
}

bool BattleItemEvent::Process(IBattleUnitEvent& unit, AbilityBehaviourType behaviourType, UnitType unitType) {
  if (behaviourType == AbilityBehaviourType::BattlePlay) {
    if (Delay <= 0) return false;
    // With a speed of 3, a frame of 0.1 seconds takes 0.3 off, so a cooldown of 3 seconds lasts
    // about 1.
    SetRemainTime(RemainTime() - platform::Time::DeltaTime() * AccelerationRatio);
    if (RemainTime() > 0) return false;
    // Refilled before firing, so a change an ability makes to the remaining time is not
    // overwritten.
    SetRemainTime(Delay);
    return ProgressAbility(unit, AbilityBehaviourType::BattlePlay, unitType);
  }
  if (!ProgressAbility(unit, behaviourType, unitType)) return false;
  if (IBattleItemView* view = _battleItemAgent.Get())
    view->SetFillAmount(behaviourType == AbilityBehaviourType::BattleReady ? 0.f : 1.f);
  return true;
}

bool BattleItemEvent::ProgressAbility(IBattleUnitEvent& unit, AbilityBehaviourType behaviourType, UnitType unitType) {
  const bool activated = ExecuteAbilities(unit, behaviourType, unitType);
  if (activated && OnActivatedItemCallback) OnActivatedItemCallback(behaviourType);
  return activated;
}

}  // namespace Vorlen::Core
