#pragma once
// The player's combatant. It raises its item work by the player's masteries and plays the sounds
// of its items and of its death.
//
//   attack          damage +m(IncreaseDamageRatio) %, critical chance +m(IncreaseCriticalRatio) / 100,
//                   critical multiplier +m(IncreaseCriticalDamage) / 100, then the thrown attack
//   counter damage  +m(IncreaseDamageRatio) % (taken and reset as usual)
//   healing         +m(IncreaseRestoreHpRatio) % for a heal above 0; 0 or less (an HP loss) as given
//   max HP          +m(IncreaseRestoreHpRatio) %
//   shield, resistance   +m(IncreaseProtectRatio) %
//   item sounds     each runner that activated plays its item's sound for exactly that moment
//   death           the death sequence, then the death sound, once
//
// Without the game data asset every mastery counts as 0.
#include <string>

#include "Core/Battle/Unit/UnitAgent.h"
#include "Core/GameData/GameEnums.h"

namespace Vorlen::GameAssets {
class VorlenDataAsset;
}

namespace Vorlen::Core {

class PlayerAgent : public UnitAgent {
 public:
  // Scene data.
  std::string _playerDeathSound;
  const GameAssets::VorlenDataAsset* _dataAsset = nullptr;

  void OnDeath() override;
  int IncreaseHp(int value) override;
  int RestoreHp(int value) override;
  int IncreaseShield(int value) override;
  void IncreaseDamageResistance(int value) override;
  void Attack(UnitAgent* defender, const DamageData& damageData) override;
  int GetCounterDamage(bool isClear) override;

  // The bought percentage of one mastery kind.
  int MasteryValue(MasteryType type) const;

 protected:
  void OnItemEventProcessed(BattleItemEvent& itemEvent, AbilityBehaviourType behaviourType, bool activated) override;
};

}  // namespace Vorlen::Core
