#pragma once
// What a unit's views are asked to show: an animator state of the unit, and the kind of battle
// event whose feedback and floating number play over it.
namespace Vorlen::Core {

enum class UnitViewStatus { None = -1, Idle = 0, Attack = 1, Win = 2, Dead = 3, Run = 4, Critical = 5 };

enum class UnitBattleEventType { Damage = 0, Critical = 1, RestoreHp = 2, PlusHp = 3, PlusMp = 4, RestoreMana = 5, Pet = 6, IncreaseShield = 7 };

}  // namespace Vorlen::Core
