/*
 * Keeps a unit's remaining HP and mana in step with their maximums, which the constructor fills to
 * the top.
 */
#include "Core/Battle/Unit/Unit.h"

#include <algorithm>

#include "Core/Backpack/Backpack.h"

namespace Vorlen::Core {

Unit::Unit(int hp, int shield, int mana, UnitRole role, std::shared_ptr<Core::Backpack> backpack)
    : Hp(hp), Shield(shield), Role(role), Backpack(std::move(backpack)) {
  _mana.SetValue(mana);
  _remainHp.SetValue(hp);
  _remainMana.SetValue(mana);
}

void Unit::IncreaseRemainHp(int value) { _remainHp.SetValue(std::min(Hp, RemainHp() + value)); }

void Unit::IncreaseMaxHp(int value) {
  // Raised first, since the cap applied below reads it: at 90 of 100 HP, a gain of 20 gives 110 of
  // 120.
  Hp += value;
  IncreaseRemainHp(value);
}

void Unit::IncreaseMana(int value) {
  _mana.SetValue(Mana() + value);
  IncreaseRemainMana(value);
}

void Unit::IncreaseRemainMana(int value) { _remainMana.SetValue(RemainMana() + value); }

void Unit::FullChargeMana() { _remainMana.SetValue(Mana()); }

}  // namespace Vorlen::Core
