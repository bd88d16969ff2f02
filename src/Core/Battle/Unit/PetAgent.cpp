/*
 * Fights with a single borrowed runner and scales its results by the pet-ability mastery, which is
 * looked up anew for each heal, shield gain and attack. HP is scaled once, in Initialize, after
 * the base class has stored the unit. Attack replaces the thrown attack and settles the whole
 * exchange within one call.
 */
#include "Core/Battle/Unit/PetAgent.h"

#include <cmath>

#include "Core/Battle/Unit/MasteryBonus.h"
#include "Core/Battle/Unit/PetUnit.h"
#include "Core/Character/PetTableAsset.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"
#include "CustomSO/SpriteAsset.h"

namespace Vorlen::Core {
namespace {

void PlaySound(const platform::Handle<AudioController>& controller) {
  if (AudioController* audio = controller.Get()) audio->PlayAudioClip();
}

// ⌈p / 100 × value⌉ in single precision.
int PetBonus(int value, int percent) {
  // Rounds up, so a small bonus is not lost: 15 % of 50 is 7.5 and gives 8.
  return static_cast<int>(std::ceil(static_cast<float>(percent) / 100.f * static_cast<float>(value)));
}

}  // namespace

PetUnit* PetAgent::Pet() const { return dynamic_cast<PetUnit*>(GetUnit()); }

int PetAgent::PetAbilityValue() const {
  return _vorlenDataAsset != nullptr ? _vorlenDataAsset->GetActiveMasteryValue(MasteryType::IncreasePetAbility) : 0;
}

void PetAgent::OnEnable() {
  if (platform::FeedbackPlayer* summon = _summonEvent.Get()) summon->Play();
  PlaySound(_sfxEvent.Appear);
}

void PetAgent::Initialize(std::shared_ptr<Unit> unit, IGameBattleEvent* gameBattleEvent) {
  UnitAgent::Initialize(std::move(unit), gameBattleEvent);
  Unit* pet = GetUnit();
  if (pet == nullptr) return;
  const int bonus = PetBonus(pet->Hp, PetAbilityValue());
  // Hp must rise first, because IncreaseRemainHp caps at Hp. A full pet with 50 HP and a bonus of
  // 8 ends at 58 of 58; in the other order it would stay at 50 of 58.
  pet->Hp += bonus;
  pet->IncreaseRemainHp(bonus);

  const PetUnit* petUnit = Pet();
  if (petUnit == nullptr || petUnit->ItemEvent == nullptr || _petTableAsset == nullptr) return;
  const GameAssets::VorlenItemDataAsset* item = petUnit->ItemEvent->Item().ItemData;
  if (item == nullptr) return;
  platform::SpriteRenderer* body = _bodyImage.Get();
  if (body != nullptr && item->Image != nullptr) body->Sprite = &item->Image->Sprite();
  // The summoning item's id is the key to the pet table. Without an entry the pet still has the
  // item's picture, set above.
  if (const GameAssets::PetData* data = _petTableAsset->GetPetData(item->Id))
    ApplyUnitVisual(_animator.Get(), _skeletonAnimator.Get(), _animatorControllers, data->Animator, data->SkeletalAnimationData);
}

void PetAgent::InitBattleItemEvent() {
  // Emptied first, so a repeated call does not list the runner twice.
  ItemEvents.clear();
  if (const PetUnit* pet = Pet(); pet != nullptr && pet->ItemEvent != nullptr) ItemEvents.push_back(pet->ItemEvent);
}

void PetAgent::OnDeath() {
  const bool first = !IsDeathStarted();
  UnitAgent::OnDeath();
  if (first) PlaySound(_sfxEvent.Death);
}

// A negative value grows too, rounded towards zero: -10 at 25 % is -12.5 and becomes -12.
int PetAgent::RestoreHp(int value) { return UnitAgent::RestoreHp(ScaleByMastery(value, PetAbilityValue())); }

int PetAgent::IncreaseShield(int value) { return UnitAgent::IncreaseShield(ScaleByMastery(value, PetAbilityValue())); }

void PetAgent::Attack(UnitAgent* defender, const DamageData& damageData) {
  if (IsBattleEnd() || defender == nullptr) return;
  int damage = 0;
  bool isCritical = false;
  damageData.CalculateDamage(damage, isCritical);
  // The bonus is worked out on the rolled damage: 10 at 25 % gains 3 and hits for 13.
  damage += PetBonus(damage, PetAbilityValue());
  UpdateUnitStatus(isCritical ? UnitViewStatus::Critical : UnitViewStatus::Attack);

  // The defender's on-hit abilities may reach back to this pet; neither agent is destroyed
  // before the end of the frame, so both stay valid through the hit.
  defender->ProcessItemEvent(AbilityBehaviourType::BattleDamaged);
  // Taken after the on-hit abilities, so counter damage they add answers this very hit, and
  // cleared so that it is spent once.
  const int counter = defender->GetCounterDamage(true);
  defender->OnDamaged(damage, isCritical, ::UnitType::Pet);
  // A counter of 0 is skipped, since even a hit without damage would use up the pet's waiting
  // resistance.
  if (counter > 0) OnDamaged(counter, false, ::UnitType::Pet);
  // Listeners get the raised damage, before the defender's resistance and shield, and are told
  // even if the counter felled the pet.
  NotifyHitListeners(damageData.ItemEntityId, damage);
  PlaySound(_sfxEvent.Attack);
}

}  // namespace Vorlen::Core
