#pragma once
// A combatant as abilities see it: the acting unit an item's abilities run on in battle. The unit
// agent implements it (UnitAgent); the player's and the pets' agents scale some amounts by their
// masteries first.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Core/Ability/DamageData.h"
#include "Core/Ability/IVorlenGameEvent.h"
#include "Core/Battle/UnitEnums.h"

namespace Vorlen::Core {

class BattleItemEvent;
class UnitAgent;

class IBattleUnitEvent : public IVorlenGameEvent {
 public:
  // Called after each of the unit's hits lands, with the attacking item's identity and the rolled
  // damage (before the defender's resistance and shield).
  using HitListener = std::function<void(const std::string& itemEntityId, int damage)>;

  // Heals by value (capped at maximum HP; a negative value is an HP loss); returns value.
  virtual int RestoreHp(int value) = 0;
  // Adds to remaining mana, without an upper bound.
  virtual void RestoreMana(int value) = 0;
  // Spends value when the unit has that much mana; false and nothing spent otherwise.
  virtual bool UseMana(int value) = 0;
  // Adds to the shield; returns value.
  virtual int IncreaseShield(int value) = 0;
  // Resistance taken off the next hit.
  virtual void IncreaseDamageResistance(int value) = 0;
  // Damage dealt back to the next attacker.
  virtual void IncreaseCounterDamage(int value) = 0;
  // Raises this battle's mana scale and remaining mana alike.
  virtual void IncreaseBattleMana(int value) = 0;
  // Raises maximum HP, and remaining HP by value twice, each time capped; returns value.
  virtual int IncreaseHp(int value) = 0;
  virtual int GetShield() const = 0;
  // Throws a hit at the defender; nothing without one or after the battle ended.
  virtual void Attack(UnitAgent* defender, const DamageData& damageData) = 0;
  // The battle's target choice on the side `targetType` names (the monsters' for Enemy, the
  // player's otherwise); null when there is none.
  virtual UnitAgent* GetTargetAgent(UnitType targetType, AttackType attackType) = 0;
  // Every occupied slot of that side, dying units included. The list is the side's scratch list,
  // overwritten by its next query: copy it before acting on its entries.
  virtual const std::vector<UnitAgent*>& GetTargetAgents(UnitType targetType) = 0;
  // This unit's runner of the item with that identity, or null.
  virtual BattleItemEvent* GetBattleItemEvent(std::string_view entityId) const = 0;
  virtual int RemainHp() const = 0;
  virtual int Hp() const = 0;
  virtual void RegisterCallbackHitEvent(HitListener listener) = 0;
  // Heals by value, capped at maximum HP, showing nothing.
  virtual void IncreaseRemainHpValue(int value) = 0;
};

}  // namespace Vorlen::Core
