/*
 * Raises the player's battle numbers by mastery percentages, then leaves most of the throwing,
 * healing and shield work to UnitAgent. The stat overrides scale a value on its way in or out and
 * look the mastery up afresh on each call. Item and death sounds hang on the base class's hooks
 * and its once-per-unit death flag.
 */
#include "Core/Battle/Unit/PlayerAgent.h"

#include "Audio/AudioController.h"
#include "Core/Battle/Unit/MasteryBonus.h"
#include "Core/GameData/VorlenDataAsset.h"
#include "Core/Item/VorlenItemDataAsset.h"

namespace Vorlen::Core {

int PlayerAgent::MasteryValue(MasteryType type) const { return _dataAsset != nullptr ? _dataAsset->GetActiveMasteryValue(type) : 0; }

void PlayerAgent::Attack(UnitAgent* defender, const DamageData& damageData) {
  // The critical values are fractions while masteries are percents: a mastery of 25 turns a
  // critical ratio of 0.1 into 0.35. The cast to float comes before the division, which in
  // integers would cut 25 / 100 to 0.
  const DamageData raised(damageData.ItemEntityId, ScaleByMastery(damageData.Damage, MasteryValue(MasteryType::IncreaseDamageRatio)),
                          damageData.CriticalRatio + static_cast<float>(MasteryValue(MasteryType::IncreaseCriticalRatio)) / 100.f,
                          damageData.CriticalDamageRatio + static_cast<float>(MasteryValue(MasteryType::IncreaseCriticalDamage)) / 100.f);
  UnitAgent::Attack(defender, raised);
}

int PlayerAgent::GetCounterDamage(bool isClear) {
  // Scaled on reading, so the stored counter stays raw and reading it twice without clearing does
  // not compound the bonus.
  return ScaleByMastery(UnitAgent::GetCounterDamage(isClear), MasteryValue(MasteryType::IncreaseDamageRatio));
}

int PlayerAgent::RestoreHp(int value) {
  if (value > 0) value = ScaleByMastery(value, MasteryValue(MasteryType::IncreaseRestoreHpRatio));
  return UnitAgent::RestoreHp(value);
}

int PlayerAgent::IncreaseHp(int value) {
  return UnitAgent::IncreaseHp(ScaleByMastery(value, MasteryValue(MasteryType::IncreaseRestoreHpRatio)));
}

int PlayerAgent::IncreaseShield(int value) {
  return UnitAgent::IncreaseShield(ScaleByMastery(value, MasteryValue(MasteryType::IncreaseProtectRatio)));
}

void PlayerAgent::IncreaseDamageResistance(int value) {
  DamageResistance += ScaleByMastery(value, MasteryValue(MasteryType::IncreaseProtectRatio));
}

void PlayerAgent::OnItemEventProcessed(BattleItemEvent& itemEvent, AbilityBehaviourType behaviourType, bool activated) {
  if (!activated) return;
  const GameAssets::VorlenItemDataAsset* data = itemEvent.Item().ItemData;
  AudioController* audio = _audioController.Get();
  if (data == nullptr || audio == nullptr) return;
  if (const std::string* sound = data->ActivateSound.Find(behaviourType); sound != nullptr && !sound->empty())
    audio->PlaySfxAudioClip(*sound);
}

void PlayerAgent::OnDeath() {
  // The sequence runs once per unit, though remaining HP may be written at 0 or below again.
  const bool first = !IsDeathStarted();
  // The base call sets the death flag, so the flag must be read before this line.
  UnitAgent::OnDeath();
  if (!first || _playerDeathSound.empty()) return;
  if (AudioController* audio = _audioController.Get()) audio->PlaySfxAudioClip(_playerDeathSound);
}

}  // namespace Vorlen::Core
