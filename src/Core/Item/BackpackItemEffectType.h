#pragma once
// The kinds of floating number an item shows over itself: a failed mana payment, or what one of
// its abilities just gave.
enum class BackpackItemEffectType { None = -1, NotEnoughMp = 0, RestoreHp = 1, RestoreMp = 2, IncreaseHp = 3, IncreaseMp = 4, IncreaseShield = 5 };
