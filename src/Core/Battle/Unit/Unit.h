#pragma once
// A combatant's lasting record of stats. The player's unit is made once per run and carries its
// remaining HP and mana from floor to floor; monster and pet units are made for one battle. The
// unit's agent (UnitAgent) fights with it on the field for one battle.
//
// Remaining HP has no lower bound (it may reach 0 or go below) and never rises above Hp through
// healing; remaining mana has no bound at all. The observables tell their observers of every
// change.
#include <memory>

#include "Core/Battle/UnitEnums.h"
#include "platform/util/ReactiveProperty.h"

namespace Vorlen::Core {

class Backpack;

class Unit {
 public:
  Unit(int hp, int shield, int mana, UnitRole role, std::shared_ptr<Core::Backpack> backpack);
  virtual ~Unit() = default;
  Unit(const Unit&) = delete;
  Unit& operator=(const Unit&) = delete;

  // Which side the unit fights on.
  virtual ::UnitType UnitType() const { return ::UnitType::Player; }

  int RemainHp() const { return _remainHp.Value(); }
  platform::ReactiveProperty<int>& RemainHpObservable() { return _remainHp; }
  int Mana() const { return _mana.Value(); }
  platform::ReactiveProperty<int>& ManaObservable() { return _mana; }
  int RemainMana() const { return _remainMana.Value(); }
  platform::ReactiveProperty<int>& RemainManaObservable() { return _remainMana; }

  // Remaining HP becomes the smaller of Hp and remaining HP + value.
  void IncreaseRemainHp(int value);
  // Hp += value, then remaining HP rises by value (capped at the new Hp).
  void IncreaseMaxHp(int value);
  // A lasting mana gain: Mana and remaining mana both rise by value.
  void IncreaseMana(int value);
  void IncreaseRemainMana(int value);
  // Remaining mana = Mana.
  void FullChargeMana();
  void SetBattleMana(int value) { BattleMana = value; }

  // Maximum HP.
  int Hp = 0;
  // Shield the unit's agent starts a battle with.
  int Shield = 0;
  UnitRole Role = UnitRole::None;
  // The unit's item grid; pets have none.
  std::shared_ptr<Core::Backpack> Backpack;
  // The mana scale of the current battle, which the mana gauge is drawn against: Mana when the
  // agent is initialised, raised by mana gains in battle.
  int BattleMana = 0;

 private:
  platform::ReactiveProperty<int> _remainHp{0};
  platform::ReactiveProperty<int> _mana{0};
  platform::ReactiveProperty<int> _remainMana{0};
};

}  // namespace Vorlen::Core
